// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a test from a bank in the program folder: the six orders, the exam simulation, the cut,
// the statistics store and the bad inputs.
#include "BancaProva.h"
#include "Statistica.h"

#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/cErrore.h"
#include "trainer/logic/ModEstrazione.h"
#include "trainer/logic/ModGlobal.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using prova::Domanda;
using prova::Statistica;

namespace {

QList<int> Codici(const cQuesiti& q) {
    QList<int> c;
    for (const cQuesitoPtr& x : q)
        c.append(x->Codice);
    return c;
}

// A bank with three topics, the common one among them, annulled questions and every answer slot
// used: each text names its question and slot, and a version number tells banks apart.
QByteArray BancaTesti(int versione, int spostaCorretta = 0) {
    QList<Domanda> d = prova::Argomento(3, 30);
    d.append(prova::Argomento(ModEdizione::IdArgomentoComune, 45));
    d.append(prova::Argomento(5, 25));
    for (int i = 0; i < d.size(); i += 7)
        d[i].difficolta = 9;
    for (Domanda& x : d)
        x.corretta = 1 + (x.corretta - 1 + spostaCorretta) % 5;
    const QByteArray v = "V" + QByteArray::number(versione);
    return prova::TestoBanca(
        d, ModEdizione::NumeroArgomenti, [&](int c) { return v + "Q" + QByteArray::number(c); },
        [&](int c, int s) { return v + prova::TestoRisposta(c, s); });
}

// What a test shows of a question: its code, its texts in their slots, the correct slot.
QList<QByteArray> Mostrato(const cQuesiti& test) {
    QList<QByteArray> m;
    for (const cQuesitoPtr& q : test) {
        QByteArray r = QByteArray::number(q->Codice) + "|" + q->Descrizione + "|" +
                       QByteArray::number(q->RispostaCorretta);
        for (int s = 1; s <= 5; ++s)
            r += "|" + q->Risposta(s);
        m.append(r);
    }
    return m;
}

QList<int> CodiciTest() {
    return QuesitiTest ? Codici(*QuesitiTest) : QList<int>{};
}

QList<int> Ordinati(QList<int> c) {
    std::sort(c.begin(), c.end());
    return c;
}

// The bank of the order tests: topic 1 holds codes 1..7, topic 2 codes 8..9.
// Code 7 is annulled and marked wrong; views are all different.
QList<Domanda> BancaOrdini() {
    QList<Domanda> d;
    for (int i = 1; i <= 6; ++i)
        d.append(Domanda{1, 10 * i, 1, 1});
    d.append(Domanda{1, 70, 9, 1});
    d.append(Domanda{2, 1, 1, 1});
    d.append(Domanda{2, 2, 1, 1});
    return d;
}

// The skipped counts, which no order looks at, are set so that an order that read them in place
// of the views or the wrong answers would put the questions otherwise.
QList<Statistica> StatisticheOrdini() {
    //        views, skipped, right, wrong, mark
    return {{5, 0, 1, 3, 2},  // 1: marked, 3 wrong
            {0, 6, 0, 1, 2},  // 2: marked, 1 wrong
            {2, 1, 0, 3, 2},  // 3: marked, 3 wrong, fewer views than 1
            {4, 9, 0, 5, 1},  // 4: mark removed
            {3, 2, 3, 0, 0},  // 5
            {1, 8, 1, 0, 0},  // 6
            {0, 3, 0, 9, 2},  // 7: annulled
            {0, 4, 0, 2, 2},  // 8: other topic
            {0, 7, 0, 0, 0}}; // 9
}

} // namespace

