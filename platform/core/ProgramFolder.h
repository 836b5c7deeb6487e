// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

namespace platform {

// The folder that holds the programs (and, in a portable copy, the bank and the user files:
// see DataFolders.h).
// By default the folder of the running executable; tests point it at a temporary folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
// True while a folder set with SetProgramFolder is in force (an empty folder ends it).
bool ProgramFolderIsSet();

// Joins the program folder and a file name (an absolute name is returned unchanged).
QString InProgramFolder(const QString& fileName);

} // namespace platform
