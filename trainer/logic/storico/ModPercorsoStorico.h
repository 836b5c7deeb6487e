// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// The history file name of a bank: the bank's name without its extension followed by
// ".history.sqlite" ("qrv27.history.sqlite", beside "qrv27.bin.rec" in the user's data folder).
QString NomeFileStoricoBanca(const QString& nomeFileBanca);
