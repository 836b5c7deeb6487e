// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/storico/ModPercorsoStorico.h"

#include <QFileInfo>

QString NomeFileStoricoBanca(const QString& nomeFileBanca) {
    // The folder and the last extension are dropped. An empty result, as from an empty name or
    // from a name whose only dot comes first, takes a fixed base.
    QString base = QFileInfo(nomeFileBanca).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("qrv27");
    return base + QStringLiteral(".history.sqlite");
}
