// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFile>
#include <QString>

// The files the programs keep for the user (statistics, log, history, settings) are opened the
// same careful way: a symbolic link in their place is never followed (on a shared or portable
// folder anyone may plant one pointing at another file of the user), a name that is not a plain
// file is refused, and in an installed copy a new file or folder is readable by its owner only.
namespace platform {

// Why a system call failed, in Italian where the reason is one a user meets ("spazio esaurito",
// "permesso negato", ...); empty for any other.
QString MotivoErrore(int codiceErrno);

// The reason given when a user file's name is a symbolic link.
QString MotivoCollegamento();

// True when the name itself is a symbolic link (a dangling one too).
bool ECollegamento(const QString& percorso);

// True when new user files and folders are made for their owner only (the installed copy).
bool SoloProprietario();
namespace test {
// Tests: 1 or 0 forces the answer of SoloProprietario(), -1 lets the installed mode decide again.
void ForzaSoloProprietario(int forza);
} // namespace test

enum class Creazione { No, SeManca, Esclusiva };

// Opens percorso into file (in modo: read, write, read-write, append) without
// following a symbolic link; creates it as asked, owner-only when SoloProprietario(). False with
// *motivo in Italian when the name is a link, not a plain file, or cannot be opened.
bool ApriFileUtente(QFile& file, const QString& percorso, QIODevice::OpenMode modo, Creazione crea,
                    QString* motivo = nullptr);

// Writes the open file's data through to the disk. False with *motivo when the system says so.
bool SincronizzaFile(QFile& file, QString* motivo = nullptr);

// Creates the folder of the user's files when it is missing (owner-only when SoloProprietario()).
void CreaCartellaUtente(const QString& cartella);

} // namespace platform