class TestEstrazione : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_banca;
    QString m_statistiche;

    void Impostazioni(int argomento, int ordine, int numero = 0, int idIniziale = 1) {
        TestSettings.NomeFileBanca = QStringLiteral("qrv27.bin");
        TestSettings.Argomento = argomento;
        TestSettings.Ordine = ordine;
        TestSettings.Numero = numero;
        TestSettings.IDIniziale = idIniziale;
        TestSettings.DontMixAnswers = true;
        TestSettings.RecordErrors = true;
    }

    // Draws and checks what every extraction must leave behind.
    void Estrai() {
        EstraiQuesiti();
        QVERIFY(Documento);
        QVERIFY(Statistiche);
        QVERIFY(QuesitiTest);
        for (const cQuesitoPtr& q : *QuesitiTest) {
            QCOMPARE(q->RispostaData, 0);
            QVERIFY2(q == Documento->Quesiti().ItemByCodice(q->Codice),
                     "test question is not the bank's record");
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        platform::SetProgramFolder(m_dir.path());
        platform::Settings::test::SetFile(m_dir.filePath("impostazioni.ini"));
        platform::Random::SetSeed(77);
        m_banca = m_dir.filePath("qrv27.bin");
        m_statistiche = m_dir.filePath("qrv27.bin.rec");
    }
    void cleanupTestCase() { platform::Random::ClearSeed(); }
    void init() {
        AzzeraStatoGlobale();
        QFile::remove(m_banca);
        QFile::remove(m_statistiche);
        QDir(m_statistiche).removeRecursively();
    }
    void cleanup() { AzzeraStatoGlobale(); }

    void ordiniConStatistiche_data();
    void ordiniConStatistiche();
    void soloErrateSenzaSegnateVuoto();
    void menoPropostiSenzaStatisticheCasuale();
    void casualeUniformeSenzaAnnullati();
    void gazzetta_data();
    void gazzetta();
    void taglio_data();
    void taglio();
    void ordineFuoriElencoOrdineBanca_data();
    void ordineFuoriElencoOrdineBanca();
    void simulazione_data();
    void simulazione();
    void simulazioneMescolata();
    void simulazioneComposta2Volte();
    void risposteMescolateSeguonoLaCorretta();
    void risposteNonMescolate();
    void rispostaVistaDalDocumento();
    void argomentoFuoriBanca_data();
    void argomentoFuoriBanca();
    void bancaVuotaOMancante_data();
    void bancaVuotaOMancante();
    void statisticheCreateENonToccate();
    void statisticheChiuse_data();
    void statisticheChiuse();
    void testoSoloDeiPresi_data();
    void testoSoloDeiPresi();
    void bancaCambiataTraLeLetture_data();
    void bancaCambiataTraLeLetture();
};

void TestEstrazione::ordiniConStatistiche_data() {
    QTest::addColumn<int>("ordine");
    QTest::addColumn<QList<int>>("attesi");
    // Marked first (more wrong first, then fewer views), then the rest by fewer views.
    QTest::newRow("prima le risposte errate") << 1 << QList<int>{3, 1, 2, 6, 5, 4};
    QTest::newRow("prima i quesiti meno proposti") << 2 << QList<int>{2, 6, 3, 5, 4, 1};
    QTest::newRow("solo le risposte errate") << 4 << QList<int>{3, 1, 2};
}

void TestEstrazione::ordiniConStatistiche() {
    QFETCH(int, ordine);
    QFETCH(QList<int>, attesi);
    QVERIFY(prova::ScriviBanca(m_banca, BancaOrdini()));
    QVERIFY(prova::ScriviFile(m_statistiche, prova::RecordStatistiche(StatisticheOrdini())));
    Impostazioni(1, ordine);
    Estrai();
    QCOMPARE(CodiciTest(), attesi);
}

void TestEstrazione::soloErrateSenzaSegnateVuoto() {
    QVERIFY(prova::ScriviBanca(m_banca, prova::Argomento(1, 10)));
    // Marks removed or never set; one question of another topic is marked.
    QList<Statistica> s(10, Statistica{3, 0, 1, 2, 1});
    QVERIFY(prova::ScriviFile(m_statistiche, prova::RecordStatistiche(s)));
    Impostazioni(1, 4);
    Estrai();
    QCOMPARE(QuesitiTest->Count(), 0);
    // Without any statistics file the store is created empty: still nothing marked.
    QFile::remove(m_statistiche);
    Estrai();
    QCOMPARE(QuesitiTest->Count(), 0);
}

