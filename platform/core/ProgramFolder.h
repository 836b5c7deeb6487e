#pragma once
#include <QString>

namespace platform {

// The folder that holds the programs, the bank, the statistics file and the log.
// By default the folder of the running executable; tests point it at a temporary folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Joins the program folder and a file name (an absolute name is returned unchanged).
QString InProgramFolder(const QString& fileName);

} // namespace platform
