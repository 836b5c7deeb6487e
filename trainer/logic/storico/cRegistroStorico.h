// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "trainer/logic/storico/cStorico.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

class cQuesito;

// Writes the test being taken into the history. It never stops the test and never shows anything
// itself: a history that cannot be opened or written leaves the test running as it would without
// one, and what the user must learn of it (a failed write, a file set aside or left alone) goes to
// the Avviso function, keyed by what it is about. Each answer is committed before Risposta returns,
// so before the feedback box shows.
class cRegistroStorico {
public:
    // Receives one line of text for the log (a damaged file moved aside).
    using Log = std::function<void(const QString& riga)>;
    // Receives a message for the user and the key of what it is about (a file).
    using Avviso = std::function<void(const QString& chiave, const QString& testo)>;

    cRegistroStorico(QString percorso, Log log = {}, Avviso avviso = {});

    // Opens the history (creating it); false: this test goes unrecorded. continua: the Legame() of
    // the test a resumed one takes up, as its session file kept it; it is taken only when this
    // history holds that very test (same Id, start, bank and number of questions).
    bool Inizio(cProvaStorico prova, const QString& continua = QString());
    // What a session saved now names as its test: this test once it has a row, else the test it
    // takes up; empty for neither.
    QString Legame() const;
    // The question at this position is now on screen.
    void Mostrato(qint32 posizione);
    // The question at this position has just been answered (its RispostaData is set).
    bool Risposta(qint32 posizione, const cQuesito& q, int numRisposte);
    // The test ends: completato writes its finishing time. The history is closed either way.
    void Fine(bool completato);

    bool Attivo() const { return m_db.Aperto(); }
    // The test's row, 0 until its first answer is written.
    qint64 IdProva() const { return m_id; }
    QString Errore() const { return m_db.Errore(); }

    // The clock of every time written (tests set their own; an empty function restores the real one).
    struct test {
        static void SetOrologio(std::function<QDateTime()> orologio);
    };
    static QDateTime Adesso();

private:
    double trascorsi() const;
    void nonScritto(const QString& cosa);

    QString m_percorso;
    Log m_log;
    Avviso m_avviso;
    cStorico m_db;
    cProvaStorico m_prova;
    QString m_continua; // the Legame() of the test taken up, when it was taken
    qint64 m_id = 0;
    qint32 m_mostrato = 0;           // position on screen, 0 = none
    QDateTime m_mostratoDa;          // since when
    QHash<qint32, double> m_secondi; // time already spent on put-off questions, by position
};
