// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The official simulation without a window: the score and its Italian writing, the proportional
// draw, the saved state and its resumption (also after the process is killed), the hand-in that
// alone writes the statistics and the history, the rules kept in the settings.
#include "BancaProva.h"

#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/ModSimulazione.h"
#include "trainer/logic/cSimulazioneInCorso.h"
#include "trainer/logic/cTestInCorso.h"
#include "trainer/logic/storico/ModStoricoTest.h"
#include "trainer/logic/storico/cStorico.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

using prova::Domanda;

namespace {

// Questions of known answers: given "" = blank, else the letter; right letter always A.
cQuesiti Test(const QByteArray& date, const QList<int>& argomenti = {}) {
    // Builds one question per character of date, coded 1, 2, 3 and so on; every question has slot
    // 1 as its right answer. For example "AB-" gives answers 1, 2, 0: one right, one wrong, one
    // blank.
    cQuesiti t;
    for (qsizetype i = 0; i < date.size(); ++i) {
        auto q = t.Add(qint32(i + 1));
        q->RispostaCorretta = 1;
        // Letters map to 1-based slots ('A' is 1, 'C' is 3, 'E' is 5), while '-' becomes 0, which
        // the scoring counts as blank.
        q->RispostaData = date[i] == '-' ? 0 : date[i] - 'A' + 1;
        // Topics are attached only when a list is passed; it is read by the same index as date, so
        // it must be at least as long.
        if (!argomenti.isEmpty()) {
            auto a = std::make_shared<cArgomento>();
            a->Codice = argomenti[i];
            a->Descrizione = QStringLiteral("Argomento %1").arg(argomenti[i]);
            q->Argomento = a;
        }
    }
    return t;
}

// Counts the questions of each topic code, and a question with no topic is counted under 0. A
// topic with no question gets no entry, so expected maps list only non-zero counts.
std::map<int, int> PerArgomento(const cQuesiti& t) {
    std::map<int, int> m;
    for (const cQuesitoPtr& q : t)
        ++m[q->Argomento ? q->Argomento->Codice : 0];
    return m;
}

} // namespace

// Each test works inside one temporary folder that holds the bank, its statistics file, the
// settings file and the saved simulation; init empties it before every test.
class TestSimulazione : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString Banca() const { return m_dir.filePath(QStringLiteral("qrv27.bin")); }
    // The statistics file sits beside the bank with ".rec" appended; tests compare its bytes to
    // see when it is written.
    QString FileStatistiche() const { return m_dir.filePath(QStringLiteral("qrv27.bin.rec")); }

    // 10 questions of topic 1 (code 3 annulled), 6 of topic 2: a simulation of n of them is drawn.
    void Disegna(int n) {
        // Ten questions of topic 1; the one at index 2 gets difficulty 9, the value the draw must
        // skip (estrazioneProporzionale checks no drawn question has it), so the bank has 15 live
        // questions out of 16.
        QList<Domanda> d = prova::Argomento(1, 10);
        d[2].difficolta = 9;
        d.append(prova::Argomento(2, 6, 100));
        for (int i = 0; i < d.size(); ++i)
            d[i].corretta = 1 + i % 5;
        QVERIFY(prova::ScriviFile(Banca(), prova::TestoBanca(
                                               d, ModEdizione::NumeroArgomenti,
                                               [](int c) { return "Q" + QByteArray::number(c); },
                                               [](int c, int s) { return prova::TestoRisposta(c, s); })));
        // Global state is cleared first, then only the bank name, the official simulation order
        // and the count are set, so the draw reads nothing left by an earlier test.
        AzzeraStatoGlobale();
        NomeFileBancaEdizione = QStringLiteral("qrv27.bin");
        TestSettings.NomeFileBanca = QStringLiteral("qrv27.bin");
        TestSettings.Ordine = OrdineSimulazioneUfficiale;
        TestSettings.Numero = n;
        // The draw fills the global QuesitiTest from TestSettings; the tests after it read
        // positions from there with 1-based Item indices.
        EstraiQuesiti();
        QVERIFY(QuesitiTest);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Pointing the program folder and the settings file into the temporary folder keeps the
        // saved simulation, statistics, history and rules of the tests together in one place.
        platform::SetProgramFolder(m_dir.path());
        platform::Settings::test::SetFile(m_dir.filePath(QStringLiteral("impostazioni.ini")));
        // A fixed seed makes every draw and shuffle of the run repeat from one run to the next.
        platform::Random::SetSeed(18);
    }
    void init() {
        // Deleting every file directly in the folder removes any saved simulation, history or
        // stored rules, so each test starts with none of them.
        AzzeraStatoGlobale();
        for (const QString& f : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(f));
    }
    // Cleared again so the global questions do not outlive the files they were drawn from.
    void cleanup() { AzzeraStatoGlobale(); }

    void punteggio_data();
    void punteggio();
    void testoPunti_data();
    void testoPunti();
    void quote_data();
    void quote();
    void estrazioneProporzionale_data();
    void estrazioneProporzionale();
    void regoleNelleImpostazioni();
    void statoTestoAndataRitorno();
    void statoIllegibile_data();
    void statoIllegibile();
    void statisticheSoloAllaConsegna();
    void storicoAllaConsegna();
    void ripresaStessoTest();
    void tempoScaduto();
    void ripresaDopoKill();
};

