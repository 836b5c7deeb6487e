// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cQuesiti.h"

#include <QList>
#include <QString>
#include <optional>

// The official simulation without a window: its rules (kept in the user's settings), the draw
// spread over the topics, and the score on the official scale.

// The number of questions, the time and the points of a simulation.
struct cRegoleSimulazione {
    qint32 Numero = 140;
    qint32 Minuti = 210;
    double PuntiEsatta = 1;
    double PuntiErrata = -0.25;
    double PuntiNonData = 0;
    std::optional<double> Obiettivo; // the score the user aims at

    // From the user's settings; a missing or unreadable value gives its default.
    static cRegoleSimulazione Leggi();
    void Scrivi() const;
    // False when a value is out of its range (no question, no minute, a number not finite).
    bool Valide() const;
    // "140 quesiti, 210 minuti, +1 / -0,25 / 0"
    QString Riga() const;
    // The best score: every answer right.
    double Massimo() const { return Numero * PuntiEsatta; }
    bool operator==(const cRegoleSimulazione&) const = default;
};

// The score of one simulation, in total and per topic.
struct cContoSimulazione {
    QString Argomento; // empty for the whole test
    qint32 Quesiti = 0;
    qint32 Esatte = 0;
    qint32 Errate = 0;
    qint32 NonDate = 0;
    double Punti = 0;
};

struct cEsitoSimulazione {
    cContoSimulazione Totale;
    QList<cContoSimulazione> PerArgomento; // in the order of the bank's topics
    double PuntiPersi = 0;                 // lost to wrong answers (a positive number)
    double Massimo = 0;
};

namespace ModSimulazione {

// A number of points as Italians write it: a decimal comma, at most two decimals, no trailing
// zeros, no thousands separator ("97,25", "-0,5", "140").
QString TestoPunti(double punti);
// The same with its sign always written ("+1", "-0,25", "0").
QString TestoPuntiConSegno(double punti);

// How many questions each topic gives to a test of numero questions, in proportion to its live
// questions (vivi, in topic order): the largest remainders take the questions left, ties going
// to the earlier topic. A total of live questions not above numero gives each topic all of them.
QList<qint32> Quote(const QList<qint32>& vivi, qint32 numero);

// The draw: from the whole bank without the annulled questions, numero questions spread over the
// topics by Quote, random within each topic, then all shuffled together. numero 0: all of them.
cQuesiti Estrai(const cQuesiti& banca, qint32 numero);

// The score of the questions as they stand (RispostaData 0 = blank) with these points.
cEsitoSimulazione Calcola(const cQuesiti& quesiti, const cRegoleSimulazione& regole);

// "Punteggio: 97,25 su 140"
QString TestoPunteggio(double punti, double massimo);

} // namespace ModSimulazione
