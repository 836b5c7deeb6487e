// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// Where the programs read the bank and where they write what belongs to the user.
//
// Two ways to run, told apart by one rule:
// - portable: the bank lies beside the executable (or a test has pointed the program folder
//   somewhere); the bank, the statistics file, the log and every other user file live in that
//   folder, as in a copied build folder;
// - installed: no bank beside the executable; the bank is read from the installation's data
//   folder (<prefix>/share/pelmora, found from the executable so that any prefix works, then the
//   standard data locations) and every user file is written in the user's own data folder. The
//   installation itself is never written to.
// Settings are not files of ours: they stay in QSettings in both ways.
namespace platform {

// Name of the edition's bank file; its presence beside the executable makes a copy portable.
QString BankFileName();

struct DataFolders {
    bool installed = false;
    QString bank;     // folder the bank is read from
    QString userData; // folder of the statistics file, the log, the answer history
};

// The rule itself, on given facts (the folder of the executable, the installation's data folder
// relative to it, the standard data locations in search order, the user's data folder):
// kept free of the running process so that every case can be tried.
DataFolders DecideDataFolders(const QString& programFolder, const QString& bankFileName,
                              const QString& relativeDataFolder, const QStringList& dataLocations,
                              const QString& userDataLocation);

// The rule applied to the running program. A program folder set with SetProgramFolder is always
// portable. Found afresh at each call (a few file checks), so it follows a bank that appears.
DataFolders FindDataFolders();

QString BankFolder();
QString UserDataFolder();

// A file in the bank's folder (an absolute name is returned unchanged).
QString InBankFolder(const QString& fileName);
// A file of the user: the statistics file, the log, the history database. The folder is created
// on first use in an installed copy, for its owner only (an absolute name is returned unchanged).
QString InUserDataFolder(const QString& fileName);

// Organization and application names under which the user's data folder is found; every
// program that writes user files calls this first, so that they all write to the same folder.
void SetApplicationIdentity();

} // namespace platform
