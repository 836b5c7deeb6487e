// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/IQuesitoSorter.h"
#include "trainer/logic/cMISorter.h"
#include "trainer/logic/cMemoria.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class cDocumento;
class cQuesiti;

// The scheduled review: which questions are due, in which order, and how many.
namespace ModRipasso {

// The memory of every question from the history file at this path (none: an empty memory).
std::shared_ptr<cMemoria> CaricaMemoria(const QString& fileStorico);

// The day of study now, by the trainer's clock.
qint64 Oggi();

struct cConteggio {
    qint32 Dovuti = 0;              // answered before and due
    qint32 Nuovi = 0;               // never answered
    qint32 Visti = 0;               // answered at least once
    qint32 Vivi = 0;                // every question but the annulled
    double SommaRecupero = 0;       // predicted recall summed over the answered ones
    std::optional<qint64> Prossimo; // the first day a question not yet due falls due
};

// Counts over a list of questions; annulled questions never count.
cConteggio Conta(const cQuesiti& lista, const cMemoria& memoria, qint64 oggi, double ritenzione);

// What the memory says of one topic: how much of it would be recalled today and how much of it
// was ever answered.
struct cConoscenzaArgomento {
    qint32 IdArgomento = 0;
    QString Argomento;
    cConteggio Conteggio;
    // Mean predicted recall over the topic's live questions, never answered ones counting 0; 0..1.
    double Conoscenza() const {
        return Conteggio.Vivi > 0 ? Conteggio.SommaRecupero / double(Conteggio.Vivi) : 0.0;
    }
    // "visti X di Y"
    QString Copertura() const;
};

// Every topic of the bank, in bank order.
QList<cConoscenzaArgomento> Conoscenza(const cDocumento& banca, const cMemoria& memoria, qint64 oggi,
                                       double ritenzione);

// The reviews falling due on each of the next giorni days, today first (today also holds those
// already overdue), if no answer came in between; only the live questions of the list.
QList<qint32> RipassiPrevisti(const cQuesiti& lista, const cMemoria& memoria, qint64 oggi, double ritenzione,
                              int giorni = 30);

// "Nessun quesito da ripassare. Il prossimo ripasso: <data>." (the date as dd/MM/yyyy).
QString MessaggioNessuno(qint64 prossimo);

} // namespace ModRipasso

// Order keys of the scheduled review: the due questions, least likely to be recalled first, then
// the questions never answered, least shown first; anything else (annulled, answered and not yet
// due) is left out. Ties are drawn at random.
class cRipassoSorter : public IQuesitoSorter {
public:
    std::shared_ptr<cMemoria> Memoria;
    std::shared_ptr<cRecordBase> RecordBase;
    qint64 Oggi = 0;
    double Ritenzione = ritenzione::Predefinita;

    QString GetOrder(const cQuesito& oQuesito) override;

private:
    cMISorter m_statistiche;
};