void TestSimulazione::punteggio_data() {
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<double>("esatta");
    QTest::addColumn<double>("errata");
    QTest::addColumn<double>("nonData");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QList<int>>("conti"); // right, wrong, blank
    QTest::newRow("tutte esatte") << QByteArray("AAAA") << 1.0 << -0.25 << 0.0
                                  << QStringLiteral("Punteggio: 4 su 4") << QList<int>{4, 0, 0};
    QTest::newRow("tutte errate") << QByteArray("BCDE") << 1.0 << -0.25 << 0.0
                                  << QStringLiteral("Punteggio: -1 su 4") << QList<int>{0, 4, 0};
    QTest::newRow("tutte non date") << QByteArray("----") << 1.0 << -0.25 << 0.0
                                    << QStringLiteral("Punteggio: 0 su 4") << QList<int>{0, 0, 4};
    // "AAB-A" is three right, one wrong, one blank: 3 × 1 + 1 × (-0.25) + 0 = 2.75 out of 5 × 1,
    // written with a decimal comma.
    QTest::newRow("miste") << QByteArray("AAB-A") << 1.0 << -0.25 << 0.0
                           << QStringLiteral("Punteggio: 2,75 su 5") << QList<int>{3, 1, 1};
    // Own points: 2 - 0.5 + 0.1 = 1.6, and the maximum is 3 questions × 2 = 6.
    QTest::newRow("punti propri") << QByteArray("AB-") << 2.0 << -0.5 << 0.1
                                  << QStringLiteral("Punteggio: 1,6 su 6") << QList<int>{1, 1, 1};
    // 1 - 2/3 = 0.333…, written with two decimals as "0,33".
    QTest::newRow("terzi arrotondati") << QByteArray("ABB") << 1.0 << -1.0 / 3 << 0.0
                                       << QStringLiteral("Punteggio: 0,33 su 3") << QList<int>{1, 2, 0};
}

void TestSimulazione::punteggio() {
    QFETCH(QByteArray, date);
    QFETCH(double, esatta);
    QFETCH(double, errata);
    QFETCH(double, nonData);
    QFETCH(QString, testo);
    QFETCH(QList<int>, conti);
    cRegoleSimulazione r;
    r.PuntiEsatta = esatta;
    r.PuntiErrata = errata;
    r.PuntiNonData = nonData;
    // Calcola counts right, wrong and blank from the given and correct slots and weighs them by
    // the rules; TestoPunteggio writes the total against the maximum.
    const cEsitoSimulazione e = ModSimulazione::Calcola(Test(date), r);
    QCOMPARE(ModSimulazione::TestoPunteggio(e.Totale.Punti, e.Massimo), testo);
    QCOMPARE((QList<int>{e.Totale.Esatte, e.Totale.Errate, e.Totale.NonDate}), conti);
    QCOMPARE(e.Totale.Quesiti, date.size());
    // PuntiPersi is what the wrong answers cost over leaving them blank: wrong count × (blank
    // points - wrong points); for "miste" 1 × (0 - (-0.25)) = 0.25.
    QCOMPARE(e.PuntiPersi, conti[1] * (nonData - errata));
}

