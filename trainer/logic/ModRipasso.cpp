// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModRipasso.h"

#include "bank/ModEdizione.h"
#include "bank/cDocumento.h"
#include "bank/cQuesiti.h"
#include "trainer/logic/storico/cRegistroStorico.h"
#include "trainer/logic/storico/cStorico.h"

#include <QFileInfo>
#include <cmath>

namespace ModRipasso {

// A path with no file gives the empty memory at once, and so does a file that fails to open, so
// callers always get a usable memory and never a null pointer.
std::shared_ptr<cMemoria> CaricaMemoria(const QString& fileStorico) {
    auto memoria = std::make_shared<cMemoria>();
    if (!QFileInfo::exists(fileStorico))
        return memoria;
    cStorico storico;
    // A reader: a test drawn from the memory (or printed) never creates a history.
    if (storico.Apri(fileStorico, cStorico::Modo::Lettura))
        memoria->Carica(storico);
    return memoria;
}

qint64 Oggi() {
    return giorni::Giorno(cRegistroStorico::Adesso().toLocalTime());
}

// Every non-null, non-annulled question adds to Vivi and then to exactly one of Nuovi or Visti. So
// Nuovi + Visti = Vivi, and SommaRecupero grows only with the Visti.
cConteggio Conta(const cQuesiti& lista, const cMemoria& memoria, qint64 oggi, double ritenzione) {
    cConteggio c;
    for (const cQuesitoPtr& q : lista) {
        if (!q || q->Difficolta == ModEdizione::DifficoltaAnnullato)
            continue;
        ++c.Vivi;
        const cMemoriaQuesito* m = memoria.Quesito(q->Codice);
        if (!m) {
            ++c.Nuovi;
            continue;
        }
        ++c.Visti;
        c.SommaRecupero += memoria.Recupero(*m, oggi);
        const qint64 dovuto = memoria.GiornoDovuto(*m, ritenzione);
        // An overdue question counts as due. Prossimo keeps the earliest day still in the future:
        // with oggi 2 and due days 5 then 3, it ends at 3.
        if (dovuto <= oggi)
            ++c.Dovuti;
        else if (!c.Prossimo || dovuto < *c.Prossimo)
            c.Prossimo = dovuto;
    }
    return c;
}

QString cConoscenzaArgomento::Copertura() const {
    return QStringLiteral("visti %1 di %2").arg(Conteggio.Visti).arg(Conteggio.Vivi);
}

QList<cConoscenzaArgomento> Conoscenza(const cDocumento& banca, const cMemoria& memoria, qint64 oggi,
                                       double ritenzione) {
    QList<cConoscenzaArgomento> out;
    for (const cArgomentoPtr& a : banca.Argomenti()) {
        if (!a)
            continue;
        cConoscenzaArgomento c;
        c.IdArgomento = a->Codice;
        c.Argomento = a->Descrizione;
        // Each topic is counted on its own filtered list, so a question without a topic appears in
        // no row.
        c.Conteggio = Conta(banca.Quesiti().FilterByArgomento(a), memoria, oggi, ritenzione);
        out.append(c);
    }
    return out;
}

QList<qint32> RipassiPrevisti(const cQuesiti& lista, const cMemoria& memoria, qint64 oggi, double ritenzione,
                              int giorni) {
    // A negative giorni gives an empty list rather than a failure. Slot k counts the reviews due k
    // days after oggi.
    QList<qint32> conti(qMax(giorni, 0), 0);
    for (const cQuesitoPtr& q : lista) {
        if (!q || q->Difficolta == ModEdizione::DifficoltaAnnullato)
            continue;
        const cMemoriaQuesito* m = memoria.Quesito(q->Codice);
        if (!m)
            continue;
        // Overdue days clamp to slot 0. With oggi 100, a due day of 98 lands in slot 0, while a
        // due day of 140 gives 40 and is dropped when there are 30 slots.
        const qint64 tra = qMax<qint64>(0, memoria.GiornoDovuto(*m, ritenzione) - oggi);
        if (tra < conti.size())
            ++conti[tra];
    }
    return conti;
}

QString MessaggioNessuno(qint64 prossimo) {
    // prossimo is a Julian day number, as QDate::fromJulianDay reads it, the same scale Oggi
    // returns.
    return QStringLiteral("Nessun quesito da ripassare. Il prossimo ripasso: %1.")
        .arg(QDate::fromJulianDay(prossimo).toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace ModRipasso

// Group 0 holds due questions and group 1 never answered ones, keyed by their display count.
// RecordBase is handed to the statistics sorter on every call, so a replaced record base takes
// effect at once.
QString cRipassoSorter::GetOrder(const cQuesito& oQuesito) {
    if (oQuesito.Difficolta == ModEdizione::DifficoltaAnnullato)
        return ChiaveSalta();
    const cMemoriaQuesito* m = Memoria ? Memoria->Quesito(oQuesito.Codice) : nullptr;
    if (!m) {
        m_statistiche.RecordBase = RecordBase;
        return ChiaveOrdine(1, m_statistiche.Statistica(oQuesito).nVisualizzate);
    }
    if (!Memoria->Dovuto(*m, Oggi, Ritenzione))
        return ChiaveSalta();
    // Seven digits of the recall, the least first.
    return ChiaveOrdine(0, qint64(std::llround(Memoria->Recupero(*m, Oggi) * 1e6)));
}
