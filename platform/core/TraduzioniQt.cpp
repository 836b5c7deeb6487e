// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/TraduzioniQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool CaricaTraduzioniQt() {
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Qt's own translations folder is tried first, then a "translations" folder beside the
    // executable.
    const QStringList cartelle{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QDir(QCoreApplication::applicationDirPath()).filePath("translations")};
    // The application is the translator's parent, so once installed it lives as long as the
    // application. The same translator is tried on each folder.
    auto* traduttore = new QTranslator(app);
    for (const QString& cartella : cartelle) {
        if (traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                             QStringLiteral("_"), cartella) &&
            QCoreApplication::installTranslator(traduttore))
            return true;
    }
    // Neither folder gave an installed translation, so the unused translator is not left behind.
    delete traduttore;
    return false;
}

} // namespace platform