void TestSimulazione::testoPunti_data() {
    QTest::addColumn<double>("punti");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("conSegno");
    // Points are written with a decimal comma, at most two decimals and no trailing zeros; the
    // signed form adds "+" only above zero.
    QTest::newRow("intero") << 140.0 << "140"
                            << "+140";
    QTest::newRow("quarti") << 97.25 << "97,25"
                            << "+97,25";
    QTest::newRow("mezzo") << 0.5 << "0,5"
                           << "+0,5";
    QTest::newRow("negativo") << -0.25 << "-0,25"
                              << "-0,25";
    QTest::newRow("zero") << 0.0 << "0"
                          << "0";
    // -0.001 rounds to zero and is written "0" in both forms, with no minus sign.
    QTest::newRow("meno zero") << -0.001 << "0"
                               << "0";
    QTest::newRow("migliaia senza separatore") << 1234.5 << "1234,5"
                                               << "+1234,5";
    // A value just over 2.675 rounds up to "2,68".
    QTest::newRow("arrotondato") << 2.675000001 << "2,68"
                                 << "+2,68";
}

void TestSimulazione::testoPunti() {
    QFETCH(double, punti);
    QFETCH(QString, testo);
    QFETCH(QString, conSegno);
    QCOMPARE(ModSimulazione::TestoPunti(punti), testo);
    QCOMPARE(ModSimulazione::TestoPuntiConSegno(punti), conSegno);
}

void TestSimulazione::quote_data() {
    QTest::addColumn<QList<int>>("vivi");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QList<int>>("attese");
    // Quote splits numero among topics in proportion to their live questions, one share per entry
    // of the list.
    QTest::newRow("un argomento") << QList<int>{500} << 140 << QList<int>{140};
    // 40 × 100 / 400 = 10 and 40 × 300 / 400 = 30, with no remainder left.
    QTest::newRow("proporzionali esatte") << QList<int>{100, 300} << 40 << QList<int>{10, 30};
    // 10 * (6, 6, 6) / 18: the remainders tie, the first topic takes the one left.
    QTest::newRow("parita all'argomento prima") << QList<int>{6, 6, 6} << 10 << QList<int>{4, 3, 3};
    // 7 * (5, 3, 2) / 10 = 3.5, 2.1, 1.4: the largest remainder first.
    QTest::newRow("resto maggiore") << QList<int>{5, 3, 2} << 7 << QList<int>{4, 2, 1};
    // 5 × (6, 0, 4) / 10 = 3, 0, 2: a topic with no live question gets 0 and keeps its place in
    // the list.
    QTest::newRow("argomento senza quesiti vivi") << QList<int>{6, 0, 4} << 5 << QList<int>{3, 0, 2};
    // Only 5 live questions against 140 asked: each topic gives all it has.
    QTest::newRow("meno quesiti dei richiesti") << QList<int>{3, 2} << 140 << QList<int>{3, 2};
    // No topics give an empty list, not an error.
    QTest::newRow("banca vuota") << QList<int>{} << 140 << QList<int>{};
}

void TestSimulazione::quote() {
    QFETCH(QList<int>, vivi);
    QFETCH(int, numero);
    QFETCH(QList<int>, attese);
    QCOMPARE(ModSimulazione::Quote(vivi, numero), attese);
}

void TestSimulazione::estrazioneProporzionale_data() {
    QTest::addColumn<QList<int>>("perArgomento"); // questions of topics 1, 2, 3
    QTest::addColumn<QList<int>>("annullati");    // annulled of each topic
    QTest::addColumn<int>("numero");
    QTest::addColumn<QList<int>>("attesi"); // drawn of each topic
    // 20 questions with 2 annulled leave 18 live, so all 10 come from topic 1.
    QTest::newRow("un argomento") << QList<int>{20, 0, 0} << QList<int>{2, 0, 0} << 10
                                  << QList<int>{10, 0, 0};
    // 12 × (30, 10, 20) / 60 = 6, 2, 4.
    QTest::newRow("proporzione") << QList<int>{30, 10, 20} << QList<int>{0, 0, 0} << 12
                                 << QList<int>{6, 2, 4};
    // All 8 questions of topic 2 are annulled: live counts are 10, 0, 10, so 10 splits 5, 0, 5.
    QTest::newRow("argomento tutto annullato")
        << QList<int>{10, 8, 10} << QList<int>{0, 8, 0} << 10 << QList<int>{5, 0, 5};
    // Live counts 3, 3, 1 make 7, below 140: every live question is drawn.
    QTest::newRow("meno vivi dei richiesti")
        << QList<int>{4, 3, 2} << QList<int>{1, 0, 1} << 140 << QList<int>{3, 3, 1};
}

