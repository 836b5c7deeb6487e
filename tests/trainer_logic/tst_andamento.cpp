// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the progress charts and of the table of tests, computed by the model from small
// histories written to a real file, without drawing anything.
#include "StoricoProva.h"
#include "trainer/logic/storico/cModelloAndamento.h"

#include <QTemporaryDir>

using namespace storico_prova;

namespace {

// The fixed "today" passed to every model load: the 30-day window of the topic bars and the
// activity days, 1 January to this date, both end here.
const QDate kOggi(2026, 3, 31);

// A history from one text per test: "<finished at or '-'>|<started at>|<answers>", each answer
// "<topic><+ or ->" separated by commas, given one minute apart from the start. A test's own topic
// is "TUTTI GLI ARGOMENTI".
bool Crea(const QString& path, const QStringList& prove) {
    // Opened with Apri's default mode, unlike the readers in Carica and the later tests, which
    // pass Modo::Lettura.
    cStorico s;
    if (!s.Apri(path))
        return false;
    for (const QString& riga : prove) {
        // campi[0] is the finish time or "-", campi[1] the start, campi[2] the answers; every text
        // given here holds all three fields.
        const QStringList campi = riga.split(QLatin1Char('|'));
        cProvaStorico p;
        p.Inizio = Ora(campi[1]);
        p.Banca = QStringLiteral("qrv27.bin");
        p.Argomento = cModelloAndamento::Tutti;
        // SkipEmptyParts lets an empty answer field give a test with no answers at all, as the
        // third test of tabellaDeiTest needs.
        const QStringList risposte = campi[2].split(QLatin1Char(','), Qt::SkipEmptyParts);
        p.Numero = int(risposte.size());
        // An id of 0 is taken as a failed insert, so nothing is recorded against it.
        const qint64 id = s.NuovaProva(p);
        if (id == 0)
            return false;
        int pos = 0;
        for (const QString& r : risposte) {
            cRispostaStorico a;
            a.IdProva = id;
            // Positions count from 1 and double as question codes, so every answer of a test has
            // its own place.
            a.Posizione = ++pos;
            a.Codice = pos;
            // Dropping the last character leaves the topic, so topics may be longer than one
            // letter: "Cuore+" gives "Cuore".
            a.Argomento = r.chopped(1);
            a.Corretta = 1;
            // With the correct slot fixed at 1, a '+' answer gives slot 1 and is right, and a '-'
            // answer gives slot 2 and is wrong.
            a.Data = r.endsWith(QLatin1Char('+')) ? 1 : 2;
            // The n-th answer comes n minutes after the start, so an unfinished test of two
            // answers lasts 120 s in tabellaDeiTest.
            a.Quando = p.Inizio.addSecs(60 * pos);
            if (!s.RegistraRisposta(a)) {
                qWarning("%s", qPrintable(s.Errore()));
                return false;
            }
        }
        // Only texts whose first field is not "-" get a finish time; the rest stay unfinished
        // tests.
        if (campi[0] != QLatin1String("-") && !s.ConcludiProva(id, Ora(campi[0])))
            return false;
    }
    return true;
}

// Two decimals joined by spaces make the expected strings exact; an empty list gives an empty
// string, as in the "Z" row.
QString Numeri(const QList<double>& v) {
    QStringList s;
    for (double d : v)
        s << QString::number(d, 'f', 2);
    return s.join(QLatin1Char(' '));
}

} // namespace

