// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the fuzz targets that read files: the input goes to one fixed file of a private
// folder made once per process.

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

// In memory where the system has such a folder: a file written or synced there never waits for a
// disk, so an input costs what the code under test does, not what the disk does.
inline QString RadiceCartella() {
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    return memoria.isDir() && memoria.isWritable() ? memoria.filePath() : QStringLiteral("/tmp");
}

inline const QTemporaryDir& Cartella() {
    static const QTemporaryDir dir(RadiceCartella() + QStringLiteral("/pelmora-fuzz-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir;
}

// Writes the input to the fixed file and returns its full path.
inline QString ScriviInput(const QString& nome, const uint8_t* data, size_t size) {
    const QString path = Cartella().filePath(nome);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

// Stops the run on a broken property so that libFuzzer keeps the input.
inline void Verifica(bool condizione) {
    if (!condizione)
        std::abort();
}

} // namespace fuzz
