// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModSessione.h"

#include "bank/ModCodepage.h"
#include "bank/ModFileSessione.h"
#include "platform/core/cErrore.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/storico/ModStoricoTest.h"

QList<QByteArray> RigheSessione(qint32 posizione) {
    if (!QuesitiTest)
        throw cErrore(Err::ObjectRequired);
    QByteArray impostazioni = ModCodepage::ACp1252(RigaImpostazioni());
    // The test of the history this one is, so that resuming it goes on with the same test.
    const QString legame = ModStoricoTest::Legame();
    if (!legame.isEmpty())
        impostazioni += '|' + ModCodepage::ACp1252(legame);
    return ModFileSessione::Righe(impostazioni, posizione, *QuesitiTest);
}

bool ScriviSessione(const QString& nomeFile, qint32 posizione, QString* descrizione) {
    QString motivo;
    try {
        if (ModFileSessione::Scrivi(nomeFile, RigheSessione(posizione), &motivo))
            return true;
        if (motivo.isEmpty())
            motivo = cErrore::DescrizioneStandard(Err::PathFileAccess);
    } catch (...) {
        motivo = DescrizioneEccezione();
    }
    if (descrizione)
        *descrizione = motivo;
    return false;
}
