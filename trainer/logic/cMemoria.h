// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/cFsrs.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <optional>

class cStorico;
struct cRispostaStorico;

// Days of study start at 04:00 local time: an answer given at 02:00 belongs to the day before, as
// for anyone who studies past midnight. A day is a Julian day number.
namespace giorni {
constexpr int OraInizio = 4;
// The day of a moment, by its own wall clock (a time read from the history keeps the offset it
// was written with, so its wall clock is the local time of then).
qint64 Giorno(const QDateTime& istante);
// The day of a moment by the wall clock of a time zone.
qint64 Giorno(const QDateTime& istante, const QTimeZone& fuso);
// The day of a time as the history writes it ("2026-03-01T09:15:02+01:00"), without building a
// QDateTime; nullopt when the text is not of that form.
std::optional<qint64> GiornoTesto(QStringView testo);
// 04:00 of that day in that time zone.
QDateTime Inizio(qint64 giorno, const QTimeZone& fuso);
} // namespace giorni

// The desired retention the scheduled review aims at, from the user's settings.
namespace ritenzione {
constexpr double Minima = 0.70;
constexpr double Massima = 0.97;
constexpr double Predefinita = 0.90;
double Leggi();
void Scrivi(double valore);
} // namespace ritenzione

// The memory of one question answered at least once.
struct cMemoriaQuesito {
    qint32 Codice = 0;
    QString Argomento; // the topic of its last answer
    fsrs::cStatoMemoria Stato;
    qint64 UltimoGiorno = 0;
    qint32 Risposte = 0;
    qint32 Errori = 0;
};

// The memory state of every question answered, from the history. The file keeps the states in a
// table beside the answers, updated with each answer; the table is trusted only while it covers
// exactly the answers in the file with the parameters in use, and is otherwise computed afresh
// from every answer (and written back when the file can be written).
class cMemoria {
public:
    explicit cMemoria(const fsrs::Parametri& w = fsrs::ParametriPredefiniti);

    // From an open history: with adattati the parameters a fit kept in it (else those given to
    // the constructor), then the states. False when the file cannot be read; the states are then
    // empty.
    bool Carica(cStorico& storico, bool adattati = true);
    // The states from every answer, whatever the kept table says, without writing it.
    bool Ricalcola(cStorico& storico);
    // One answer more, in order (for a history built in memory).
    void Applica(qint32 codice, const QString& argomento, qint64 giorno, bool esatta);
    void Svuota() { m_quesiti.clear(); }

    const fsrs::cFsrs& Modello() const { return m_modello; }
    const QHash<qint32, cMemoriaQuesito>& Quesiti() const { return m_quesiti; }
    const cMemoriaQuesito* Quesito(qint32 codice) const;
    // Whether the last Carica went through every answer (the kept table did not match).
    bool Ricalcolato() const { return m_ricalcolato; }

    // Probability of recall on that day.
    double Recupero(const cMemoriaQuesito& q, qint64 oggi) const;
    // The first day on which the probability of recall is at or below the retention.
    qint64 GiornoDovuto(const cMemoriaQuesito& q, double ritenzione) const;
    bool Dovuto(const cMemoriaQuesito& q, qint64 oggi, double ritenzione) const {
        return GiornoDovuto(q, ritenzione) <= oggi;
    }

    // After an answer has been written (idRisposta its row): brings the kept table up to date when
    // it covered every answer before this one; otherwise leaves it for the next Carica to redo.
    static bool Registra(cStorico& storico, const cRispostaStorico& risposta, qint64 idRisposta);
    // The parameters a fit left in the history, if any.
    static std::optional<fsrs::Parametri> ParametriAdattati(cStorico& storico);
    static bool SalvaParametri(cStorico& storico, const fsrs::Parametri& w, qint64 risposte);
    static QString TestoParametri(const fsrs::Parametri& w);
    static std::optional<fsrs::Parametri> LeggiParametri(const QString& testo);

private:
    bool daTabella(cStorico& storico);
    void scriviTabella(cStorico& storico) const;

    fsrs::cFsrs m_modello;
    void applica(cMemoriaQuesito& q, qint32 codice, const QString& argomento, qint64 giorno,
                 bool esatta) const;

    QHash<qint32, cMemoriaQuesito> m_quesiti;
    bool m_ricalcolato = false;
};