void TestEstrazione::menoPropostiSenzaStatisticheCasuale() {
    QVERIFY(prova::ScriviBanca(m_banca, prova::Argomento(1, 5)));
    Impostazioni(1, 2);
    QList<int> primi(5, 0);
    for (int i = 0; i < 1000; ++i) {
        Estrai();
        QCOMPARE(Ordinati(CodiciTest()), (QList<int>{1, 2, 3, 4, 5}));
        ++primi[QuesitiTest->Item(1)->Codice - 1];
    }
    const double chi = prova::ChiQuadroUniforme(primi);
    QVERIFY2(chi < 25, qPrintable(QStringLiteral("first positions not uniform: chi-square %1").arg(chi)));
}

void TestEstrazione::casualeUniformeSenzaAnnullati() {
    QList<Domanda> d = prova::Argomento(1, 8);
    d[2].difficolta = 9;
    d[6].difficolta = 9;
    d.append(prova::Argomento(2, 3));
    QVERIFY(prova::ScriviBanca(m_banca, d));
    Impostazioni(1, 0);
    const QList<int> validi{1, 2, 4, 5, 6, 8};
    QList<int> primi(validi.size(), 0);
    for (int i = 0; i < 1200; ++i) {
        Estrai();
        QCOMPARE(Ordinati(CodiciTest()), validi);
        ++primi[validi.indexOf(QuesitiTest->Item(1)->Codice)];
    }
    // 5 degrees of freedom; a fixed order would give 6000.
    const double chi = prova::ChiQuadroUniforme(primi);
    QVERIFY2(chi < 30, qPrintable(QStringLiteral("first positions not uniform: chi-square %1").arg(chi)));
}

void TestEstrazione::gazzetta_data() {
    QTest::addColumn<int>("argomento");
    QTest::addColumn<int>("idIniziale");
    QTest::addColumn<QList<int>>("attesi");
    // Topic 1, bank order: gazette 60, 10, 50 (annulled), 49, 80, 50; topic 2: 55, 5.
    QTest::newRow("dal primo") << 1 << 1 << QList<int>{1, 2, 4, 5, 6};
    QTest::newRow("dal 50") << 1 << 50 << QList<int>{1, 5, 6};
    QTest::newRow("dal 50, altro argomento") << 2 << 50 << QList<int>{7};
    QTest::newRow("senza argomento il numero non conta") << 0 << 50 << QList<int>{1, 2, 4, 5, 6, 7, 8};
}

void TestEstrazione::gazzetta() {
    QFETCH(int, argomento);
    QFETCH(int, idIniziale);
    QFETCH(QList<int>, attesi);
    QVERIFY(prova::ScriviBanca(m_banca, {{1, 60, 1, 1},
                                         {1, 10, 2, 1},
                                         {1, 50, 9, 1},
                                         {1, 49, 0, 1},
                                         {1, 80, 3, 1},
                                         {1, 50, 1, 1},
                                         {2, 55, 1, 1},
                                         {2, 5, 1, 1}}));
    Impostazioni(argomento, 3, 0, idIniziale);
    Estrai();
    QCOMPARE(CodiciTest(), attesi);
}

void TestEstrazione::taglio_data() {
    QTest::addColumn<int>("ordine");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("attesi");
    // Topic 1 holds 14 questions, 2 of them annulled: 12 usable.
    QTest::newRow("casuale, 30 su 12") << 0 << 30 << 12;
    QTest::newRow("casuale, tutti") << 0 << 0 << 12;
    QTest::newRow("casuale, 5") << 0 << 5 << 5;
    QTest::newRow("gazzetta, 7") << 3 << 7 << 7;
    QTest::newRow("meno proposti, 30") << 2 << 30 << 12;
    QTest::newRow("ordine fuori elenco, 30") << 9 << 30 << 14;
}