// Each test function, and each data row, gets a fresh temporary folder from init, so every history
// starts from an empty file.
class tst_andamento : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

    // Writes the history, reopens it read-only and loads the model; it is true only if the model
    // reports no error and the store is open.
    bool Carica(const QStringList& prove, cModelloAndamento& m) {
        const QString path = m_dir->filePath(QStringLiteral("storico.sqlite"));
        if (!Crea(path, prove))
            return false;
        cStorico s;
        if (!s.Apri(path, cStorico::Modo::Lettura))
            qWarning("%s", qPrintable(s.Errore()));
        // The model is loaded even when Apri failed, so its error text is printed too; the return
        // value then decides.
        if (!m.Carica(s, kOggi))
            qWarning("%s", qPrintable(m.Errore()));
        return m.Errore().isEmpty() && s.Aperto();
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    // Resetting deletes the temporary folder together with the history files written into it.
    void cleanup() { m_dir.reset(); }

    void andamento_data() {
        QTest::addColumn<QStringList>("prove");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("percentuali");
        QTest::addColumn<QString>("medie");
        // Per-test percentages: 3 of 4 = 75, 0 of 2 = 0, 2 of 2 = 100, 2 of 5 = 40, 1 of 1 = 100,
        // 2 of 4 = 50.
        const QStringList sei{"2026-03-01T10:10:00+01:00|2026-03-01T10:00:00+01:00|A+,A+,A-,B+",
                              "2026-03-02T10:10:00+01:00|2026-03-02T10:00:00+01:00|A-,B-",
                              "2026-03-03T10:10:00+01:00|2026-03-03T10:00:00+01:00|A+,B+",
                              "2026-03-04T10:10:00+01:00|2026-03-04T10:00:00+01:00|A+,B-,B-,B-,B+",
                              "2026-03-05T10:10:00+01:00|2026-03-05T10:00:00+01:00|B+",
                              "2026-03-06T10:10:00+01:00|2026-03-06T10:00:00+01:00|A-,A-,B+,B+"};
        // The average is the plain mean of the last five percentages, not of pooled answers: the
        // fourth is (75+0+100+40)/4 = 53.75, and the sixth (0+100+40+100+50)/5 = 58.
        QTest::newRow("six tests: the average holds the last five") << sei << ""
                                                                    << "75.00 0.00 100.00 40.00 100.00 50.00"
                                                                    << "75.00 37.50 58.33 53.75 63.00 58.00";
        // Topic A alone: 2/3, 0/1, 1/1, 1/1 and 0/2 give 66.67, 0, 100, 100, 0; the fifth test
        // holds only B and is dropped, and the last average is 266.67/5 = 53.33.
        QTest::newRow("one topic: its own answers; tests without it left out")
            << sei << "A"
            << "66.67 0.00 100.00 100.00 0.00"
            << "66.67 33.33 55.56 66.67 53.33";
        QTest::newRow("unfinished tests are no points")
            << QStringList{"-|2026-03-01T10:00:00+01:00|A+,A+",
                           "2026-03-02T09:00:00+01:00|2026-03-02T08:00:00+01:00|A-,A+,A+"}
            << ""
            << "66.67"
            << "66.67";
        // The first test finishes last, so its 100 comes second and the running average is
        // (0+100)/2 = 50.
        QTest::newRow("by finishing time, not by starting time")
            << QStringList{"2026-03-05T10:00:00+01:00|2026-03-01T10:00:00+01:00|A+",
                           "2026-03-03T10:00:00+01:00|2026-03-02T10:00:00+01:00|A-"}
            << ""
            << "0.00 100.00"
            << "0.00 50.00";
        QTest::newRow("a topic with no answer") << sei << "Z"
                                                << ""
                                                << "";
    }
    void andamento() {
        QFETCH(QStringList, prove);
        QFETCH(QString, filtro);
        QFETCH(QString, percentuali);
        QFETCH(QString, medie);
        cModelloAndamento m;
        QVERIFY(Carica(prove, m));
        QList<double> p, a;
        // An empty filter in the data stands for the model's every-topic filter.
        for (const cPuntoProva& punto : m.Andamento(filtro.isEmpty() ? cModelloAndamento::Tutti : filtro)) {
            p << punto.Percento;
            a << punto.Media;
        }
        QCOMPARE(Numeri(p), percentuali);
        QCOMPARE(Numeri(a), medie);
    }

    void perArgomento_data() {
        QTest::addColumn<QStringList>("prove");
        QTest::addColumn<QString>("barre"); // topic answers/right recent-answers/recent-right
        // Totals Reni 1/3, Cuore 2/3, Ossa 2/2 set the order; only the 20 March test lies inside
        // the 30 days, giving the second pair of each bar.
        QTest::newRow("weakest first, recent apart")
            << QStringList{"2026-02-01T10:00:00+01:00|2026-02-01T09:00:00+01:00|Cuore+,Cuore+,Reni-,Ossa+",
                           "2026-03-20T10:00:00+01:00|2026-03-20T09:00:00+01:00|Cuore-,Reni+,Reni-,Ossa+"}
            << "Reni 3/1 2/1; Cuore 3/2 1/0; Ossa 2/2 1/1";
        // Both topics are at 100%, so the name decides; the answer given late on 1 March falls
        // outside the window while 2 March is in it.
        QTest::newRow("equal ones by name; the 30 days end today")
            << QStringList{"2026-03-02T10:00:00+01:00|2026-03-02T09:00:00+01:00|Zeta+,Alfa+",
                           "2026-03-01T23:30:00+01:00|2026-03-01T23:30:00+01:00|Alfa+"}
            << "Alfa 2/2 1/1; Zeta 1/1 1/1";
    }
    void perArgomento() {
        QFETCH(QStringList, prove);
        QFETCH(QString, barre);
        cModelloAndamento m;
        QVERIFY(Carica(prove, m));
        QStringList s;
        for (const cBarraArgomento& b : m.PerArgomento())
            s << QStringLiteral("%1 %2/%3 %4/%5")
                     .arg(b.Argomento)
                     .arg(b.Risposte)
                     .arg(b.Esatte)
                     .arg(b.Risposte30)
                     .arg(b.Esatte30);
        QCOMPARE(s.join(QStringLiteral("; ")), barre);
    }

    // Each column holds answers then right answers; unfinished tests count here, unlike in the
    // results chart.
    void attivita_data() {
        QTest::addColumn<QStringList>("prove");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("giorni"); // the days with answers: day:answers/right
        const QStringList prove{
            // 31 Dec is more than 90 days back; 1 Jan is the first day shown.
            "2025-12-31T10:00:00+01:00|2025-12-31T09:00:00+01:00|A+",
            "2026-01-01T10:00:00+01:00|2026-01-01T09:00:00+01:00|A+,B+",
            // Answers after midnight count on the day they were given, in the user's time.
            "-|2026-03-30T23:58:00+01:00|A-,B+,B+", "2026-03-31T10:00:00+02:00|2026-03-31T09:00:00+02:00|B-"};
        QTest::newRow("all topics") << prove << ""
                                    << "2026-01-01:2/2 2026-03-30:1/0 2026-03-31:3/2";
        QTest::newRow("one topic") << prove << "B"
                                   << "2026-01-01:1/1 2026-03-31:3/2";
    }
    void attivita() {
        QFETCH(QStringList, prove);
        QFETCH(QString, filtro);
        QFETCH(QString, giorni);
        cModelloAndamento m;
        QVERIFY(Carica(prove, m));
        const QList<cGiornoAttivita> a = m.Attivita(filtro.isEmpty() ? cModelloAndamento::Tutti : filtro);
        // Days without answers are still listed, so the size is fixed and the loop below skips the
        // empty ones.
        QCOMPARE(a.size(), cModelloAndamento::GiorniAttivita);
        QCOMPARE(a.first().Giorno, QDate(2026, 1, 1));
        QCOMPARE(a.last().Giorno, kOggi);
        QStringList s;
        for (const cGiornoAttivita& g : a)
            if (g.Risposte)
                s << QStringLiteral("%1:%2/%3")
                         .arg(g.Giorno.toString(Qt::ISODate))
                         .arg(g.Risposte)
                         .arg(g.Esatte);
        QCOMPARE(s.join(QLatin1Char(' ')), giorni);
    }

    // Three tests: one finished after 25:30 with 2 of 3 right, one unfinished with 1 of 2, one
    // unfinished with none.
    void tabellaDeiTest() {
        cModelloAndamento m;
        QVERIFY(Carica({"2026-03-01T10:25:30+01:00|2026-03-01T10:00:00+01:00|A+,A-,B+",
                        "-|2026-03-02T10:00:00+01:00|A-,A+", "-|2026-03-03T10:00:00+01:00|"},
                       m));
        // Answers of unfinished tests count toward the total: 3 + 2 + 0 = 5.
        QCOMPARE(m.RisposteTotali(), 5);
        QCOMPARE(m.Argomenti(), (QStringList{"A", "B"}));
        const QList<cRigaProva>& t = m.Prove();
        QCOMPARE(t.size(), 3);
        // Newest first.
        QCOMPARE(t[0].Inizio, Ora("2026-03-03T10:00:00+01:00"));
        QCOMPARE(t[0].Risposte, 0);
        // A test with neither a finish time nor any answer has no duration, shown as -1.
        QCOMPARE(t[0].DurataSecondi(), -1);
        QCOMPARE(t[1].Risposte, 2);
        QCOMPARE(t[1].Esatte, 1);
        QCOMPARE(t[1].Percento(), 50.0);
        // An unfinished test lasts until its last answer.
        QCOMPARE(t[1].DurataSecondi(), 120);
        QCOMPARE(t[2].Esatte, 2);
        QCOMPARE(t[2].DurataSecondi(), 25 * 60 + 30);
        QCOMPARE(TestoDurata(t[2].DurataSecondi()), QStringLiteral("25:30"));
        // Durations of an hour or more gain an hours field and pad minutes to two digits.
        QCOMPARE(TestoDurata(3 * 3600 + 5 * 60 + 9), QStringLiteral("3:05:09"));
    }

    // A history written before the totals were kept: once brought up to date it gives every number
    // a history written with them gives.
    void stessiNumeriDopoLaMigrazione() {
        // Finished and unfinished tests, answers after midnight and topic C only in later tests
        // make every figure below differ from test to test.
        const QStringList prove{"2026-03-01T10:10:00+01:00|2026-03-01T10:00:00+01:00|A+,A+,A-,B+",
                                "2026-03-20T10:10:00+01:00|2026-03-20T10:00:00+01:00|A-,B-,C+",
                                "-|2026-03-30T23:58:00+01:00|A-,B+,B+",
                                "2026-03-31T10:00:00+02:00|2026-03-31T09:00:00+02:00|B-,C-"};
        // Gathers every figure the model gives into one list of texts, so a single comparison
        // covers the table, bars, chart points and activity days.
        const auto numeri = [](const cModelloAndamento& m) {
            QStringList s;
            s << QString::number(m.RisposteTotali()) << m.Argomenti();
            for (const cRigaProva& r : m.Prove())
                s << QStringLiteral("%1 %2/%3 %4")
                         .arg(r.Id)
                         .arg(r.Esatte)
                         .arg(r.Risposte)
                         .arg(r.DurataSecondi());
            for (const cBarraArgomento& b : m.PerArgomento())
                s << QStringLiteral("%1 %2/%3 %4/%5")
                         .arg(b.Argomento)
                         .arg(b.Esatte)
                         .arg(b.Risposte)
                         .arg(b.Esatte30)
                         .arg(b.Risposte30);
            // Each filter gives its chart points and its activity days, in that order.
            for (const QString& filtro :
                 {cModelloAndamento::Tutti, QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
                for (const cPuntoProva& p : m.Andamento(filtro))
                    s << QStringLiteral("%1 %2 %3 %4")
                             .arg(filtro)
                             .arg(p.Id)
                             .arg(p.Percento, 0, 'f', 2)
                             .arg(p.Media, 0, 'f', 2);
                for (const cGiornoAttivita& g : m.Attivita(filtro))
                    if (g.Risposte)
                        s << QStringLiteral("%1 %2:%3")
                                 .arg(filtro, g.Giorno.toString(Qt::ISODate))
                                 .arg(g.Risposte);
            }
            return s;
        };
        cModelloAndamento nuovo;
        QVERIFY(Carica(prove, nuovo));
        const QStringList attesi = numeri(nuovo);
        // Requiring more than 20 entries keeps the comparison from passing on nearly empty models;
        // on failure the list is printed.
        QVERIFY2(attesi.size() > 20, qPrintable(attesi.join(QLatin1Char('\n'))));

        const QString path = m_dir->filePath(QStringLiteral("vecchio.sqlite"));
        // The same histories go into a second file, which RiportaAllaVersione1 then rewrites
        // before it is loaded like the first.
        QVERIFY(Crea(path, prove));
        QVERIFY(RiportaAllaVersione1(path));
        cStorico s;
        QVERIFY2(s.Apri(path, cStorico::Modo::Lettura), qPrintable(s.Errore()));
        cModelloAndamento migrato;
        QVERIFY2(migrato.Carica(s, kOggi), qPrintable(migrato.Errore()));
        QCOMPARE(numeri(migrato), attesi);
    }

    // A test saved and resumed twice, answered on after its first saving: its three sittings are one
    // row with the figures the test ended with (a place answered again counts as answered last),
    // one point of the results chart, and its answers per topic; a sitting that names a test this
    // history does not hold stays a row of its own.
    void seduteDiUnTest() {
        const QString path = m_dir->filePath(QStringLiteral("sedute.sqlite"));
        {
            cStorico s;
            QVERIFY(s.Apri(path));
            // Sitting: continues, start, finish or empty, answers "<place><topic><+|->".
            struct Seduta {
                // Id of the sitting this one continues, 0 for a new test; ids are handed out 1, 2,
                // 3, 4 in this order.
                qint64 continua;
                const char* inizio;
                const char* fine;
                QStringList risposte;
            };
            const QList<Seduta> sedute{
                {0, "2026-03-10T09:00:00+01:00", "", {"1A+", "2A-", "3B+"}}, // saved after 2
                {1, "2026-03-11T09:00:00+01:00", "", {"3B-"}},               // saved after 3
                {2, "2026-03-12T09:00:00+01:00", "2026-03-12T09:10:00+01:00", {"4B+", "5A+"}},
                {99, "2026-03-13T09:00:00+01:00", "2026-03-13T09:01:00+01:00", {"1A+"}},
            };
            for (const Seduta& d : sedute) {
                cProvaStorico p;
                p.Inizio = Ora(QString::fromLatin1(d.inizio));
                p.Banca = QStringLiteral("qrv27.bin");
                p.Argomento = cModelloAndamento::Tutti;
                p.Numero = 5;
                p.Ripresa = d.continua != 0;
                p.Continua = d.continua;
                const qint64 id = s.NuovaProva(p);
                QVERIFY2(id > 0, qPrintable(s.Errore()));
                int minuto = 0;
                for (const QString& r : d.risposte) {
                    cRispostaStorico a;
                    a.IdProva = id;
                    // The place is the first character, so places run only from 1 to 9.
                    a.Posizione = r.left(1).toInt();
                    a.Codice = a.Posizione;
                    a.Argomento = r.mid(1, 1);
                    a.Corretta = 1;
                    a.Data = r.endsWith(QLatin1Char('+')) ? 1 : 2;
                    a.Quando = p.Inizio.addSecs(60 * ++minuto);
                    QVERIFY(s.RegistraRisposta(a));
                }
                // An empty finish text leaves the sitting unfinished, as if saved.
                if (*d.fine)
                    QVERIFY(s.ConcludiProva(id, Ora(QString::fromLatin1(d.fine))));
            }
        }
        cStorico s;
        QVERIFY(s.Apri(path, cStorico::Modo::Lettura));
        cModelloAndamento m;
        QVERIFY2(m.Carica(s, kOggi), qPrintable(m.Errore()));
        // Every recorded answer counts, including place 3 answered twice: 3 + 1 + 2 + 1 = 7.
        QCOMPARE(m.RisposteTotali(), 7);
        const QList<cRigaProva>& t = m.Prove();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[1].Id, 1);
        QCOMPARE(t[1].Sedute, 3);
        QCOMPARE(t[1].Numero, 5);
        QCOMPARE(t[1].Risposte, 5);
        QCOMPARE(t[1].Esatte, 3); // 1 right, 2 wrong, 3 wrong when answered again, 4 and 5 right
        QCOMPARE(qint64(t[1].Percento()), 60);
        QCOMPARE(t[1].Inizio, Ora("2026-03-10T09:00:00+01:00"));
        QCOMPARE(t[1].Fine, Ora("2026-03-12T09:10:00+01:00"));
        // Sitting 1 ends at its last answer (+3 min), sitting 2 likewise (+1 min), sitting 3 at
        // its finish (+10 min): 180 + 60 + 600 = 840 s.
        QCOMPARE(t[1].DurataSecondi(), 3 * 60 + 60 + 10 * 60); // the sittings, not the days between
        QCOMPARE(m.Sedute(1), (QList<qint64>{1, 2, 3}));
        QCOMPARE(t[0].Id, 4);
        QCOMPARE(t[0].Sedute, 1);
        QCOMPARE(m.Sedute(4), QList<qint64>{4});

        // Test 1 ended on 12 March and test 4 on 13 March, so test 1 is the first point.
        const QList<cPuntoProva> punti = m.Andamento();
        QCOMPARE(punti.size(), 2);
        QCOMPARE(punti[0].Id, 1);
        QCOMPARE(punti[0].Percento, 60.0);
        const QList<cRigaProva> b = m.ProveArgomento(QStringLiteral("B"));
        QCOMPARE(b.size(), 1);
        // B stands at place 3, whose last answer is wrong, and at place 4, which is right: 1 of 2.
        QCOMPARE(b[0].Risposte, 2);
        QCOMPARE(b[0].Esatte, 1);
        // A stands at places 1 (right), 2 (wrong) and 5 (right): 2 of 3.
        QCOMPARE(m.Andamento(QStringLiteral("A")).first().Percento, 100.0 * 2 / 3);

        const QList<cRispostaStorico> unite = cModelloAndamento::RisposteUnite(s, m.Sedute(1));
        QStringList posti;
        for (const cRispostaStorico& r : unite)
            posti << QStringLiteral("%1%2").arg(r.Posizione).arg(r.Esatta() ? '+' : '-');
        // The merged answers keep one per place, place 3 taking the later wrong answer.
        QCOMPARE(posti, (QStringList{"1+", "2-", "3-", "4+", "5+"}));
        // Maps each sitting to the first sitting of its chain: 3 leads back to 1, and 4 continues
        // no held sitting, so it maps to itself.
        const QHash<qint64, qint64> prime = cModelloAndamento::PrimeSedute(s.Prove());
        QCOMPARE(prime.value(3), 1);
        QCOMPARE(prime.value(4), 4);
    }

    void storicoVuoto() {
        cModelloAndamento m;
        // No tests means Crea only opens the file, yet the model still loads and reports it empty.
        QVERIFY(Carica({}, m));
        QVERIFY(m.Vuoto());
        QVERIFY(m.Andamento().isEmpty());
        QVERIFY(m.PerArgomento().isEmpty());
        // Even with no history the activity list keeps its full length, every day with no answers.
        QCOMPARE(m.Attivita().size(), cModelloAndamento::GiorniAttivita);
    }
};

// Runs the tests with a core application only, no windowing system needed.
QTEST_GUILESS_MAIN(tst_andamento)
#include "tst_andamento.moc"
