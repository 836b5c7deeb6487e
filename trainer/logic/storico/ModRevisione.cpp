// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/storico/ModRevisione.h"

#include "bank/cDocumento.h"
#include "bank/cQuesito.h"

namespace ModRevisione {

QString Lettera(qint32 slot) {
    const QString l = LetteraRisposta(slot);
    // A slot that LetteraRisposta gives no letter for shows as "?".
    return l.isEmpty() ? QStringLiteral("?") : l;
}

QList<cVoceRevisione> Componi(const QList<cRispostaStorico>& risposte, const cDocumento* banca,
                              bool soloErrate) {
    QList<cVoceRevisione> out;
    // The bank's answer count is held to 1..5. With no bank it is 0, so no slot can be matched.
    const int slotBanca = banca ? qBound(1, banca->NumRisposte(), 5) : 0;
    for (const cRispostaStorico& r : risposte) {
        // With soloErrate, right answers are skipped, and the kept entries keep their recorded
        // positions.
        if (soloErrate && r.Esatta())
            continue;
        cVoceRevisione v;
        v.Posizione = r.Posizione;
        v.Codice = r.Codice;
        v.IDGazzetta = r.IDGazzetta;
        v.Argomento = r.Argomento;
        v.Data = r.Data;
        v.Corretta = r.Corretta;
        v.Esatta = r.Esatta();
        const cQuesitoPtr q = banca ? banca->Quesiti().ItemByCodice(r.Codice) : cQuesitoPtr();
        if (q) {
            v.Domanda = q->VisualDescrizione();
            // Each shown slot is matched to the bank slot whose text has its fingerprint.
            const QList<quint16> impronte = LeggiImpronte(r.Impronte);
            QList<int> mappa;
            // usato stops two shown slots from taking the same bank slot when answers share a
            // fingerprint. Each fingerprint takes the first unused slot. For example, fingerprints
            // [f3, f1, f2] against bank slots holding f1, f2, f3 give mappa [3, 1, 2].
            QList<bool> usato(slotBanca + 1, false);
            for (quint16 impronta : impronte) {
                int trovato = 0;
                for (int j = 1; j <= slotBanca && !trovato; ++j) {
                    if (!usato[j] && ImprontaTesto(q->Risposta(j)) == impronta)
                        trovato = j;
                }
                // One fingerprint with no match ends the walk, which leaves mappa shorter than
                // impronte.
                if (!trovato)
                    break;
                usato[trovato] = true;
                mappa << trovato;
            }
            // The order counts as known only when there were fingerprints and every one of them
            // found a slot.
            v.OrdineNoto = !impronte.isEmpty() && mappa.size() == impronte.size();
            if (!v.OrdineNoto) {
                // Otherwise the answers fall back to the bank's own order, 1..slotBanca.
                mappa.clear();
                for (int j = 1; j <= slotBanca; ++j)
                    mappa << j;
            }
            for (int j : mappa)
                v.Risposte << q->VisualRisposta(j);
        } else {
            // When the question is missing from the bank, Domanda and Risposte stay empty and only
            // the letters are left.
            v.OrdineNoto = false;
        }
        out << v;
    }
    return out;
}

} // namespace ModRevisione
