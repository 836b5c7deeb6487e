// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scheduled review: the memory model against its published values and against answer
// sequences evaluated apart, the day that starts at 04:00 across a change of daylight-saving time,
// the memory kept in the history file, the order of the review drawn, and the fit.
#include "BancaProva.h"
#include "StoricoProva.h"

#include "bank/cQuesito.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModRipasso.h"
#include "trainer/logic/cAdattamento.h"
#include "trainer/logic/cFsrs.h"
#include "trainer/logic/cMemoria.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cRegistroStorico.h"

#include <QTemporaryDir>
#include <QtTest>
#include <random>

using namespace storico_prova;
using prova::Domanda;

// One scripted answer: its day, counted from the fixed base day 2460000 that sequenze adds, and
// whether it was right.
struct RispostaProva {
    qint64 giorno;
    bool esatta;
};
// Registered so that a Sequenza of these answers can be a column of QTest data rows.
Q_DECLARE_METATYPE(RispostaProva)
using Sequenza = QList<RispostaProva>;

namespace {

// Lists the codes of a question list in the list's order, so a draw can be compared with QCOMPARE
// against a plain list of expected codes.
QList<int> Codici(const cQuesiti& q) {
    QList<int> c;
    for (const cQuesitoPtr& x : q)
        c.append(x->Codice);
    return c;
}

// The trainer's clock in these tests: 10:00 on 10 May 2026, local time.
const QDateTime kAdesso(QDate(2026, 5, 10), QTime(10, 0));

// The instant that many whole days before kAdesso, still at 10:00; GiorniFa(30) is 10:00 on 10
// April 2026.
QDateTime GiorniFa(int giorni) {
    return kAdesso.addDays(-giorni);
}

} // namespace

class TestRipasso : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Paths in the temporary folder. The bank and its statistics file are set once in
    // initTestCase, and the history path is asked for again in init. init removes every file
    // before each test.
    QString m_banca;
    QString m_statistiche;
    QString m_storico;

    // Writes one test of these answers (code, days ago, right) into the history, as the trainer
    // does, so the kept memory follows each answer.
    void Registra(const QList<std::tuple<int, int, bool>>& risposte, const QString& file = {}) {
        // Positions count up across the whole call, so the answers get positions 1, 2, 3 and on,
        // though each one goes into a test of its own.
        int posizione = 0;
        for (const auto& [codice, fa, esatta] : risposte) {
            // The clock is set for each answer so that its test and the answer are stamped that
            // many days before kAdesso; (1, 30, true) lands on 10 April 2026.
            cRegistroStorico::test::SetOrologio([t = GiorniFa(fa)] { return t; });
            cRegistroStorico r(file.isEmpty() ? m_storico : file);
            QVERIFY(r.Inizio(cProvaStorico{}));
            cQuesito q;
            q.Codice = codice;
            // The correct answer is 1 for every question. A right answer gives 1 and a wrong one
            // gives 2, so esatta alone decides the outcome.
            q.RispostaCorretta = 1;
            q.RispostaData = esatta ? 1 : 2;
            QVERIFY(r.Risposta(++posizione, q, 5));
            r.Fine(true);
        }
        // Puts the fixed clock back, so whatever runs next in the test reads kAdesso again.
        cRegistroStorico::test::SetOrologio([] { return kAdesso; });
    }

    // Sets up a scheduled-review draw from one topic. numero caps how many questions are drawn;
    // the ordine rows show that 0 takes every question that qualifies.
    void Impostazioni(int argomento, int numero) {
        TestSettings.NomeFileBanca = QStringLiteral("qrv27.bin");
        TestSettings.Argomento = argomento;
        TestSettings.Ordine = OrdineRipassoProgrammato;
        TestSettings.Numero = numero;
        TestSettings.DontMixAnswers = true;
    }

    // Topic 1: codes 1..8 (8 annulled); topic 2: codes 9 and 10.
    void BancaRipasso() {
        // Index 7 holds code 8, and difficulty 9 is what marks it annulled.
        QList<Domanda> d = prova::Argomento(1, 8);
        d[7].difficolta = 9;
        d.append(prova::Argomento(2, 2));
        QVERIFY(prova::ScriviBanca(m_banca, d));
        // Views: 6 was shown more often than 7; nothing else matters to the review.
        QList<prova::Statistica> s(10);
        // Index 5 is code 6 and index 6 is code 7, so 7 is the less-shown of the two
        // never-answered questions.
        s[5].visualizzate = 4;
        s[6].visualizzate = 1;
        QVERIFY(prova::ScriviFile(m_statistiche, prova::RecordStatistiche(s)));
    }

