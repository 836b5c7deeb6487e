// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a test being taken, checked without a window: the order questions come in, what an
// answer records, marking, the score texts and the countdown.
#include "platform/core/ProgramFolder.h"
#include "trainer/logic/ModGlobal.h"
#include "trainer/logic/cTestInCorso.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A test of as many questions as corrette has entries; the question at position k has the code
// codici[k-1] (k when codici is empty) and the correct slot corrette[k-1]. Slots given in risposte
// (0 = none yet) are already answered.
void preparaTest(const QList<int>& corrette, const QList<int>& risposte = {}, const QList<int>& codici = {}) {
    auto quesiti = std::make_shared<cQuesiti>();
    for (int k = 1; k <= corrette.size(); ++k) {
        auto q = std::make_shared<cQuesito>();
        q->Codice = codici.isEmpty() ? k : codici[k - 1];
        q->RispostaCorretta = corrette[k - 1];
        q->RispostaData = k - 1 < risposte.size() ? risposte[k - 1] : 0;
        quesiti->AddObject(q);
    }
    QuesitiTest = quesiti;
}

QList<qint32> posizioniVisitate(cTestInCorso& t) {
    QList<qint32> viste;
    while (t.ProssimoQuesito() && viste.size() < 50) {
        viste.append(t.Posizione());
        QuesitiTest->Item(t.Posizione())->RispostaData = 1; // answered, so it does not come back
    }
    return viste;
}

} // namespace

