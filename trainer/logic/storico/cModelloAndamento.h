// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class cStorico;
struct cProvaStorico;
struct cRispostaStorico;

// One row of the table of past tests: a test, with every sitting of it when it was saved and
// resumed (the figures are then those of the whole test, as its summary gave them).
struct cRigaProva {
    qint64 Id = 0;
    QDateTime Inizio;
    QDateTime Fine;           // invalid: not finished
    QDateTime UltimaRisposta; // invalid: no answer
    QString Argomento;        // the chosen topic
    qint32 Ordine = 0;
    qint32 Numero = 0;   // questions in the test
    qint32 Risposte = 0; // answers recorded in this test
    qint32 Esatte = 0;
    bool Ripresa = false;
    qint32 Sedute = 1;         // sittings of the test
    qint64 SecondiSedute = -1; // of several sittings: their durations added up
    // Right answers over answers recorded, 0..100; 0 with no answer.
    double Percento() const;
    // From the start to the end, or to the last answer of an unfinished test; -1 when unknown. Of
    // several sittings, the time spent in them.
    qint64 DurataSecondi() const;
};

// A point of the chart of tests over time.
struct cPuntoProva {
    qint64 Id = 0;
    QDateTime Quando; // when the test finished
    double Percento = 0;
    double Media = 0; // mean of this point and up to four before it
};

// A bar of the topics chart.
struct cBarraArgomento {
    QString Argomento;
    qint32 Risposte = 0, Esatte = 0;     // all time
    qint32 Risposte30 = 0, Esatte30 = 0; // the last 30 days
    double Percento() const;
    double Percento30() const;
};

// Answers of one day.
struct cGiornoAttivita {
    QDate Giorno;
    qint32 Risposte = 0;
    qint32 Esatte = 0; // of Risposte
};

// The numbers behind the progress window, read from the totals the history keeps beside its answers
// (a few thousand rows, whatever the number of answers) and computed without drawing anything.
class cModelloAndamento {
public:
    static const QString Tutti; // "TUTTI GLI ARGOMENTI": no topic filter
    static constexpr int GiorniAttivita = 90;
    static constexpr int GiorniRecenti = 30;
    static constexpr int PuntiMedia = 5;

    // Reads the history; oggi is the last day of the activity chart and of the recent bars.
    bool Carica(const cStorico& storico, const QDate& oggi);
    void Svuota();
    // Why the last Carica failed.
    QString Errore() const { return m_errore; }

    // No answer recorded at all.
    bool Vuoto() const { return m_risposteTotali == 0; }
    qint64 RisposteTotali() const { return m_risposteTotali; }
    // The topics that have answers, sorted.
    QStringList Argomenti() const;
    // Every test, newest first; the sittings of a resumed test are one row, under the Id of its
    // first sitting.
    const QList<cRigaProva>& Prove() const { return m_prove; }
    // The sittings of the test of this row's Id, first first ({id} for a test of one sitting).
    QList<qint64> Sedute(qint64 id) const { return m_sedute.value(id, {id}); }
    // The answers of these sittings of one test as the test ended up with them, by place: where a
    // place was answered in more than one sitting (a test that went on after it was saved), the
    // later sitting's answer is the test's.
    static QList<cRispostaStorico> RisposteUnite(const cStorico& storico, const QList<qint64>& sedute);
    // For each test the first sitting of the test it belongs to (itself when it is the first),
    // following the saved sessions each resumed sitting took up.
    static QHash<qint64, qint64> PrimeSedute(const QList<cProvaStorico>& prove);
    // With a topic, the tests that have answers on it, newest first, each counting that topic's
    // answers alone (as the chart of results does: Numero, Risposte and Esatte are the topic's);
    // every test without one.
    QList<cRigaProva> ProveArgomento(const QString& argomento) const;
    // The finished tests, oldest first; with a topic, each test's answers of that topic alone (tests
    // without any are left out).
    QList<cPuntoProva> Andamento(const QString& argomento = Tutti) const;
    // Right answers per topic, weakest (all time) first; equal ones by name.
    QList<cBarraArgomento> PerArgomento() const;
    // Answers per day, one entry per day of the 90 ending today, oldest first.
    QList<cGiornoAttivita> Attivita(const QString& argomento = Tutti) const;
    QDate Oggi() const { return m_oggi; }

private:
    bool fallisci(const class QSqlQuery& q);

    struct Conteggio {
        qint32 risposte = 0, esatte = 0;
    };
    // One topic's numbers for the charts that follow the topic box.
    struct DatiArgomento {
        QHash<qint64, Conteggio> prove; // by test
        QHash<QDate, Conteggio> giorni; // answers by day, last 90 days
    };
    // Read from the history file the first time the topic is asked for: every test's totals on
    // every topic would be about as many rows as the answers themselves.
    const DatiArgomento& datiArgomento(const QString& argomento) const;
    // A row's answers and right ones on one topic (a test of several sittings counted as it ended).
    Conteggio contaArgomento(const cRigaProva& r, const DatiArgomento& dati, const QString& argomento) const;
    // The sittings of the tests read in m_prove made one row each.
    void uniscaSedute(const cStorico& storico, const QHash<qint64, qint64>& continua);

    QDate m_oggi;
    QString m_errore;
    QString m_percorso;
    qint64 m_risposteTotali = 0;
    QList<cRigaProva> m_prove;
    QHash<qint64, QList<qint64>> m_sedute;                // tests of several sittings: their Ids
    QHash<qint64, QHash<QString, Conteggio>> m_perSedute; // and their counts per topic
    QList<cBarraArgomento> m_argomenti;
    QHash<QDate, Conteggio> m_giorni; // answers by day on every topic, last 90 days
    mutable QHash<QString, DatiArgomento> m_perArgomento;
};

// The name of an extraction order as the setup window lists it.
QString NomeOrdine(qint32 ordine);
// "1:05:09" or "5:09".
QString TestoDurata(qint64 secondi);
