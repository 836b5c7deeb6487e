// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDistinti.h"
#include "Comando.h"

#include "trainer/logic/storico/ModPercorsoStorico.h"

#include <QDir>
#include <QFileInfo>

namespace FileDistinti {

namespace {

// The path a write to percorso would reach, in one spelling.
QString Destinazione(const QString& percorso) {
    // The absolute form anchors a relative path at the current directory, so "x.bin", "./x.bin"
    // and "dir/../x.bin" start from comparable spellings before any link is followed.
    QFileInfo info(QFileInfo(percorso).absoluteFilePath());
    // A link whose target is missing still leads there; a loop of links stops here.
    for (int salti = 0; salti < 16 && !info.exists() && info.isSymLink(); ++salti)
        info.setFile(info.symLinkTarget());
    // canonicalFilePath resolves links, "." and ".." but gives a result only for a path that
    // exists; for a missing file the folder is made canonical instead and the name appended, so
    // two spellings of a file not yet written still meet.
    if (info.exists())
        return info.canonicalFilePath();
    const QString cartella = QFileInfo(info.absolutePath()).canonicalFilePath();
    // When even the folder is missing its canonical path is empty, and cleanPath's purely textual
    // tidying is the only spelling left.
    if (cartella.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(cartella).filePath(info.fileName());
}

} // namespace

bool StessoFile(const QString& a, const QString& b) {
    // An empty path names no file, so two empty arguments are never reported as the same file.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    // Two existing paths that QFileInfo already deems equal settle the question early; any other
    // case, including a "no" here, falls through to the compared spellings.
    if (fa.exists() && fb.exists() && fa == fb)
        return true;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // Letter case is ignored on Windows and macOS, whose file systems usually ignore it; elsewhere
    // "A.bin" and "a.bin" count as two files.
    const Qt::CaseSensitivity maiuscole = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity maiuscole = Qt::CaseSensitive;
#endif
    return Destinazione(a).compare(Destinazione(b), maiuscole) == 0;
}

// Example: for nomeBanca "qrv27.bin" the log is cartella/qrv27.log, because completeBaseName drops
// only the last suffix, while the statistics file keeps the whole name, cartella/qrv27.bin.rec.
QList<Protetto> FileDellaBanca(const QString& cartella, const QString& nomeBanca) {
    const QDir d(cartella);
    const QString storico = d.filePath(NomeFileStoricoBanca(nomeBanca));
    return {{d.filePath(nomeBanca + QStringLiteral(".rec")), QStringLiteral("il file delle statistiche")},
            {storico, QStringLiteral("lo storico dei test")},
            {storico + QStringLiteral("-wal"), QStringLiteral("un file dello storico dei test")},
            {storico + QStringLiteral("-shm"), QStringLiteral("un file dello storico dei test")},
            {d.filePath(QFileInfo(nomeBanca).completeBaseName() + QStringLiteral(".log")),
             QStringLiteral("il registro dei test")}};
}

bool UscitaAmmessa(const char* comando, const QString& nomeUscita, const QString& uscita,
                   const QList<Protetto>& protetti) {
    // The first protected file that matches ends the search with its message; later entries are
    // not checked.
    for (const Protetto& p : protetti) {
        if (!StessoFile(uscita, p.file))
            continue;
        ErroreComando(comando, QStringLiteral("%1 \"%2\" è %3: nessun file scritto, sceglierne un altro")
                                   .arg(nomeUscita, QDir::toNativeSeparators(uscita), p.cosa));
        return false;
    }
    return true;
}

} // namespace FileDistinti
