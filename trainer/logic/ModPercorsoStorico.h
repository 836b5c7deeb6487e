#pragma once
#include <QString>

// The history file of a bank: in the folder given, the bank's name without its extension followed by
// ".history.sqlite" ("qrv27.history.sqlite" beside "qrv27.bin.rec").
QString PercorsoStorico(const QString& cartella, const QString& nomeFileBanca);