class tst_testincorso : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init() {
        AzzeraStatoGlobale();
        platform::SetProgramFolder(m_dir.path());
        TestSettings.NomeFileBanca = QStringLiteral("prova.bin");
        QFile::remove(m_dir.filePath("prova.log"));
        QFile::remove(m_dir.filePath("prova.bin.rec"));
        Statistiche = std::make_shared<cRecordBase>();
        QVERIFY(Statistiche->CreateNew(m_dir.filePath("prova.bin.rec")));
        Statistiche->ClearRecord(10);
    }
    void cleanup() { AzzeraStatoGlobale(); }

    // Unanswered questions come in order; after the last, the first one still unanswered.
    void ordineDeiQuesiti_data() {
        QTest::addColumn<QList<int>>("risposte");
        QTest::addColumn<qint32>("partenza");
        QTest::addColumn<QList<qint32>>("attese");
        QTest::newRow("nuovo") << QList<int>{} << 0 << QList<qint32>{1, 2, 3, 4};
        QTest::newRow("salta le risposte date") << QList<int>{0, 2, 0, 1} << 0 << QList<qint32>{1, 3};
        QTest::newRow("ripreso a metà, poi da capo")
            << QList<int>{0, 0, 0, 0} << 2 << QList<qint32>{3, 4, 1, 2};
        QTest::newRow("tutto risposto") << QList<int>{1, 2, 3, 4} << 0 << QList<qint32>{};
    }
    void ordineDeiQuesiti() {
        QFETCH(QList<int>, risposte);
        QFETCH(qint32, partenza);
        QFETCH(QList<qint32>, attese);
        preparaTest({1, 2, 3, 4}, risposte);
        cTestInCorso t;
        t.Inizia();
        t.Riprendi(partenza, 0);
        QCOMPARE(posizioniVisitate(t), attese);
    }

    // An answer sets the question's answer, the score, the statistics record and one log line;
    // a wrong one puts the question on the wrong-answer list. The test's codes differ from their
    // positions (the question shown first is code 3), so a record or a log line written for the
    // position instead of the code shows.
    void risposta_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<bool>("esatta");
        QTest::addColumn<qint32>("esito");
        QTest::newRow("esatta") << 2 << true << 0;
        QTest::newRow("sbagliata") << 0 << false << 2;
    }
    void risposta() {
        QFETCH(int, indice);
        QFETCH(bool, esatta);
        QFETCH(qint32, esito);
        preparaTest({3, 1, 2}, {}, {3, 1, 2});
        cTestInCorso t;
        t.Inizia();
        QVERIFY(t.ProssimoQuesito());
        QCOMPARE(t.QuesitoCorrente()->Codice, 3);
        const cRecordSpec primaVista = t.VisualizzaQuesito(false);
        QCOMPARE(primaVista.nVisualizzate, 0); // shown as it was before this showing
        QVERIFY(t.Rispondi(indice));
        QCOMPARE(QuesitiTest->Item(1)->RispostaData, indice + 1);
        QCOMPARE(t.UltimaEsatta(), esatta);
        QCOMPARE(t.NumEsatte(), esatta ? 1 : 0);
        for (qint32 altro : {1, 2}) {
            const cRecordSpec vuoto = Statistiche->ReadRecord(altro);
            QCOMPARE(vuoto.nVisualizzate + vuoto.nEsatte + vuoto.nSbagliate + vuoto.bnUltimoEsito, 0);
        }
        const cRecordSpec rec = Statistiche->ReadRecord(3);
        QCOMPARE(rec.nVisualizzate, 1);
        QCOMPARE(rec.nEsatte, esatta ? 1 : 0);
        QCOMPARE(rec.nSbagliate, esatta ? 0 : 1);
        QCOMPARE(rec.bnUltimoEsito, esito);
        QFile log(m_dir.filePath("prova.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> righe = log.readAll().split('\n');
        QCOMPARE(righe.size(), 2); // one line and the empty rest after its end
        QVERIFY(righe[0].startsWith("DOM:"));
        QVERIFY2(righe[0].endsWith(esatta ? "|3|1\r" : "|3|0\r"), righe[0].constData());
        QVERIFY(!t.Rispondi(indice)); // a question answered once takes no second answer
        QCOMPARE(t.NumEsatte(), esatta ? 1 : 0);
    }

    void senzaStatisticheIlTestProsegue() {
        preparaTest({1});
        Statistiche.reset();
        cTestInCorso t;
        t.Inizia();
        QVERIFY(t.ProssimoQuesito());
        QCOMPARE(t.VisualizzaQuesito(false).nVisualizzate, 0);
        QVERIFY(t.Rispondi(0));
        QCOMPARE(t.NumEsatte(), 1);
        QVERIFY(!t.ProssimoQuesito());
    }

    void contrassegno() {
        preparaTest({1, 1}, {}, {2, 1});
        cTestInCorso t;
        t.Inizia();
        QVERIFY(t.ProssimoQuesito());
        QCOMPARE(t.ContrassegnaErrata().bnUltimoEsito, 2);
        QCOMPARE(Statistiche->ReadRecord(2).bnUltimoEsito, 2);
        QCOMPARE(t.ContrassegnaErrata().bnUltimoEsito, 1);
        QCOMPARE(Statistiche->ReadRecord(2).bnUltimoEsito, 1);
        QCOMPARE(Statistiche->ReadRecord(1).bnUltimoEsito, 0);
    }

    void testi_data() {
        QTest::addColumn<QList<int>>("date"); // slots answered in order, 0 = put off
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("riepilogo");
        QTest::newRow("nessuna") << QList<int>{} << QStringLiteral("Risposte esatte: 0 su 0")
                                 << QStringLiteral("  TEST COMPLETATO!\n\nSono stati indovinati 0 quesiti, "
                                                   "pari al 0% delle 3 domande totali.");
        QTest::newRow("due su tre") << QList<int>{1, 2, 3}
                                    << QStringLiteral("Risposte esatte: 2 su 2  (100%)")
                                    << QStringLiteral(
                                           "  TEST COMPLETATO!\n\nSono stati indovinati 2 quesiti, "
                                           "pari al 66% delle 3 domande totali.");
    }
    void testi() {
        QFETCH(QList<int>, date);
        QFETCH(QString, conta);
        QFETCH(QString, riepilogo);
        preparaTest({1, 2, 4});
        cTestInCorso t;
        t.Inizia();
        for (int slot : date) {
            QVERIFY(t.ProssimoQuesito());
            t.VisualizzaQuesito(false);
            QVERIFY(t.Rispondi(slot - 1));
        }
        if (date.size() == 3)
            t.VisualizzaQuesito(false); // the last question is still the one shown
        QCOMPARE(t.TestoContaRisposte(), conta);
        QCOMPARE(t.TestoRiepilogo(), riepilogo);
    }

    void countDown_data() {
        QTest::addColumn<int>("ore");
        QTest::addColumn<int>("minuti");
        QTest::addColumn<int>("tick");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("scaduto");
        QTest::newRow("un minuto") << 0 << 1 << 1 << QStringLiteral("00:00:59") << false;
        QTest::newRow("cambio d'ora") << 2 << 0 << 1 << QStringLiteral("01:59:59") << false;
        QTest::newRow("fino a zero") << 0 << 1 << 60 << QStringLiteral("00:00:00") << true;
        QTest::newRow("fermo a zero") << 0 << 1 << 75 << QStringLiteral("00:00:00") << true;
    }
    void countDown() {
        QFETCH(int, ore);
        QFETCH(int, minuti);
        QFETCH(int, tick);
        QFETCH(QString, testo);
        QFETCH(bool, scaduto);
        TestSettings.Ore = ore;
        TestSettings.Minuti = minuti;
        preparaTest({1});
        cTestInCorso t;
        t.Inizia();
        QVERIFY(t.HaTempo());
        int zeri = 0;
        for (int i = 0; i < tick; ++i)
            zeri += t.TickCountDown() ? 1 : 0;
        QCOMPARE(t.TestoTempo(), testo);
        QCOMPARE(t.TempoScaduto(), scaduto);
        QCOMPARE(zeri, scaduto ? 1 : 0); // the end is told once
    }
};

QTEST_GUILESS_MAIN(tst_testincorso)
#include "tst_testincorso.moc"