void TestSimulazione::estrazioneProporzionale() {
    QFETCH(QList<int>, perArgomento);
    QFETCH(QList<int>, annullati);
    QFETCH(int, numero);
    QFETCH(QList<int>, attesi);
    QList<Domanda> d;
    for (int a = 0; a < perArgomento.size(); ++a) {
        QList<Domanda> parte = prova::Argomento(a + 1, perArgomento[a], 100 * (a + 1));
        // The first annullati[a] questions of each topic get difficulty 9, which the draw must
        // skip.
        for (int i = 0; i < annullati[a]; ++i)
            parte[i].difficolta = 9;
        d.append(parte);
    }
    QVERIFY(prova::ScriviBanca(Banca(), d));
    // Cleared after the bank is written, then only the settings the draw reads are set.
    AzzeraStatoGlobale();
    TestSettings.NomeFileBanca = QStringLiteral("qrv27.bin");
    TestSettings.Ordine = OrdineSimulazioneUfficiale;
    TestSettings.Argomento = 2; // ignored: the simulation draws from every topic
    TestSettings.Numero = numero;
    EstraiQuesiti();
    QVERIFY(QuesitiTest);
    // Topics expected to give nothing are left out of the map, as PerArgomento creates no entry
    // for them.
    std::map<int, int> atteso;
    for (int a = 0; a < attesi.size(); ++a)
        if (attesi[a] > 0)
            atteso[a + 1] = attesi[a];
    QCOMPARE(PerArgomento(*QuesitiTest), atteso);
    QSet<int> codici;
    // Each drawn question must be live and appear once: the set of codes must have as many entries
    // as the draw.
    for (const cQuesitoPtr& q : *QuesitiTest) {
        QVERIFY2(q->Difficolta != 9, qPrintable(QStringLiteral("annulled question %1 drawn").arg(q->Codice)));
        codici.insert(q->Codice);
    }
    QCOMPARE(codici.size(), QuesitiTest->Count());
    // The topics are shuffled together, not laid one after the other.
    if (QuesitiTest->Count() >= 10 && atteso.size() > 1) {
        // Counts neighbouring positions whose topic differs; topics laid in k blocks give exactly
        // k - 1 changes, so more than that shows they are mixed.
        int cambi = 0;
        for (int i = 2; i <= QuesitiTest->Count(); ++i)
            cambi += QuesitiTest->Item(i)->Argomento != QuesitiTest->Item(i - 1)->Argomento;
        QVERIFY2(cambi > int(atteso.size()) - 1, "the topics come in blocks");
    }
}

void TestSimulazione::regoleNelleImpostazioni() {
    // The settings file was removed in init, so reading gives the default rules.
    QCOMPARE(cRegoleSimulazione::Leggi(), cRegoleSimulazione{});
    // Riga writes the rules on one line: count, minutes, and the points for right, wrong and blank
    // in the same number form as the score.
    QCOMPARE(cRegoleSimulazione{}.Riga(), QStringLiteral("140 quesiti, 210 minuti, +1 / -0,25 / 0"));
    // Rules in the order count, minutes, right, wrong and blank points, then the target, as the
    // fallback comparison below shows.
    cRegoleSimulazione r{60, 90, 1.5, -0.5, 0.25, 42.5};
    r.Scrivi();
    QCOMPARE(cRegoleSimulazione::Leggi(), r);
    // Points are stored as text with a dot, not the decimal comma used in Riga.
    QCOMPARE(platform::Settings::Leggi(QStringLiteral("SimulazionePuntiErrata"), QString()),
             QStringLiteral("-0.5"));
    // A value no simulation can have gives back its default, not a broken test.
    platform::Settings::Scrivi(QStringLiteral("SimulazioneNumero"), QStringLiteral("0"));
    platform::Settings::Scrivi(QStringLiteral("SimulazionePuntiEsatta"), QStringLiteral("inf"));
    platform::Settings::Scrivi(QStringLiteral("SimulazioneObiettivo"), QStringLiteral("molto"));
    // Each key falls back on its own: count 0 gives 140, an infinite right score gives 1, an
    // unreadable target gives none, while minutes, wrong and blank points keep the values written
    // before.
    QCOMPARE(cRegoleSimulazione::Leggi(), (cRegoleSimulazione{140, 90, 1, -0.5, 0.25, {}}));
}

