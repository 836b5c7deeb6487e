// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Set-up of the fuzz targets of the history file, once per process: SQLite's memory outside the
// sanitizer, and every new history starting from one made here by the history's own code, so
// that an input costs what it asks of the history, not the making of its whole schema.

#include "FuzzFile.h"
#include "FuzzSqlite.h"

#include "platform/core/FileUtente.h"
#include "trainer/logic/storico/cStorico.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <system_error>
#include <unistd.h>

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
    // The files live for one input, in memory: waiting for them to reach a disk proves nothing.
    cStorico::test::SetSincronia(false);
    // A fuzz target is no installed copy: its new files are made as such a copy makes them,
    // without looking for the installed bank again for each one.
    platform::test::ForzaSoloProprietario(0);
}

// Empties the folder of what the last input left (the history, its journals, a file set aside):
// the names as the directory lists them, without asking each file's details.
inline void SvuotaCartella() {
    std::error_code errore;
    for (std::filesystem::directory_iterator voce(Cartella().path().toStdString(), errore), fine;
         !errore && voce != fine; voce.increment(errore)) {
        std::error_code ignorato;
        std::filesystem::remove(voce->path(), ignorato);
    }
}

// Removes what an input left: the history with its journals, and the copy set aside, by their
// names, which costs a third of looking through the folder; every 256 inputs the folder is emptied
// as well, of anything else.
inline void Sgombra(const QString& storico, const QString& spostato = QString()) {
    static unsigned volte = 0;
    for (const QString& file : {storico, spostato}) {
        if (file.isEmpty())
            continue;
        const QByteArray nome = QFile::encodeName(file);
        for (const char* coda : {"", "-wal", "-shm", "-journal"})
            ::unlink((nome + coda).constData());
    }
    if (++volte % 256 == 0)
        SvuotaCartella();
}

} // namespace fuzz