void TestEstrazione::taglio() {
    QFETCH(int, ordine);
    QFETCH(int, numero);
    QFETCH(int, attesi);
    QList<Domanda> d = prova::Argomento(1, 14);
    d[0].difficolta = 9;
    d[9].difficolta = 9;
    d.append(prova::Argomento(2, 20));
    QVERIFY(prova::ScriviBanca(m_banca, d));
    Impostazioni(1, ordine, numero);
    Estrai();
    QCOMPARE(QuesitiTest->Count(), attesi);
    if (ordine == 3)
        // The gazette order cut keeps the first ones in bank order.
        QCOMPARE(CodiciTest(), (QList<int>{2, 3, 4, 5, 6, 7, 8}));
}

void TestEstrazione::ordineFuoriElencoOrdineBanca_data() {
    QTest::addColumn<int>("ordine");
    QTest::newRow("9") << 9;
    QTest::newRow("-1") << -1;
    QTest::newRow("8") << 8;
}

void TestEstrazione::ordineFuoriElencoOrdineBanca() {
    QFETCH(int, ordine);
    QVERIFY(prova::ScriviBanca(m_banca, BancaOrdini()));
    Impostazioni(1, ordine);
    Estrai();
    QCOMPARE(CodiciTest(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

void TestEstrazione::simulazione_data() {
    QTest::addColumn<int>("domandeScelto");
    QTest::addColumn<int>("annullateScelto");
    QTest::addColumn<int>("attesiComune");
    QTest::addColumn<int>("attesiScelto");
    QTest::newRow("argomento di 25") << 25 << 0 << 40 << 20;
    QTest::newRow("argomento di 8") << 8 << 0 << 40 << 8;
    // A set may take annulled questions; the final mix drops them.
    QTest::newRow("argomento di 8 con 2 annullate") << 8 << 2 << 40 << 6;
}

void TestEstrazione::simulazione() {
    QFETCH(int, domandeScelto);
    QFETCH(int, annullateScelto);
    QFETCH(int, attesiComune);
    QFETCH(int, attesiScelto);
    QList<Domanda> d = prova::Argomento(3, 30);
    d.append(prova::Argomento(ModEdizione::IdArgomentoComune, 45));
    QList<Domanda> scelto = prova::Argomento(5, domandeScelto);
    for (int i = 0; i < annullateScelto; ++i)
        scelto[i].difficolta = 9;
    d.append(scelto);
    QVERIFY(prova::ScriviBanca(m_banca, d));
    Impostazioni(5, 5);
    ComponiSimulazione();
    Estrai();
    int comune = 0, delScelto = 0;
    for (const cQuesitoPtr& q : *QuesitiTest) {
        QVERIFY(q->Argomento);
        comune += q->Argomento->Codice == ModEdizione::IdArgomentoComune;
        delScelto += q->Argomento->Codice == 5;
        QVERIFY(q->Difficolta != 9);
    }
    QCOMPARE(comune, attesiComune);
    QCOMPARE(delScelto, attesiScelto);
    QCOMPARE(QuesitiTest->Count(), attesiComune + attesiScelto);
    QCOMPARE(ElencoSetEsame.size(), 2);
}

void TestEstrazione::simulazioneMescolata() {
    QList<Domanda> d = prova::Argomento(ModEdizione::IdArgomentoComune, 40);
    d.append(prova::Argomento(2, 20));
    QVERIFY(prova::ScriviBanca(m_banca, d));
    Impostazioni(2, 5);
    ComponiSimulazione();
    // Where the chosen topic's questions stand: mixed with the common ones, so on average in the
    // middle of the test, and not always in one block at either end.
    QList<int> primaPosizione(3, 0); // first question of the chosen topic in the 1st, 2nd, 3rd third
    for (int i = 0; i < 300; ++i) {
        Estrai();
        QCOMPARE(QuesitiTest->Count(), 60);
        int primo = 0;
        while (QuesitiTest->Item(primo + 1)->Argomento->Codice != 2)
            ++primo;
        ++primaPosizione[qMin(primo / 20, 2)];
        QVERIFY2(primo < 40, "the chosen topic's questions stand in one block after the common ones");
    }
    // With 20 of 60 mixed, the first one lies almost always in the first third.
    QVERIFY2(primaPosizione[0] > 250, qPrintable(QStringLiteral("first of the chosen topic in the first "
                                                                "third only %1 times out of 300")
                                                     .arg(primaPosizione[0])));
    // Each set draws at random: the common topic's 40 of 40 are all there, in changing order.
    QSet<int> primi;
    for (int i = 0; i < 20; ++i) {
        Estrai();
        primi.insert(QuesitiTest->Item(1)->Codice);
    }
    QVERIFY2(primi.size() > 5, "the mixed test starts with the same few questions");
}

void TestEstrazione::simulazioneComposta2Volte() {
    QList<Domanda> d = prova::Argomento(ModEdizione::IdArgomentoComune, 45);
    d.append(prova::Argomento(7, 25));
    QVERIFY(prova::ScriviBanca(m_banca, d));
    Impostazioni(7, 5);
    AzzeraSimulazione();
    ComponiSimulazione();
    ComponiSimulazione();
    QCOMPARE(ElencoSetEsame.size(), 2);
    QCOMPARE(ElencoSetEsame[0].IDArgomento, ModEdizione::IdArgomentoComune);
    QCOMPARE(ElencoSetEsame[0].NumeroDomande, 40);
    QCOMPARE(ElencoSetEsame[1].IDArgomento, 7);
    QCOMPARE(ElencoSetEsame[1].NumeroDomande, 20);
    Estrai();
    QCOMPARE(QuesitiTest->Count(), 60);
    // The draw reads the sets and leaves them as they were.
    QCOMPARE(ElencoSetEsame.size(), 2);
    AzzeraSimulazione();
    QCOMPARE(ElencoSetEsame.size(), 0);
    Estrai();
    QCOMPARE(QuesitiTest->Count(), 0);
}

void TestEstrazione::risposteMescolateSeguonoLaCorretta() {
    QVERIFY(prova::ScriviBanca(m_banca, prova::Argomento(1, 40)));
    Impostazioni(0, 9);
    TestSettings.DontMixAnswers = false;
    Estrai();
    // Every question of the bank is mixed, and the correct letter follows its text.
    int spostate = 0;
    for (const cQuesitoPtr& q : Documento->Quesiti()) {
        const int originale = 1 + (q->Codice - 1) % 4;
        QCOMPARE(q->Risposta(q->RispostaCorretta), prova::TestoRisposta(q->Codice, originale));
        spostate += q->RispostaCorretta != originale;
        QVERIFY(q->Risposta(5).isEmpty());
    }
    QVERIFY2(spostate > 10, qPrintable(QStringLiteral("only %1 of 40 correct answers moved").arg(spostate)));
}

void TestEstrazione::risposteNonMescolate() {
    QVERIFY(prova::ScriviBanca(m_banca, prova::Argomento(1, 40)));
    Impostazioni(0, 0);
    Estrai();
    for (const cQuesitoPtr& q : Documento->Quesiti()) {
        QCOMPARE(q->RispostaCorretta, 1 + (q->Codice - 1) % 4);
        for (int s = 1; s <= 4; ++s)
            QCOMPARE(q->Risposta(s), prova::TestoRisposta(q->Codice, s));
    }
}

void TestEstrazione::rispostaVistaDalDocumento() {
    QVERIFY(prova::ScriviBanca(m_banca, prova::Argomento(1, 10)));
    Impostazioni(1, 0);
    Estrai();
    const cQuesitoPtr q = QuesitiTest->Item(3);
    q->RispostaData = 2;
    QCOMPARE(Documento->Quesiti().ItemByCodice(q->Codice)->RispostaData, 2);
    // A new extraction starts with no given answer.
    Estrai();
    QCOMPARE(QuesitiTest->RisposteDate(), QByteArray(10, '0'));
}

void TestEstrazione::argomentoFuoriBanca_data() {
    QTest::addColumn<int>("argomento");
    QTest::addColumn<int>("ordine");
    QTest::newRow("25, casuale") << 25 << 0;
    QTest::newRow("25, gazzetta") << 25 << 3;
    QTest::newRow("1000, fuori elenco") << 1000 << 9;
}

void TestEstrazione::argomentoFuoriBanca() {
    QFETCH(int, argomento);
    QFETCH(int, ordine);
    QVERIFY(prova::ScriviBanca(m_banca, prova::Argomento(1, 10)));
    Impostazioni(argomento, ordine);
    try {
        EstraiQuesiti();
        QFAIL("a topic beyond the bank's topics did not fail");
    } catch (const cErrore& e) {
        QCOMPARE(e.Numero(), Err::SubscriptOutOfRange);
    }
}

void TestEstrazione::bancaVuotaOMancante_data() {
    QTest::addColumn<bool>("esiste");
    QTest::addColumn<int>("ordine");
    for (int ordine : {0, 1, 2, 3, 4, 5, 7}) {
        QTest::addRow("mancante, ordine %d", ordine) << false << ordine;
        QTest::addRow("vuota, ordine %d", ordine) << true << ordine;
    }
}

void TestEstrazione::bancaVuotaOMancante() {
    QFETCH(bool, esiste);
    QFETCH(int, ordine);
    if (esiste)
        QVERIFY(prova::ScriviFile(m_banca, QByteArray()));
    Impostazioni(0, ordine);
    ComponiSimulazione();
    Estrai();
    QCOMPARE(QuesitiTest->Count(), 0);
    QCOMPARE(Documento->Quesiti().Count(), 0);
}

void TestEstrazione::statisticheCreateENonToccate() {
    QVERIFY(prova::ScriviBanca(m_banca, BancaOrdini()));
    Impostazioni(0, 1);
    Estrai();
    QVERIFY(Statistiche->Initialized());
    QCOMPARE(prova::LeggiFile(m_statistiche), QByteArray(9 * 20, '\0'));
    // An existing file is read, never rewritten, whatever the order.
    const QByteArray prima = prova::RecordStatistiche(StatisticheOrdini());
    Statistiche.reset();
    QVERIFY(prova::ScriviFile(m_statistiche, prima));
    for (int ordine : {0, 1, 2, 3, 4, 7}) {
        Impostazioni(1, ordine);
        Estrai();
    }
    Statistiche.reset();
    QCOMPARE(prova::LeggiFile(m_statistiche), prima);
}

void TestEstrazione::statisticheChiuse_data() {
    QTest::addColumn<int>("ordine");
    QTest::addColumn<int>("attesi");
    QTest::newRow("casuale") << 0 << 6;
    QTest::newRow("prima le risposte errate") << 1 << 6;
    QTest::newRow("prima i quesiti meno proposti") << 2 << 6;
    QTest::newRow("gazzetta") << 3 << 6;
    QTest::newRow("solo le risposte errate") << 4 << 0;
    QTest::newRow("fuori elenco") << 9 << 7;
}

void TestEstrazione::statisticheChiuse() {
    QFETCH(int, ordine);
    QFETCH(int, attesi);
    QVERIFY(prova::ScriviBanca(m_banca, BancaOrdini()));
    // A folder where the statistics file should be: it can be neither created nor opened, even
    // for a user who may write everywhere.
    QVERIFY(QDir().mkpath(m_statistiche));
    Impostazioni(1, ordine);
    Estrai();
    QVERIFY(!Statistiche->Initialized());
    QCOMPARE(QuesitiTest->Count(), attesi);
    QVERIFY(QFileInfo(m_statistiche).isDir());
}

// A test of some questions reads the texts of those questions only, in a second reading: it must
// show exactly what a test of the whole ordering shows in its first places, the same seed given.
void TestEstrazione::testoSoloDeiPresi_data() {
    QTest::addColumn<int>("ordine");
    QTest::addColumn<int>("argomento");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("mescola");
    QTest::newRow("casuale") << 0 << 0 << 12 << true;
    QTest::newRow("prima le errate, un argomento") << 1 << 3 << 8 << true;
    QTest::newRow("meno proposti") << 2 << 0 << 20 << true;
    QTest::newRow("gazzetta, un argomento") << 3 << 5 << 6 << true;
    QTest::newRow("solo errate") << 4 << 0 << 5 << true;
    QTest::newRow("simulazione") << 5 << 3 << 9 << true;
    QTest::newRow("casuale, risposte non mescolate") << 0 << 0 << 12 << false;
    QTest::newRow("più quesiti della banca") << 0 << 0 << 1000 << true;
}

void TestEstrazione::testoSoloDeiPresi() {
    QFETCH(int, ordine);
    QFETCH(int, argomento);
    QFETCH(int, numero);
    QFETCH(bool, mescola);
    QVERIFY(prova::ScriviFile(m_banca, BancaTesti(1)));
    QList<Statistica> s(100, Statistica{});
    for (int i = 0; i < s.size(); i += 3)
        s[i] = Statistica{1 + i % 4, 0, 0, 1 + i % 3, 2};
    QVERIFY(prova::ScriviFile(m_statistiche, prova::RecordStatistiche(s)));

    auto estrai = [&](int quanti) {
        AzzeraStatoGlobale();
        Impostazioni(argomento, ordine, quanti);
        TestSettings.DontMixAnswers = !mescola;
        AzzeraSimulazione();
        if (ordine == 5)
            ComponiSimulazione();
        platform::Random::SetSeed(4242);
        Estrai();
        return Mostrato(*QuesitiTest);
    };
    const QList<QByteArray> tutti = estrai(0);
    const QList<QByteArray> presi = estrai(numero);
    QVERIFY(!presi.isEmpty());
    QCOMPARE(presi, tutti.mid(0, numero));
    platform::Random::SetSeed(77);
}

// The bank changed between the two readings: the test is drawn from the bank as it is then, whose
// texts every question shows (answers shuffled, the correct one following its text).
void TestEstrazione::bancaCambiataTraLeLetture_data() {
    QTest::addColumn<int>("versione");       // the new bank's texts (a longer number: longer texts)
    QTest::addColumn<int>("spostaCorretta"); // the new bank's correct slots, moved by this many
    QTest::newRow("solo i testi, stessi luoghi") << 2 << 0;
    QTest::newRow("testi più lunghi, quesiti spostati") << 2345 << 0;
    QTest::newRow("anche le risposte corrette") << 2 << 2;
}

void TestEstrazione::bancaCambiataTraLeLetture() {
    QFETCH(int, versione);
    QFETCH(int, spostaCorretta);
    QVERIFY(prova::ScriviFile(m_banca, BancaTesti(1)));
    const QByteArray nuova = BancaTesti(versione, spostaCorretta);
    ModEstrazione::test::SetTraLeLetture([&] { QVERIFY(prova::ScriviFile(m_banca, nuova)); });
    Impostazioni(0, 0, 15);
    TestSettings.DontMixAnswers = false;
    Estrai();
    ModEstrazione::test::SetTraLeLetture({});

    QCOMPARE(QuesitiTest->Count(), 15);
    cDocumento riletta;
    riletta.LoadFromText(m_banca);
    int spostate = 0;
    for (const cQuesitoPtr& q : *QuesitiTest) {
        const cQuesitoPtr o = riletta.Quesiti().ItemByCodice(q->Codice);
        QVERIFY(o);
        QCOMPARE(q->Descrizione, o->Descrizione);
        QCOMPARE(q->Risposta(q->RispostaCorretta), o->Risposta(o->RispostaCorretta));
        QList<QByteArray> a, b;
        for (int k = 1; k <= 5; ++k) {
            a.append(q->Risposta(k));
            b.append(o->Risposta(k));
            spostate += q->Risposta(k) != o->Risposta(k);
        }
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QCOMPARE(a, b);
    }
    QVERIFY(spostate > 0);
}

QTEST_GUILESS_MAIN(TestEstrazione)
#include "tst_estrazione.moc"