void TestSimulazione::statoTestoAndataRitorno() {
    cStatoSimulazione s;
    s.Banca = QStringLiteral("qrv27.bin");
    // An instant with a one-hour offset from UTC, so the round trip must keep the offset and not
    // only the moment.
    s.Inizio = QDateTime(QDate(2026, 3, 1), QTime(9, 15, 2), Qt::OffsetFromUTC, 3600);
    s.Regole = {3, 20, 1, -0.25, 0, 2.5};
    s.SecondiRestanti = 1199;
    s.Posizione = 2;
    // Three entries that differ in almost every field, one with an empty text field, so both
    // states of each field pass through the text.
    s.Voci = {{7, QStringLiteral("a1,b2,c3,d4,e5"), 3, 0, true, true, 12},
              {9, QStringLiteral("1,2,3,4,5"), 1, 5, false, true, 0},
              {2, QString(), 2, 2, false, false, 1}};
    // DaTesto gives an empty value on unreadable text, so the result is checked before being
    // compared whole.
    const auto letto = cStatoSimulazione::DaTesto(s.Testo());
    QVERIFY(letto);
    QCOMPARE(*letto, s);
}

void TestSimulazione::statoIllegibile_data() {
    QTest::addColumn<QByteArray>("testo");
    // A minimal readable state: header line, bank, start, rules with an empty target, seconds
    // left, position, one question, and the closing line.
    const QByteArray buono = "pelmora simulazione 1\nbanca=qrv27.bin\ninizio=2026-03-01T09:15:02Z\n"
                             "regole=1;20;1;-0.25;0;\nrestanti=10\nposizione=1\nquesito=7;;3;0;0;1;0\nfine\n";
    // The base text itself must read, so each row below fails only by its one change.
    QVERIFY(cStatoSimulazione::DaTesto(buono));
    QTest::newRow("vuoto") << QByteArray();
    // Cutting the last five bytes drops the "fine\n" line.
    QTest::newRow("troncato") << buono.left(buono.size() - 5);
    QTest::newRow("altra intestazione") << QByteArray(buono).replace("simulazione 1", "sessione 1");
    // With one question, position 2 is past the end: positions run from 1 to the number of
    // entries.
    QTest::newRow("posizione oltre") << QByteArray(buono).replace("posizione=1", "posizione=2");
    // A given answer of 6 is outside the five slots.
    QTest::newRow("lettera fuori") << QByteArray(buono).replace("7;;3;0", "7;;3;6");
    // A correct slot of 0 is refused, though 0 is accepted as a given answer.
    QTest::newRow("corretta zero") << QByteArray(buono).replace("7;;3;", "7;;0;");
    QTest::newRow("nessun quesito") << QByteArray(buono).replace("quesito=7;;3;0;0;1;0\n", "");
    // A non-finite point value is refused here as in the settings.
    QTest::newRow("regole infinite") << QByteArray(buono).replace("1;-0.25", "inf;-0.25");
    QTest::newRow("tempo negativo") << QByteArray(buono).replace("restanti=10", "restanti=-1");
    // "zz" in the second field is refused, where "a1,b2,c3,d4,e5" and "1,2,3,4,5" are accepted.
    QTest::newRow("impronta non esadecimale") << QByteArray(buono).replace("7;;3", "7;zz;3");
    QTest::newRow("riga senza chiave") << QByteArray(buono).replace("posizione=1", "posizione");
}

void TestSimulazione::statoIllegibile() {
    QFETCH(QByteArray, testo);
    QVERIFY(!cStatoSimulazione::DaTesto(testo));
}

