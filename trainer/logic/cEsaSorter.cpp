// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/cEsaSorter.h"

#include "bank/cQuesito.h"
#include "trainer/logic/cMISorter.h"

QString cEsaSorter::GetOrder(const cQuesito& oQuesito) {
    const qint32 idArgomento = oQuesito.Argomento ? oQuesito.Argomento->Codice : 0;
    const bool argomentoOk = SetEsame.IDArgomento == 0 || SetEsame.IDArgomento == idArgomento;
    const bool difficoltaOk = SetEsame.Difficolta == 0 || SetEsame.Difficolta == oQuesito.Difficolta;
    // Every question of the set has the same key: made once, each row takes a shared copy of it
    // instead of a text of its own (a draw asks it of every question of the bank, once per set).
    static const QString nelSet = ChiaveOrdine(1, 1);
    if (argomentoOk && difficoltaOk)
        return nelSet;
    return ChiaveSalta();
}
