// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output must never be written over a file the command reads or keeps: a slip such as
// "encode x x" or "draw --out <folder>/qrv27.bin" would otherwise replace a good file.

#include <QList>
#include <QString>

namespace FileDistinti {

// True when both paths lead to one file, also when it does not exist yet: relative paths,
// "." and "..", symbolic links (a dangling one leads to where it points, where a save would
// write) and, where the file system ignores it, letter case.
bool StessoFile(const QString& a, const QString& b);

struct Protetto {
    QString file;
    QString cosa; // what the file is, as the message names it: "il file della banca"
};

// What a bank keeps beside it in the folder cartella: its statistics file, its history (with the
// history's journals) and its log; none may be an output.
QList<Protetto> FileDellaBanca(const QString& cartella, const QString& nomeBanca);

// False, once it has said which on stderr, when uscita (named nomeUscita in the message, such
// as "--out") is one of the protected files. Nothing has been written when it says so.
bool UscitaAmmessa(const char* comando, const QString& nomeUscita, const QString& uscita,
                   const QList<Protetto>& protetti);

} // namespace FileDistinti