void TestSimulazione::statisticheSoloAllaConsegna() {
    // Six of the 15 live questions are drawn.
    Disegna(6);
    QCOMPARE(QuesitiTest->Count(), 6);
    const QByteArray prima = prova::LeggiFile(FileStatistiche());
    // The draw already wrote the statistics file, so its bytes can be compared after the answers.
    QVERIFY(!prima.isEmpty());
    cSimulazioneInCorso sim;
    // Rules of 6 questions and 10 minutes: right 1, wrong -0.25, blank 0.
    sim.Inizia(cRegoleSimulazione{6, 10, 1, -0.25, 0, {}});
    // Right, wrong changed to right, wrong, blank after an answer, flagged blank, unseen.
    const auto corretta = [](int pos) { return QuesitiTest->Item(pos)->RispostaCorretta; };
    // corretta % 5 + 1 always gives another slot in 1..5: 5 becomes 1, 2 becomes 3.
    const auto sbagliata = [&](int pos) { return corretta(pos) % 5 + 1; };
    // Scegli, Cancella and Segna act on the current position; Successivo moves one forward.
    QVERIFY(sim.Scegli(corretta(1)));
    QVERIFY(sim.Successivo());
    QVERIFY(sim.Scegli(sbagliata(2)));
    QVERIFY(sim.Scegli(corretta(2)));
    QVERIFY(sim.Successivo());
    QVERIFY(sim.Scegli(sbagliata(3)));
    QVERIFY(sim.Successivo());
    QVERIFY(sim.Scegli(corretta(4)));
    QVERIFY(sim.Cancella());
    QVERIFY(sim.Successivo());
    QVERIFY(sim.Segna());
    for (int i = 0; i < 3; ++i)
        sim.Tick();
    // Positions 1, 2 and 3 hold an answer; position 4's was cleared, 5 is only flagged, 6 never
    // seen.
    QCOMPARE(sim.Risposte(), 3);
    QCOMPARE(sim.Segnate(), 1);
    // Nothing reached the statistics while the answers could change.
    QCOMPARE(prova::LeggiFile(FileStatistiche()), prima);
    // The saved state is on disk while the simulation runs.
    QVERIFY(QFileInfo::exists(cSimulazioneInCorso::NomeFile()));

    // 2 right × 1 + 1 wrong × (-0.25) + 3 blank × 0 = 1.75.
    const cEsitoSimulazione e = sim.Consegna();
    QCOMPARE(e.Totale.Esatte, 2);
    QCOMPARE(e.Totale.Errate, 1);
    QCOMPARE(e.Totale.NonDate, 3);
    QCOMPARE(e.Totale.Punti, 1.75);
    // Handing in removes the saved state, so nothing is left to resume.
    QVERIFY(!QFileInfo::exists(cSimulazioneInCorso::NomeFile()));
    const QList<int> esito{1, 1, 2, 0, 0, 0}; // wrong-answer list: only position 3
    for (int pos = 1; pos <= 6; ++pos) {
        // Every drawn question counts as seen once, the unseen sixth too; only positions 1 and 2
        // count right and only 3 wrong, whatever was chosen before the last answer.
        const cRecordSpec r = cTestInCorso::LeggiRecord(QuesitiTest->Item(pos)->Codice);
        QCOMPARE(r.nVisualizzate, 1);
        QCOMPARE(r.nEsatte, pos <= 2 ? 1 : 0);
        QCOMPARE(r.nSbagliate, pos == 3 ? 1 : 0);
        QCOMPARE(r.bnUltimoEsito, pos == 3 ? 2 : 0);
    }
    // A second hand-in writes nothing more.
    sim.Consegna();
    // Position 1 still counts one view after the second call.
    QCOMPARE(cTestInCorso::LeggiRecord(QuesitiTest->Item(1)->Codice).nVisualizzate, 1);
}

