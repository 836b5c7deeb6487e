// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Set-up of the fuzz targets of the history file, once per process: SQLite's memory outside the
// sanitizer, and every new history starting from one made here by the history's own code, so
// that an input costs what it asks of the history, not the making of its whole schema.

#include "FuzzFile.h"
#include "FuzzSqlite.h"

#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QFile>

namespace fuzz {

inline void PreparaStorico() {
    SqliteSenzaSanitizer();
    const QString percorso = QDir(Cartella().path()).filePath(QStringLiteral("modello.sqlite"));
    {
        cStorico s;
        Verifica(s.Apri(percorso));
    }
    QFile f(percorso);
    Verifica(f.open(QIODevice::ReadOnly));
    const QByteArray modello = f.readAll();
    Verifica(!modello.isEmpty());
    f.close();
    for (const char* coda : {"", "-wal", "-shm"})
        QFile::remove(percorso + QLatin1String(coda));
    cStorico::test::SetModelloNuovoFile(modello);
}

} // namespace fuzz
