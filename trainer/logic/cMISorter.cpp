// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/cMISorter.h"

#include "bank/ModEdizione.h"
#include "bank/cQuesito.h"
#include "platform/core/cErrore.h"

#include <algorithm>

namespace {

// Marks a question as on the wrong-answer list.
constexpr qint32 EsitoErrato = 2;
// K1 of the questions marked as wrong: more wrong answers give a smaller key.
constexpr qint64 BaseErrate = 500000;
// K1 of the unmarked questions under "wrong first": after every marked one.
constexpr qint64 DopoErrate = 1000000;
// Records read at once: a bank is ranked in a few reads, whatever its size.
constexpr qint32 RecordPerBlocco = 4096;

// Decimal, zero-padded to seven digits; a negative number keeps its sign in front.
int Cifre7(qint64 n, char* uscita) {
    char cifre[24];
    int quante = 0;
    quint64 resto = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    do {
        cifre[quante++] = char('0' + resto % 10);
        resto /= 10;
    } while (resto > 0);
    while (quante < 7)
        cifre[quante++] = '0';
    int scritti = 0;
    if (n < 0)
        uscita[scritti++] = '-';
    while (quante > 0)
        uscita[scritti++] = cifre[--quante];
    return scritti;
}

} // namespace

QString ChiaveOrdine(qint64 k1, qint64 k2) {
    char testo[48];
    int n = Cifre7(k1, testo);
    n += Cifre7(k2, testo + n);
    return QString::fromLatin1(testo, n);
}

cRecordSpec cMISorter::Statistica(const cQuesito& oQuesito) {
    if (!RecordBase || !RecordBase->Initialized() || oQuesito.Codice < 1)
        return {};
    if (m_lettoDa != RecordBase.get()) {
        m_blocchi.clear();
        m_lettoDa = RecordBase.get();
        m_ultimoBlocco = -1;
        m_tieniTutti = false;
    }
    const qint32 indice = oQuesito.Codice - 1;
    const qint32 blocco = indice / RecordPerBlocco;
    auto it = m_blocchi.constFind(blocco);
    if (it == m_blocchi.cend()) {
        if (blocco < m_ultimoBlocco)
            m_tieniTutti = true;
        if (!m_tieniTutti)
            m_blocchi.clear();
        m_ultimoBlocco = std::max(m_ultimoBlocco, blocco);
        try {
            // Only the records the file holds: those past its end read as zero, and a small
            // statistics file needs no block of a whole bank made and cleared for every draw.
            const qint64 presenti = RecordBase->NumeroRecord() - qint64(blocco) * RecordPerBlocco;
            const qint32 quanti = qint32(std::clamp<qint64>(presenti, 0, RecordPerBlocco));
            it = m_blocchi.insert(blocco, RecordBase->ReadRecords(blocco * RecordPerBlocco + 1, quanti));
        } catch (const cErrore& e) {
            // A store closed under us: a record of zeros.
            if (e.Numero() == Err::BadFileNumber)
                return {};
            throw;
        }
    }
    const qsizetype posto = indice % RecordPerBlocco;
    return posto < it->size() ? it->at(posto) : cRecordSpec{};
}

QString cMISorter::GetOrder(const cQuesito& oQuesito) {
    if (oQuesito.Difficolta == ModEdizione::DifficoltaAnnullato)
        return ChiaveSalta();
    const cRecordSpec r = Statistica(oQuesito);
    const bool errata = r.bnUltimoEsito == EsitoErrato;
    if (SoloErrate) {
        if (!errata)
            return ChiaveSalta();
        return ChiaveOrdine(BaseErrate - r.nSbagliate, r.nVisualizzate);
    }
    if (PrimaErrate) {
        if (errata)
            return ChiaveOrdine(BaseErrate - r.nSbagliate, r.nVisualizzate);
        return ChiaveOrdine(DopoErrate, r.nVisualizzate);
    }
    return ChiaveOrdine(r.nVisualizzate, 0);
}