void TestSimulazione::storicoAllaConsegna() {
    // Four questions; only the second gets an answer, a wrong one.
    Disegna(4);
    cSimulazioneInCorso sim;
    sim.Inizia(cRegoleSimulazione{4, 10, 1, -0.25, 0, {}});
    const int corretta = QuesitiTest->Item(2)->RispostaCorretta;
    QVERIFY(sim.Successivo());
    QVERIFY(sim.Scegli(corretta % 5 + 1));
    // One second passes on position 2.
    sim.Tick();
    sim.Consegna();
    // Handing in writes a test to the history and keeps its id.
    QVERIFY(sim.IdStorico() > 0);

    cStorico s;
    // The history is opened for reading at the path ModStoricoTest gives for it.
    QVERIFY2(s.Apri(ModStoricoTest::NomeFileStorico(), cStorico::Modo::Lettura), qPrintable(s.Errore()));
    const QList<cProvaStorico> prove = s.Prove();
    QCOMPARE(prove.size(), 1);
    QCOMPARE(prove[0].Ordine, OrdineSimulazioneUfficiale);
    QCOMPARE(prove[0].Numero, 4);
    QCOMPARE(prove[0].MinutiLimite, 10);
    QVERIFY(prove[0].Fine.isValid());
    const QList<cRispostaStorico> r = s.Risposte(prove[0].Id);
    QCOMPARE(r.size(), 4);
    QList<int> date;
    // Answers come in test order; blanks are stored too, with 0.
    for (const cRispostaStorico& x : r)
        date << x.Data;
    QCOMPARE(date, (QList<int>{0, corretta % 5 + 1, 0, 0}));
    // The single tick is charged to position 2, where it was spent.
    QCOMPARE(r[1].Secondi, 1.0);
    QVERIFY(!r[0].Esatta());
    const QList<cPunteggioStorico> p = s.Punteggi();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].IdProva, prove[0].Id);
    // One wrong answer and three blanks: 1 × (-0.25) = -0.25 out of 4 × 1.
    QCOMPARE(p[0].Punteggio, -0.25);
    QCOMPARE(p[0].Massimo, 4.0);
    QCOMPARE((QList<int>{p[0].Esatte, p[0].Errate, p[0].NonDate}), (QList<int>{0, 1, 3}));
    // The wrong-answer points of the rules are stored with the score.
    QCOMPARE(p[0].PuntiErrata, -0.25);
}

void TestSimulazione::ripresaStessoTest() {
    // Five questions: answer 4 on position 1, jump to 4, flag it and answer 2 there, let 5 seconds
    // pass, then move to 3.
    Disegna(5);
    cSimulazioneInCorso sim;
    sim.Inizia(cRegoleSimulazione{5, 10, 1, -0.25, 0, {}});
    QVERIFY(sim.Scegli(4));
    QVERIFY(sim.Vai(4));
    QVERIFY(sim.Segna());
    QVERIFY(sim.Scegli(2));
    for (int i = 0; i < 5; ++i)
        sim.Tick();
    QVERIFY(sim.Vai(3));
    // What each position showed: code, correct slot, answer texts in order.
    QList<QByteArray> mostrato;
    for (const cQuesitoPtr& q : *QuesitiTest) {
        QByteArray r = QByteArray::number(q->Codice) + "|" + QByteArray::number(q->RispostaCorretta);
        for (int s = 1; s <= 5; ++s)
            r += "|" + q->Risposta(s);
        mostrato << r;
    }
    // Stato is the state that goes to disk, as the comparison with Sospesa shows.
    const cStatoSimulazione salvato = sim.Stato();

    // Clearing global state stands for a new start of the program; the bank name is set again
    // before the saved state is read.
    AzzeraStatoGlobale();
    NomeFileBancaEdizione = QStringLiteral("qrv27.bin");
    const auto sospesa = cSimulazioneInCorso::Sospesa();
    QVERIFY(sospesa);
    QCOMPARE(*sospesa, salvato);
    cSimulazioneInCorso ripresa;
    // Riprendi refills the global questions from the saved state.
    QVERIFY(ripresa.Riprendi(*sospesa));
    QCOMPARE(ripresa.Stato(), salvato);
    QList<QByteArray> ora;
    for (const cQuesitoPtr& q : *QuesitiTest) {
        QByteArray r = QByteArray::number(q->Codice) + "|" + QByteArray::number(q->RispostaCorretta);
        for (int s = 1; s <= 5; ++s)
            r += "|" + q->Risposta(s);
        ora << r;
    }
    QCOMPARE(ora, mostrato);
    QCOMPARE(QuesitiTest->Item(1)->RispostaData, 4);
    QCOMPARE(QuesitiTest->Item(4)->RispostaData, 2);
    // 10 minutes = 600 s, less 5 ticks = 595 s = 9 min 55 s.
    QCOMPARE(ripresa.TestoTempo(), QStringLiteral("00:09:55"));
    QCOMPARE(ripresa.Stato().Posizione, 3);
}