private Q_SLOTS:
    void initTestCase() {
        // Settings and program files all go under the temporary folder. Seed 19 makes any random
        // draw repeat from run to run.
        QVERIFY(m_dir.isValid());
        platform::SetProgramFolder(m_dir.path());
        platform::Settings::test::SetFile(m_dir.filePath("impostazioni.ini"));
        platform::Random::SetSeed(19);
        m_banca = m_dir.filePath("qrv27.bin");
        m_statistiche = m_dir.filePath("qrv27.bin.rec");
    }
    void cleanupTestCase() {
        // Clears the seed and the clock hook so that neither outlives these tests.
        platform::Random::ClearSeed();
        cRegistroStorico::test::SetOrologio({});
    }
    void init() {
        // Each test starts from a reset global state with no files. It removes the bank, the
        // statistics, the history and the SQLite side files "-wal" and "-shm". It empties the
        // retention setting so the default applies, and sets the clock back to kAdesso.
        AzzeraStatoGlobale();
        m_storico = ModStoricoTest::NomeFileStorico();
        for (const QString& f : {m_banca, m_statistiche, m_storico, m_storico + "-wal", m_storico + "-shm"})
            QFile::remove(f);
        platform::Settings::Scrivi(QStringLiteral("RitenzioneDesiderata"), QString());
        cRegistroStorico::test::SetOrologio([] { return kAdesso; });
    }
    void cleanup() { AzzeraStatoGlobale(); }

    // --- the model ------------------------------------------------------------------------------

    void valoriPubblicati() {
        const fsrs::cFsrs m;
        // Each check must hold to 1e-5. It covers the recall after some days at a given stability,
        // the next difficulty from 5 for each grade 1 to 4, and the state after two Good answers
        // one day apart.
        QVERIFY(qAbs(m.Recupero(1, 2) - 0.9403443) < 1e-5);
        QVERIFY(qAbs(m.Recupero(5, 2) - 0.8261359) < 1e-5);
        const double attese[] = {8.341762, 6.665995, 4.990228, 3.314461};
        for (int voto = 1; voto <= 4; ++voto)
            QVERIFY2(
                qAbs(m.ProssimaDifficolta(5, voto) - attese[voto - 1]) < 1e-5,
                qPrintable(
                    QStringLiteral("voto %1: %2").arg(voto).arg(m.ProssimaDifficolta(5, voto), 0, 'f', 6)));
        // The first answer starts from an empty state with 0 elapsed days, and the second comes
        // one day later.
        fsrs::cStatoMemoria s = m.Dopo({}, 0, fsrs::Good);
        s = m.Dopo(s, 1, fsrs::Good);
        QVERIFY2(qAbs(s.Stabilita - 7.315301) < 1e-5, qPrintable(QString::number(s.Stabilita, 'f', 6)));
        QVERIFY2(qAbs(s.Difficolta - 2.111214) < 1e-5, qPrintable(QString::number(s.Difficolta, 'f', 6)));
    }

    // Expected values evaluated apart from this code, straight from the published formulas.
    void sequenze_data() {
        // Each row gives one question's answers and the stability and difficulty the model must
        // reach after the last of them.
        QTest::addColumn<Sequenza>("risposte");
        QTest::addColumn<double>("stabilita");
        QTest::addColumn<double>("difficolta");
        QTest::newRow("wrong once") << Sequenza{{0, false}} << 0.212 << 6.4133;
        // Two right answers on one day end at difficulty 2.111214. That is the same difficulty
        // valoriPubblicati reaches after two Good answers a day apart.
        QTest::newRow("same day: right, right (never below)")
            << Sequenza{{0, true}, {0, true}} << 2.3065 << 2.111214;
        QTest::newRow("same day: wrong, right") << Sequenza{{0, false}, {0, true}} << 0.246689 << 6.402115;
        QTest::newRow("same day: right, wrong") << Sequenza{{0, true}, {0, false}} << 0.775084 << 7.394503;
        // A right answer 400 days later raises the stability but leaves that same difficulty,
        // 2.111214.
        QTest::newRow("right after 400 days") << Sequenza{{0, true}, {400, true}} << 65.604820 << 2.111214;
        QTest::newRow("wrong, wrong after 3 days")
            << Sequenza{{0, false}, {3, false}} << 0.120283 << 8.806304;
        QTest::newRow("a lapse after a long stability")
            << Sequenza{{0, true}, {3, true}, {15, true}, {60, true}, {240, true}, {900, true}, {1000, false}}
            << 8.530692 << 7.383202;
        QTest::newRow("lapse, then right the same day")
            << Sequenza{{0, true}, {3, true}, {15, true}, {60, true}, {260, false}, {260, true}} << 4.870541
            << 7.375556;
    }
    void sequenze() {
        QFETCH(Sequenza, risposte);
        QFETCH(double, stabilita);
        QFETCH(double, difficolta);
        cMemoria m;
        // Every answer goes to code 7 under one topic, so a single question's state collects the
        // whole sequence.
        for (const RispostaProva& r : risposte)
            m.Applica(7, QStringLiteral("Cardiologia"), 2460000 + r.giorno, r.esatta);
        const cMemoriaQuesito* q = m.Quesito(7);
        QVERIFY(q);
        // Risposte counts every answer, including the same-day ones.
        QCOMPARE(q->Risposte, int(risposte.size()));
        QVERIFY2(qAbs(q->Stato.Stabilita - stabilita) < 1e-5,
                 qPrintable(QString::number(q->Stato.Stabilita, 'f', 6)));
        QVERIFY2(qAbs(q->Stato.Difficolta - difficolta) < 1e-5,
                 qPrintable(QString::number(q->Stato.Difficolta, 'f', 6)));
    }

    // --- the day of study -----------------------------------------------------------------------

    void giornoAlleQuattro_data() {
        // Instants in Rome time, each with the study day it must fall on; the day turns at 04:00
        // local time, not at midnight.
        QTest::addColumn<QDateTime>("istante");
        QTest::addColumn<QDate>("giorno");
        const QTimeZone roma("Europe/Rome");
        auto ora = [&](int m, int g, int h, int min) {
            return QDateTime(QDate(2026, m, g), QTime(h, min), roma);
        };
        // Spring forward: 29 March 2026, 02:00 -> 03:00.
        QTest::newRow("03:59 the night before the change") << ora(3, 28, 3, 59) << QDate(2026, 3, 27);
        QTest::newRow("04:00 the day before the change") << ora(3, 28, 4, 0) << QDate(2026, 3, 28);
        QTest::newRow("01:59, the last minute of winter time") << ora(3, 29, 1, 59) << QDate(2026, 3, 28);
        // No 02:00 to 03:00 exists that night. 03:30 summer time is only 31 minutes of real time
        // after 01:59 and still before 04:00, so it is still the 28th.
        QTest::newRow("03:30 summer time, the hour after the gap") << ora(3, 29, 3, 30) << QDate(2026, 3, 28);
        QTest::newRow("04:00 summer time") << ora(3, 29, 4, 0) << QDate(2026, 3, 29);
        // Fall back: 25 October 2026, 03:00 -> 02:00; 02:30 happens twice.
        QTest::newRow("02:30 the first time")
            << QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc()).toTimeZone(roma)
            << QDate(2026, 10, 24);
        // 00:30 UTC is 02:30 summer time (UTC+2) and 01:30 UTC is 02:30 winter time (UTC+1). The
        // rows are built from UTC because the wall time alone cannot pick between the two.
        QTest::newRow("02:30 the second time")
            << QDateTime(QDate(2026, 10, 25), QTime(1, 30), QTimeZone::utc()).toTimeZone(roma)
            << QDate(2026, 10, 24);
        QTest::newRow("03:59 winter time") << ora(10, 25, 3, 59) << QDate(2026, 10, 24);
        QTest::newRow("04:00 winter time") << ora(10, 25, 4, 0) << QDate(2026, 10, 25);
    }
    void giornoAlleQuattro() {
        QFETCH(QDateTime, istante);
        QFETCH(QDate, giorno);
        // Three routes must reach the same day: the UTC instant seen through the Rome zone, the
        // history's text parsed straight to a day, and that text read back as an instant. Day
        // values are Julian day numbers, which fromJulianDay turns into dates.
        QVERIFY(istante.isValid());
        // The same instant given in UTC, seen through the zone; and as the history writes it.
        QCOMPARE(QDate::fromJulianDay(giorni::Giorno(istante.toUTC(), QTimeZone("Europe/Rome"))), giorno);
        const auto letto = giorni::GiornoTesto(TestoIstante(istante));
        // GiornoTesto gives an optional result, and the test requires it to be set for every row.
        QVERIFY(letto);
        QCOMPARE(QDate::fromJulianDay(*letto), giorno);
        QCOMPARE(QDate::fromJulianDay(giorni::Giorno(LeggiIstante(TestoIstante(istante)))), giorno);
    }

    // Two answers either side of the spring gap but before 04:00 are one day: the second is a
    // same-day answer; at 04:00 summer time a day has passed.
    void stessoGiornoAttraversoIlCambioDOra() {
        const QTimeZone roma("Europe/Rome");
        const QDateTime sera(QDate(2026, 3, 28), QTime(23, 0), roma);
        const QDateTime notte(QDate(2026, 3, 29), QTime(3, 30), roma);
        const QDateTime mattina(QDate(2026, 3, 29), QTime(4, 0), roma);
        // 23:00 on the 28th and 03:30 on the 29th share the 28th as their day, though the clock
        // skipped an hour between them.
        QCOMPARE(giorni::Giorno(notte, roma) - giorni::Giorno(sera, roma), 0);
        QCOMPARE(giorni::Giorno(mattina, roma) - giorni::Giorno(sera, roma), 1);
        // Inizio maps a day number back to its first instant, which on the 29th is 04:00 summer
        // time.
        QCOMPARE(giorni::Inizio(giorni::Giorno(mattina, roma), roma), mattina);
    }

    // --- the memory kept in the history ---------------------------------------------------------

    void memoriaTenutaComeIlRicalcolo() {
        // Six answers over three codes. Code 2 is wrong 20 days ago, then right twice on the same
        // day 10 days ago. Code 3 is wrong today.
        Registra({{1, 30, true}, {2, 20, false}, {1, 10, true}, {2, 10, true}, {2, 10, true}, {3, 0, false}});
        cStorico s;
        QVERIFY(s.Apri(m_storico));
        cMemoria tenuta;
        QVERIFY(tenuta.Carica(s));
        // Ricalcolato false means the states came from the table kept in the history, not from
        // replaying the answers.
        QVERIFY2(!tenuta.Ricalcolato(), "the kept table did not follow the answers");
        {
            Connessione c(m_storico);
            // Emptying memory_meta makes the next load replay the answers. The block ends the
            // connection's scope before the history is read again.
            QVERIFY(c.Esegui(QStringLiteral("DELETE FROM memory_meta")));
        }
        cMemoria ricalcolata;
        QVERIFY(ricalcolata.Carica(s));
        QVERIFY(ricalcolata.Ricalcolato());
        QCOMPARE(tenuta.Quesiti().size(), 3);
        QCOMPARE(ricalcolata.Quesiti().size(), 3);
        for (const cMemoriaQuesito& q : ricalcolata.Quesiti()) {
            const cMemoriaQuesito* t = tenuta.Quesito(q.Codice);
            QVERIFY(t);
            // For each of the three codes, the kept state and the replayed state must agree field
            // by field.
            QCOMPARE(t->Stato.Stabilita, q.Stato.Stabilita);
            QCOMPARE(t->Stato.Difficolta, q.Stato.Difficolta);
            QCOMPARE(t->UltimoGiorno, q.UltimoGiorno);
            QCOMPARE(t->Risposte, q.Risposte);
            QCOMPARE(t->Errori, q.Errori);
        }
        // Computed afresh, the table was written back and is trusted again.
        cMemoria dopo;
        QVERIFY(dopo.Carica(s));
        QVERIFY(!dopo.Ricalcolato());
        QCOMPARE(dopo.Quesiti().size(), 3);
    }

    // The table is not trusted when it does not cover exactly the answers and the parameters.
    void memoriaNonCoperta_data() {
        QTest::addColumn<QString>("sql");
        // Copying the first answer row adds code 5 at position 9, an answer the kept table never
        // saw.
        QTest::newRow("an answer written past the table") << QStringLiteral(
            "INSERT INTO answer (test_id, position, codice, topic, gazzetta, given, correct,"
            " is_right, answered_at, seconds, shown) SELECT test_id, 9, 5, '', 0, 1, 1, 1,"
            " answered_at, 0, '' FROM answer LIMIT 1");
        QTest::newRow("an answer taken away") << QStringLiteral("DELETE FROM answer WHERE codice = 2");
        // A newest fit whose parameters differ from the defaults only in w[2] changes the
        // parameters the kept states were computed with.
        QTest::newRow("parameters fitted since")
            << QStringLiteral("INSERT INTO fsrs_fit VALUES (1, '%1', 10, '2026-05-01T10:00:00+02:00')")
                   .arg(cMemoria::TestoParametri([] {
                       fsrs::Parametri w = fsrs::ParametriPredefiniti;
                       w[2] = 3.0;
                       return w;
                   }()));
    }
    void memoriaNonCoperta() {
        QFETCH(QString, sql);
        // Two codes, 1 and 2, are answered. After each row the file holds three codes (insert),
        // one (delete) or still two (fit), and the loaded states must match that count.
        Registra({{1, 30, true}, {2, 20, false}, {1, 10, true}});
        {
            Connessione c(m_storico);
            QVERIFY2(c.Esegui(sql), qPrintable(sql));
        }
        cStorico s;
        QVERIFY(s.Apri(m_storico));
        cMemoria m;
        QVERIFY(m.Carica(s));
        // Every row's change must force a replay.
        QVERIFY(m.Ricalcolato());
        // What the file now says: no state of a question whose answers went, one for a new answer.
        Connessione c(m_storico);
        QCOMPARE(m.Quesiti().size(),
                 c.Valore(QStringLiteral("SELECT count(DISTINCT codice) FROM answer")).toInt());
    }

    // An older file gets the tables and computes the states from the answers it has.
    void migrazioneCalcolaDaiVecchi() {
        // Two answers to code 1, then RiportaAllaVersione1 turns the file back into the older
        // layout before it is loaded.
        Registra({{1, 30, true}, {1, 10, true}});
        QVERIFY(RiportaAllaVersione1(m_storico));
        cStorico s;
        QVERIFY(s.Apri(m_storico));
        cMemoria m;
        QVERIFY(m.Carica(s));
        // With no kept table the states come from the replay, and code 1 shows both of its
        // answers.
        QVERIFY(m.Ricalcolato());
        QVERIFY(m.Quesito(1));
        QCOMPARE(m.Quesito(1)->Risposte, 2);
    }

    // --- the review drawn -----------------------------------------------------------------------

    void ordine_data() {
        // The ritenzione text is written to RitenzioneDesiderata; an empty text falls back to
        // 0.90, as ritenzioneLetta shows.
        QTest::addColumn<QString>("ritenzione");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QList<int>>("attesi");
        // Recall today: 1 0.668, 5 0.766, 2 0.881, 3 0.885; 4 answered today; 6, 7 never (7 shown
        // less); 8 annulled; 9 of another topic.
        QTest::newRow("due least recalled first, then new least shown")
            << "" << 0 << QList<int>{1, 5, 2, 3, 7, 6};
        QTest::newRow("the number cuts") << "0.9" << 3 << QList<int>{1, 5, 2};
        // At 0.87, codes 2 (0.881) and 3 (0.885) sit above the target and are not due. That leaves
        // 1 and 5 ahead of the new 7 and 6.
        QTest::newRow("a lower retention: fewer due") << "0.87" << 0 << QList<int>{1, 5, 7, 6};
    }
    void ordine() {
        QFETCH(QString, ritenzione);
        QFETCH(int, numero);
        QFETCH(QList<int>, attesi);
        BancaRipasso();
        // Code 8 is annulled and code 9 belongs to topic 2, yet both get answers, so the draw must
        // leave them out even though they have a history.
        Registra({{1, 30, true},
                  {8, 30, false},
                  {9, 30, false},
                  {3, 10, true},
                  {3, 9, true},
                  {2, 3, true},
                  {5, 1, false},
                  {4, 0, true}});
        platform::Settings::Scrivi(QStringLiteral("RitenzioneDesiderata"), ritenzione);
        Impostazioni(1, numero);
        // EstraiQuesiti reads the settings and leaves the drawn list in the global QuesitiTest.
        EstraiQuesiti();
        QVERIFY(QuesitiTest);
        QCOMPARE(Codici(*QuesitiTest), attesi);
    }

    void nienteDaRipassare() {
        BancaRipasso();
        // Topic 2's codes 9 and 10 are answered right 2 days ago and today. Neither is due today,
        // so the draw comes out empty.
        Registra({{9, 2, true}, {10, 0, true}});
        Impostazioni(2, 0);
        EstraiQuesiti();
        QVERIFY(QuesitiTest);
        QVERIFY(QuesitiTest->isEmpty());
        // 9 falls due three days after its answer, 10 three days after today.
        const auto prossimo = ProssimoRipasso();
        QVERIFY(prossimo);
        // The earlier due day wins. Code 9, answered on 8 May, falls due on 11 May, ahead of code
        // 10 on 13 May.
        QCOMPARE(QDate::fromJulianDay(*prossimo), QDate(2026, 5, 11));
        QCOMPARE(ModRipasso::MessaggioNessuno(*prossimo),
                 QStringLiteral("Nessun quesito da ripassare. Il prossimo ripasso: 11/05/2026."));
    }

    void senzaStoricoTuttiNuovi() {
        // No answers were registered and init removed the history, so both topic 2 questions are
        // new. The draw must only read the history, not create it.
        BancaRipasso();
        Impostazioni(2, 0);
        EstraiQuesiti();
        QVERIFY(QuesitiTest);
        QCOMPARE(QuesitiTest->Count(), 2);
        QVERIFY2(!QFile::exists(m_storico), "drawing the review created a history");
    }

    void conteggi() {
        BancaRipasso();
        Registra({{1, 30, true},
                  {8, 30, false},
                  {3, 10, true},
                  {3, 9, true},
                  {2, 3, true},
                  {5, 1, false},
                  {4, 0, true}});
        cDocumento doc;
        doc.LoadFromText(m_banca);
        const auto memoria = ModRipasso::CaricaMemoria(m_storico);
        const auto c = ModRipasso::Conta(doc.Quesiti().FilterByArgomento(doc.Argomenti().Item(1)), *memoria,
                                         ModRipasso::Oggi(), 0.9);
        // At 0.90 the due codes are 1, 5, 2 and 3, and the new ones are 6 and 7. The seen codes
        // are the five answered ones, 1 to 5. The live codes are 1 to 7, leaving out only the
        // annulled 8.
        QCOMPARE(c.Dovuti, 4);
        QCOMPARE(c.Nuovi, 2);
        QCOMPARE(c.Visti, 5);
        QCOMPARE(c.Vivi, 7);
        QVERIFY(c.Prossimo);
        // Three days after today, the gap nienteDaRipassare shows for a question answered right
        // once today, as code 4 was.
        QCOMPARE(*c.Prossimo, giorni::Giorno(kAdesso) + 3);
    }

    void ritenzioneLetta_data() {
        QTest::addColumn<QString>("scritta");
        QTest::addColumn<double>("letta");
        // Empty, non-numeric and non-finite text all give 0.90. Numbers outside the range are held
        // to 0.70 to 0.97, so 0.2 reads as 0.70 and 0.99 as 0.97.
        QTest::newRow("none") << "" << 0.90;
        QTest::newRow("in range") << "0.85" << 0.85;
        QTest::newRow("below") << "0.2" << 0.70;
        QTest::newRow("above") << "0.99" << 0.97;
        QTest::newRow("not a number") << "alta" << 0.90;
        QTest::newRow("not finite") << "nan" << 0.90;
    }
    void ritenzioneLetta() {
        QFETCH(QString, scritta);
        QFETCH(double, letta);
        platform::Settings::Scrivi(QStringLiteral("RitenzioneDesiderata"), scritta);
        QCOMPARE(ritenzione::Leggi(), letta);
    }

    // --- the fit --------------------------------------------------------------------------------

    // Answers drawn from a model with other parameters (quicker forgetting): the fit finds
    // parameters that predict the later answers better than the defaults do. Two shapes of
    // history: a few questions answered on schedule until a day, many answered ten times each.
    void adattamentoSuStoriaSintetica_data() {
        QTest::addColumn<int>("quesiti");
        QTest::addColumn<int>("risposte");
        QTest::newRow("150 quesiti fino al giorno 300") << 150 << 0;
        QTest::newRow("2000 quesiti, dieci risposte") << 2000 << 10;
    }
    void adattamentoSuStoriaSintetica() {
        QFETCH(int, quesiti);
        QFETCH(int, risposte);
        // The true model changes five default parameters. The fit never sees these values, only
        // the answers they produce.
        fsrs::Parametri vero = fsrs::ParametriPredefiniti;
        vero[0] = 0.1;
        vero[2] = 0.8;
        vero[8] = 0.8;
        vero[9] = 0.4;
        vero[20] = 0.5;
        const fsrs::cFsrs modello(vero);
        // Fixed seeds give the same synthetic history on every run.
        std::mt19937_64 g(7);
        std::uniform_real_distribution<double> u(0, 1);
        fsrs::cRisposte r;
        for (int q = 0; q < quesiti; ++q) {
            r.NuovoQuesito();
            fsrs::cStatoMemoria s;
            // Each question starts on a day drawn from [0, 60).
            long giorno = long(u(g) * 60), ultimo = giorno;
            // When risposte is above zero, each question gets exactly that many answers. When it
            // is 0, the question keeps answering until its day reaches 300.
            for (int k = 0; risposte > 0 ? k < risposte : giorno < 300; ++k) {
                const bool primo = k == 0;
                const long t = primo ? 0 : giorno - ultimo;
                // The first answer is right with probability 0.6. Each later one is right with the
                // true model's recall after the t days since the answer before.
                const bool esatta = u(g) < (primo ? 0.6 : modello.Recupero(double(t), s.Stabilita));
                r.Aggiungi(giorno, esatta);
                s = modello.Dopo(s, t, esatta ? fsrs::Good : fsrs::Again);
                ultimo = giorno;
                // The next answer comes at the true model's interval for a retention drawn from
                // [0.8, 0.95). The interval is rounded and at least one day, so no two answers
                // share a day.
                giorno += std::max(1L, long(std::lround(modello.Intervallo(s.Stabilita, 0.8 + 0.15 * u(g)))));
            }
        }
        // The history must be large enough to be fitted at all, unlike the one in
        // adattamentoSottoLaSoglia.
        QVERIFY(r.Previsioni() >= fsrs::PrevisioniMinime);
        const fsrs::cAdattamento a = fsrs::Adatta(r, 30);
        QVERIFY2(a.Migliore, qPrintable(QStringLiteral("defaults %1, fitted %2")
                                            .arg(a.PredefinitiDopo.LogLoss)
                                            .arg(a.AdattatiDopo.LogLoss)));
        // Migliore alone does not pass. On the later days the fitted log loss must beat the
        // defaults' by more than 0.005.
        QVERIFY(a.AdattatiDopo.LogLoss < a.PredefinitiDopo.LogLoss - 0.005);
        QVERIFY(a.Adattati.RmseBins < a.Predefiniti.RmseBins);
        // A fit that wins on the later days by chance while it lost on the days it was fitted
        // on has not descended.
        const double primaAddestramento =
            fsrs::Misura(r, fsrs::ParametriPredefiniti, INT64_MIN, a.GiornoTaglio).LogLoss;
        // On the days before GiornoTaglio the fitted parameters must also beat the defaults, so a
        // lucky result on the later days alone fails.
        QVERIFY2(fsrs::Misura(r, a.W, INT64_MIN, a.GiornoTaglio).LogLoss < primaAddestramento,
                 qPrintable(QString::number(primaAddestramento)));
        QVERIFY(a.Adattati.LogLoss < a.Predefiniti.LogLoss);
        // Every fitted parameter must lie inside its lower and upper bound.
        for (size_t i = 0; i < fsrs::NumeroParametri; ++i)
            QVERIFY(a.W[i] >= fsrs::LimiteInferiore[i] && a.W[i] <= fsrs::LimiteSuperiore[i]);
    }

    void adattamentoSottoLaSoglia() {
        fsrs::cRisposte r;
        // Ten questions, each answered on days 0, 3, 6, 9 and 12, alternately right and wrong.
        for (int q = 0; q < 10; ++q) {
            r.NuovoQuesito();
            for (int d = 0; d < 5; ++d)
                r.Aggiungi(d * 3, d % 2 == 0);
        }
        const fsrs::cAdattamento a = fsrs::Adatta(r);
        QVERIFY(!a.Migliore);
        QCOMPARE(a.Passi, 0);
        QCOMPARE(a.W, fsrs::ParametriPredefiniti);
        // The first answer of a question predicts nothing, so 10 questions with 4 later answers
        // each give 40 predictions. That history yields no fitting steps and returns the default
        // parameters.
        QCOMPARE(a.Predefiniti.Previsioni, size_t(40));
    }
};

QTEST_GUILESS_MAIN(TestRipasso)
#include "tst_ripasso.moc"
