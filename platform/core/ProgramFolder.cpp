// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
// A function-local static, built on first use; an empty value means no folder is set.
QString& overrideFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder() {
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    // Without a QCoreApplication instance applicationDirPath cannot answer, so the current
    // directory is used.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder) {
    overrideFolder() = folder;
}

bool ProgramFolderIsSet() {
    return !overrideFolder().isEmpty();
}

QString InProgramFolder(const QString& fileName) {
    return QDir(ProgramFolder()).filePath(fileName);
}

} // namespace platform
