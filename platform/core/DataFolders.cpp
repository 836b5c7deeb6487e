// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/DataFolders.h"

#include "platform/core/FileUtente.h"
#include "platform/core/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef PELMORA_RELATIVE_DATA_DIR
// Joined to the program folder and cleaned: with the executable in /usr/bin it names
// /usr/share/pelmora. A build may define it otherwise; an empty value drops this candidate.
#define PELMORA_RELATIVE_DATA_DIR "../share/pelmora"
#endif

namespace platform {

namespace {

// Appended to each standard data location to make a candidate folder there.
const char kNomeCartellaDati[] = "pelmora";

// An empty folder never holds the bank; otherwise the bank's name must resolve to a regular file,
// so a folder of that name does not count.
bool ContieneBanca(const QString& cartella, const QString& nomeBanca) {
    return !cartella.isEmpty() && QFileInfo(QDir(cartella).filePath(nomeBanca)).isFile();
}

} // namespace

QString BankFileName() {
    return QStringLiteral("qrv27.bin");
}

DataFolders DecideDataFolders(const QString& programFolder, const QString& bankFileName,
                              const QString& relativeDataFolder, const QStringList& dataLocations,
                              const QString& userDataLocation) {
    // A bank beside the executable wins before any other place is looked at: portable, with the
    // user's files in the program folder too.
    if (ContieneBanca(programFolder, bankFileName))
        return {false, programFolder, programFolder};

    // Candidates in search order: the installation folder relative to the executable, then each
    // non-empty standard location. The first one holding the bank is used, and user files go to
    // the user's data folder.
    QStringList candidate;
    if (!relativeDataFolder.isEmpty())
        candidate << QDir::cleanPath(QDir(programFolder).filePath(relativeDataFolder));
    for (const QString& posto : dataLocations)
        if (!posto.isEmpty())
            candidate << QDir(posto).filePath(QLatin1String(kNomeCartellaDati));
    for (const QString& cartella : candidate)
        if (ContieneBanca(cartella, bankFileName))
            return {true, cartella, userDataLocation};

    // No bank anywhere: the program folder, where the start-up check then reports it missing.
    return {false, programFolder, programFolder};
}

DataFolders FindDataFolders() {
    const QString cartella = ProgramFolder();
    // A folder set with SetProgramFolder skips the search altogether, so a test never finds a bank
    // installed on the machine.
    if (ProgramFolderIsSet())
        return {false, cartella, cartella};
    return DecideDataFolders(cartella, BankFileName(), QStringLiteral(PELMORA_RELATIVE_DATA_DIR),
                             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString BankFolder() {
    return FindDataFolders().bank;
}

QString UserDataFolder() {
    return FindDataFolders().userData;
}

QString InBankFolder(const QString& fileName) {
    return QDir(BankFolder()).filePath(fileName);
}

// The user folder is created only for an installed copy; in a portable one it is the program
// folder, which is not created here.
QString InUserDataFolder(const QString& fileName) {
    if (QDir::isAbsolutePath(fileName))
        return fileName;
    const DataFolders cartelle = FindDataFolders();
    if (cartelle.installed)
        CreaCartellaUtente(cartelle.userData);
    return QDir(cartelle.userData).filePath(fileName);
}

void SetApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("Pelmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmora"));
}

} // namespace platform
