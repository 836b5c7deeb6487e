#pragma once
#include <QString>

// The history file name of a bank: the bank's name without its extension followed by
// ".history.sqlite" ("qrv27.history.sqlite", beside "qrv27.bin.rec" in the user's data folder).
QString NomeFileStoricoBanca(const QString& nomeFileBanca);
