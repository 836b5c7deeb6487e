// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cQuesito.h"
#include "bank/cRecordBase.h"

#include <QString>

// The rules of a test being taken, without a window: which question is on screen and which comes
// next, recording an answer into the question, its statistics record and the log, marking a
// question as wrong, the running score and the summary, the countdown. It works on the
// program-wide test (QuesitiTest, Statistiche, TestSettings); the test window shows what it says.
class cTestInCorso {
public:
    // Starts at the beginning: position 0, nothing right, nothing proposed, the time limit of
    // TestSettings.
    void Inizia();
    // A resumed test: the position and the right answers it had.
    void Riprendi(qint32 posizione, qint32 esatte);

    // Moves to the next unanswered question, going round to the first unanswered one once the end
    // is passed. False when every question has its answer (the test is over).
    bool ProssimoQuesito();
    // The statistics record of the question now on screen as it reads before this showing; unless
    // senzaVista the showing itself is counted. Also counts the questions passed so far and tells
    // the history.
    cRecordSpec VisualizzaQuesito(bool senzaVista);
    // Records the answer in slot indice (0..4) to the question on screen: the question's given
    // answer, a log line, the score, the statistics record (a wrong answer puts the question on
    // the wrong-answer list) and the history. False when there is no question to answer.
    bool Rispondi(int indice);
    // Puts the question on screen on the wrong-answer list, or takes it off; the record after it.
    cRecordSpec ContrassegnaErrata();

    qint32 Posizione() const { return m_posizione; }
    qint32 NumEsatte() const { return m_numEsatte; }
    qint32 NumProposti() const { return m_numProposti; }
    int NumeroQuesiti() const;
    cQuesitoPtr QuesitoCorrente() const;
    // True after Rispondi when the answer was the right one.
    bool UltimaEsatta() const { return m_ultimaEsatta; }

    // "Risposte esatte: 3 su 4  (75%)"
    QString TestoContaRisposte() const;
    // The message at the end of the test.
    QString TestoRiepilogo() const;
    // The questions of the test answered wrong, in test order.
    QList<cQuesitoPtr> Errate() const;

    // The countdown: whether the test has a time limit, one second less (true when this second
    // reached zero), and the remaining time as "hh:mm:ss".
    bool HaTempo() const { return m_haTempo; }
    bool TickCountDown();
    bool TempoScaduto() const { return m_ore == 0 && m_minuti == 0 && m_secondi == 0; }
    QString TestoTempo() const;

    // The statistics store may be missing, closed or failing: reads then give zeros and writes
    // are dropped, so the test always runs to its end.
    static cRecordSpec LeggiRecord(qint32 codice);
    static void ScriviRecord(qint32 codice, const cRecordSpec& rec);

private:
    void AggiornaProposti(qint32 pos);

    qint32 m_posizione = 0;
    qint32 m_numEsatte = 0;
    qint32 m_numProposti = 0;
    bool m_ultimaEsatta = false;
    bool m_haTempo = false;
    qint32 m_ore = 0;
    qint32 m_minuti = 0;
    qint32 m_secondi = 0;
};