void TestSimulazione::tempoScaduto() {
    Disegna(2);
    cSimulazioneInCorso sim;
    // One minute: 60 seconds to spend.
    sim.Inizia(cRegoleSimulazione{2, 1, 1, -0.25, 0, {}});
    QCOMPARE(sim.TestoTempo(), QStringLiteral("00:01:00"));
    // Ticks 1 to 59 leave 59 down to 1 seconds and report no expiry.
    for (int i = 0; i < 59; ++i)
        QVERIFY(!sim.Tick());
    QCOMPARE(sim.TestoTempo(), QStringLiteral("00:00:01"));
    // The 60th tick reaches zero and reports it, once.
    QVERIFY(sim.Tick());
    QVERIFY(sim.TempoScaduto());
    QVERIFY(!sim.Tick()); // no second below zero
    QCOMPARE(sim.TestoTempo(), QStringLiteral("00:00:00"));
    // The time that ran out is on disk too.
    QCOMPARE(cSimulazioneInCorso::Sospesa()->SecondiRestanti, 0);
}

void TestSimulazione::ripresaDopoKill() {
    Disegna(16); // every live question of the bank
    // Sixteen asked, but one of the 16 is annulled, so 15 are drawn.
    QCOMPARE(QuesitiTest->Count(), 15);
    // The codes are read in drawn order before the global state is cleared.
    const QList<QByteArray> codici = [] {
        QList<QByteArray> c;
        for (const cQuesitoPtr& q : *QuesitiTest)
            c << QByteArray::number(q->Codice);
        return c;
    }();
    cSimulazioneInCorso sim;
    // Starting writes the saved state the child will take.
    sim.Inizia(cRegoleSimulazione{15, 30, 1, -0.25, 0, {}});
    // Cleared so nothing but the file on disk carries the simulation to the child and back.
    AzzeraStatoGlobale();

    // The child takes the saved simulation, answers the first questions and is killed at once.
    QProcess figlio;
    // The child's errors go straight to this process's error output; its standard output is read
    // here.
    figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // FIGLIO_SIMULAZIONE is a string macro naming the child program; it is given the temporary
    // folder.
    figlio.start(QStringLiteral(FIGLIO_SIMULAZIONE), {m_dir.path()});
    QVERIFY2(figlio.waitForStarted(), qPrintable(figlio.errorString()));
    QByteArray uscita;
    // Output is gathered until the child prints "RISPOSTE" on a line of its own or stops running,
    // waiting up to 30 seconds for each read.
    while (!uscita.contains("RISPOSTE\n") && figlio.state() == QProcess::Running)
        if (figlio.waitForReadyRead(30000))
            uscita += figlio.readAllStandardOutput();
    // On failure the message shows what the child printed.
    QVERIFY2(uscita.contains("RISPOSTE\n"), uscita.constData());
    figlio.kill(); // SIGKILL: no handler runs
    QVERIFY(figlio.waitForFinished());

    // Set again before reading what the killed child left.
    NomeFileBancaEdizione = QStringLiteral("qrv27.bin");
    const auto sospesa = cSimulazioneInCorso::Sospesa();
    QVERIFY(sospesa);
    QList<QByteArray> ripresi;
    for (const cVoceSimulazione& v : sospesa->Voci)
        ripresi << QByteArray::number(v.Codice);
    // The same questions in the same order as the parent drew.
    QCOMPARE(ripresi, codici);
    // The child chose C, D, E on the first three, flagged the third, then chose A on the fourth.
    QCOMPARE(sospesa->Voci[0].Data, 3);
    QCOMPARE(sospesa->Voci[1].Data, 4);
    QCOMPARE(sospesa->Voci[2].Data, 5);
    QVERIFY(sospesa->Voci[2].Segnata);
    QCOMPARE(sospesa->Voci[3].Data, 1);
    QCOMPARE(sospesa->Voci[4].Data, 0);
    // The position where the child stopped, on the fourth question.
    QCOMPARE(sospesa->Posizione, 4);
    cSimulazioneInCorso ripresa;
    QVERIFY(ripresa.Riprendi(*sospesa));
    // Four positions hold an answer once resumed.
    QCOMPARE(ripresa.Risposte(), 4);
    // Item is 1-based: position 2, where the child chose D.
    QCOMPARE(QuesitiTest->Item(2)->RispostaData, 4);
}

// Builds a main with a console-only Qt application that runs every private slot in order.
QTEST_GUILESS_MAIN(TestSimulazione)
#include "tst_simulazione.moc"
