// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModEncoding.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"

#include <QtTest>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
QByteArray enc(const char* s) {
    return ModEncoding::EncodeBytes(s);
}
} // namespace

class tst_documento : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString scrivi(const QString& nome, const QByteArray& contenuto) {
        const QString p = m_dir.filePath(nome);
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture");
        f.write(contenuto);
        return p;
    }

private Q_SLOTS:
    void initTestCase() {
#ifdef __GLIBC__
        // Every block of 64 KiB or more is given back to the system when freed, whatever was
        // freed before: reading freed memory then crashes instead of passing unnoticed.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
        QVERIFY(m_dir.isValid());
        platform::SetProgramFolder(m_dir.path());
    }

    void readingLines_data() {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<int>("argomenti");
        QTest::addColumn<int>("quesiti");
        QTest::addColumn<int>("numRisposte");
        QTest::addColumn<QString>("ultimo"); // codice|gazzetta|topic|difficolta|corretta of the last question
        QTest::newRow("no NR line") << QByteArray("AM:A\r\nQI:12,1,2,4\r\n") << 1 << 1 << 4 << "1|12|1|2|4";
        QTest::newRow("NR 5") << QByteArray("AM:A\r\nNR:5\r\nQI:1,1,1,5\r\n") << 1 << 1 << 5 << "1|1|1|1|5";
        QTest::newRow("lone LF") << QByteArray("AM:A\nAM:B\nQI:3,2,3,1\n") << 2 << 1 << 4 << "1|3|2|3|1";
        QTest::newRow("same topic other case")
            << QByteArray("AM:Cuore\r\nAM:CUORE\r\nAM:Rene\r\nQI:1,2,1,1\r\n") << 2 << 1 << 4 << "1|1|2|1|1";
        QTest::newRow("three fields") << QByteArray("AM:A\r\nQI:7,1,2\r\n") << 1 << 1 << 4 << "1|7|1|2|0";
        QTest::newRow("topic not declared yet")
            << QByteArray("AM:A\r\nQI:7,2,2,1\r\nAM:B\r\nQI:8,2,1,1\r\n") << 2 << 2 << 4 << "2|8|2|1|1";
        QTest::newRow("lower-case tag ignored")
            << QByteArray("am:A\r\nAM:B\r\nqi:1,1,1,1\r\n") << 1 << 0 << 4 << "";
        QTest::newRow("blanks around numbers")
            << QByteArray("AM:A\r\nQI: 5 , 1 ,3, 2 \r\n") << 1 << 1 << 4 << "1|5|1|3|2";
        QTest::newRow("huge numbers skipped")
            << QByteArray("AM:A\r\nQI:99999999999,1,2,1\r\n") << 1 << 1 << 4 << "1|0|1|2|1";
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\x01QI\r\n\r\r\n:::", 14) << 0 << 0 << 4 << "";
        QTest::newRow("empty") << QByteArray() << 0 << 0 << 4 << "";
    }
    void readingLines() {
        QFETCH(QByteArray, testo);
        QFETCH(int, argomenti);
        QFETCH(int, quesiti);
        QFETCH(int, numRisposte);
        QFETCH(QString, ultimo);
        cDocumento d;
        d.LoadFromText(scrivi("bank.bin", testo));
        QCOMPARE(d.Argomenti().Count(), argomenti);
        QCOMPARE(d.Quesiti().Count(), quesiti);
        QCOMPARE(d.NumRisposte(), numRisposte);
        QCOMPARE(d.Quesiti().NumRisposte, numRisposte);
        if (quesiti > 0) {
            const auto q = d.Quesiti().Item(quesiti);
            const QString visto = QString("%1|%2|%3|%4|%5")
                                      .arg(q->Codice)
                                      .arg(q->IDGazzetta)
                                      .arg(q->Argomento ? q->Argomento->Codice : 0)
                                      .arg(q->Difficolta)
                                      .arg(q->RispostaCorretta);
            QCOMPARE(visto, ultimo);
        }
    }

    void textsBeforeFirstQuestionIgnored() {
        cDocumento d;
        QStringList avvisi;
        d.LoadFromText(
            scrivi("b.bin", "QD:XXXXX\r\nR1:YYYYY\r\nAM: "
                            "Cuore\r\nQI:1,1,1,1\r\nQD:ABCDE\r\nR2:FGHIJ\r\nR2:KLMNO\r\nZZ:x\r\n"),
            [&](qint64 riga, const QString& motivo) { avvisi << QString("%1 %2").arg(riga).arg(motivo); });
        QCOMPARE(d.Argomenti().Item(1)->Descrizione, QString(" Cuore"));
        const auto q = d.Quesiti().Item(1);
        QCOMPARE(q->Descrizione, QByteArray("ABCDE"));
        QCOMPARE(q->Risposta(2), QByteArray("KLMNO")); // a repeated slot replaces the earlier text
        QCOMPARE(q->Risposta(1), QByteArray());
        QCOMPARE(avvisi.size(), 3);
        QVERIFY(avvisi[0].startsWith("1 "));
        QVERIFY(avvisi[1].startsWith("2 "));
        QVERIFY(avvisi[2].startsWith("8 "));
    }

    void veryLongLine() {
        QByteArray lunga(10 * 1024 * 1024, 'K');
        cDocumento d;
        d.LoadFromText(scrivi("long.bin", "AM:A\r\nQI:1,1,1,1\r\nQD:" + lunga + "\r\nR1:ABCDE\r\n"));
        QCOMPARE(d.Quesiti().Item(1)->Descrizione.size(), lunga.size());
        QCOMPARE(d.Quesiti().Item(1)->Risposta(1), QByteArray("ABCDE"));
    }

    // A question keeps alive what its texts point into: taken from a document, it still renders
    // once the document and its file are gone, and copies of its texts stay readable once the
    // question is gone too. The large bank is read into memory that the system takes back as
    // soon as it is freed (see initTestCase), so a text left pointing into it would crash here.
    void questionsOutliveTheirDocument_data() {
        QTest::addColumn<int>("riempitivo");  // questions before the one kept
        QTest::addColumn<QByteArray>("fine"); // line end
        QTest::newRow("small, CR LF") << 0 << QByteArray("\r\n");
        QTest::newRow("small, lone LF") << 3 << QByteArray("\n");
        QTest::newRow("large, CR LF") << 20000 << QByteArray("\r\n");
    }
    void questionsOutliveTheirDocument() {
        QFETCH(int, riempitivo);
        QFETCH(QByteArray, fine);
        QByteArray testo = "AM:Anatomia" + fine;
        for (int i = 1; i <= riempitivo; ++i)
            testo += "QI:" + QByteArray::number(i) + ",1,1,1" + fine + "QD:" + enc("Riempitivo") + fine +
                     "R1:" + enc("Uno") + fine;
        // The last line has no line end.
        testo += "QI:42,1,2,3" + fine + "QD:" + enc("Quale   organo?") + fine + "R1:" + enc("Cuore") + fine +
                 "R2:" + enc("Rene &amp; fegato") + fine + "R3:" + enc("Milza");
        const QString path = scrivi("outlive.bin", testo);

        auto doc = std::make_unique<cDocumento>();
        doc->LoadFromText(path);
        QCOMPARE(doc->Quesiti().Count(), riempitivo + 1);
        cQuesitoPtr q = doc->Quesiti().ItemByCodice(riempitivo + 1);
        QVERIFY(q);
        cQuesiti derivata = doc->Quesiti().GetRandomized();
        doc.reset();
        QVERIFY(QFile::remove(path));

        QCOMPARE(q->VisualDescrizione(), QString("Quale organo?"));
        QCOMPARE(q->VisualRisposta(1), QString("Cuore"));
        QCOMPARE(q->VisualRisposta(2), QString("Rene & fegato"));
        QCOMPARE(q->VisualRisposta(3), QString("Milza"));
        QCOMPARE(q->VisualRisposta(4), QString());
        QCOMPARE(q->IDGazzetta, 42);
        QCOMPARE(q->Argomento->Descrizione, QString("Anatomia"));
        QCOMPARE(derivata.Count(), riempitivo + 1);
        QCOMPARE(derivata.ItemByCodice(1)->VisualRisposta(1),
                 riempitivo > 0 ? QString("Uno") : QString("Cuore"));
        // Read as C strings, the texts end where they end, the last line's too.
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(qsizetype(qstrlen(q->Risposta(k).constData())), q->Risposta(k).size());

        // Changing a text of one question changes no other text.
        q->Descrizione.append(enc("!!!"));
        QCOMPARE(q->VisualDescrizione(), QString("Quale organo?!!!"));
        QCOMPARE(q->VisualRisposta(1), QString("Cuore"));
        if (riempitivo > 0)
            QCOMPARE(derivata.ItemByCodice(riempitivo)->VisualDescrizione(), QString("Riempitivo"));

        // Shuffled answers still render, and what is taken out of the question outlives it.
        q->ShuffleAnswers(4);
        QCOMPARE(q->VisualRisposta(q->RispostaCorretta), QString("Milza"));
        const QByteArray copia = q->Risposta(q->RispostaCorretta);
        const QByteArray prima = derivata.ItemByCodice(1)->Descrizione;
        const cQuesitoPtr clone = q->GetClone();
        const QByteArray serial = q->Serial();
        q.reset();
        derivata.Clear();
        QCOMPARE(ModEncoding::DecodeText(copia), QString("Milza "));
        QCOMPARE(ModEncoding::DecodeText(prima),
                 riempitivo > 0 ? QString("Riempitivo  ") : QString("Quale   organo?!!!"));
        QCOMPARE(clone->VisualDescrizione(), QString("Quale organo?!!!"));
        cQuesito riletto;
        riletto.SetSerial(serial);
        QCOMPARE(riletto.VisualRisposta(riletto.RispostaCorretta), QString("Milza"));
    }

    void missingFile() {
        cDocumento d;
        d.Argomenti().Add("x");
        d.LoadFromText(m_dir.filePath("nothing-here.bin"));
        QCOMPARE(d.Argomenti().Count(), 0);
        QCOMPARE(d.Quesiti().Count(), 0);
        QCOMPARE(d.NumRisposte(), 4);
    }

    void topicsOnlyFirstBlock() {
        scrivi("topics.bin", "\r\nAM:Uno\r\nAM:Due\r\nNR:5\r\nAM:Tre\r\n");
        cDocumento d;
        d.LoadArgomentiFromText("topics.bin");
        QCOMPARE(d.Argomenti().Count(), 2);
        QCOMPARE(d.Argomenti().Item(2)->Descrizione, QString("Due"));
        d.LoadFromText(m_dir.filePath("topics.bin"));
        QCOMPARE(d.Argomenti().Count(), 3);
    }

    void writeAndReadBack() {
        cDocumento d;
        auto a = d.Argomenti().Add(QString::fromUtf8("Àrea comune"));
        auto b = d.Argomenti().Add("Cardiologia");
        d.SetNumRisposte(5);
        for (int i = 0; i < 3; ++i) {
            auto q = d.Quesiti().Add(10 + i); // codes are renumbered by the file order
            q->Argomento = i == 1 ? a : b;
            q->IDGazzetta = 100 + i;
            q->Difficolta = 9;
            q->RispostaCorretta = i + 1;
            q->RispostaData = 2; // not written
            q->Descrizione = enc("Testo?");
            q->SetRisposta(1, enc("uno"));
            q->SetRisposta(5, enc("cinque"));
        }
        const QString p = m_dir.filePath("saved.bin");
        QVERIFY(d.SaveToFile(p));
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("AM:\xC0rea comune\r\nAM:Cardiologia\r\nNR:5\r\nQI:100,2,9,1\r\n"));
        QVERIFY(bytes.contains("R4:\r\n"));

        cDocumento r;
        r.LoadFromText(p);
        QCOMPARE(r.Argomenti().Count(), 2);
        QCOMPARE(r.NumRisposte(), 5);
        QCOMPARE(r.Quesiti().Count(), 3);
        for (int i = 1; i <= 3; ++i) {
            const auto q = r.Quesiti().Item(i);
            QCOMPARE(q->Codice, i);
            QCOMPARE(q->IDGazzetta, 99 + i);
            QCOMPARE(q->RispostaData, 0);
            QCOMPARE(q->Argomento->Codice, i == 2 ? 1 : 2);
            const auto o = d.Quesiti().Item(i);
            QCOMPARE(q->Difficolta, o->Difficolta);
            QCOMPARE(q->RispostaCorretta, o->RispostaCorretta);
            QCOMPARE(q->Descrizione, o->Descrizione);
            for (int k = 1; k <= 5; ++k)
                QCOMPARE(q->Risposta(k), o->Risposta(k));
        }
    }

    // Several megabytes, far more than the reader takes in at once, with lines of many lengths:
    // line ends fall everywhere around the edges of what is read at a time. One text is longer
    // than a reader's window. The file ends without a line end.
    void bancaGrande(cDocumento& d, const QString& p) {
        const auto a = d.Argomenti().Add("A");
        for (int i = 1; i <= 12000; ++i) {
            auto q = d.Quesiti().Add(i);
            q->Argomento = a;
            q->IDGazzetta = i;
            q->Difficolta = 1 + i % 3;
            q->RispostaCorretta = 1 + i % 4;
            q->Descrizione = QByteArray(i == 6000 ? 700 * 1024 : 1 + i % 251, char('a' + i % 26));
            for (int k = 1; k <= 5; ++k)
                q->SetRisposta(k, QByteArray((i * k) % 173, char('A' + k)));
        }
        QVERIFY(d.SaveToFile(p));
        QVERIFY(QFile::resize(p, QFileInfo(p).size() - 2));
        QVERIFY(QFileInfo(p).size() > 4 * 1024 * 1024);
    }

    void largeBankReadBackWhole() {
        cDocumento d;
        const int quanti = 12000;
        const QString p = m_dir.filePath("large.bin");
        bancaGrande(d, p);

        cDocumento r;
        int avvisi = 0;
        r.LoadFromText(p, [&](qint64, const QString&) { ++avvisi; });
        QCOMPARE(avvisi, 0);
        QCOMPARE(r.Quesiti().Count(), quanti);
        for (int i = 1; i <= quanti; ++i) {
            const auto q = r.Quesiti().Item(i);
            const auto o = d.Quesiti().Item(i);
            QCOMPARE(q->IDGazzetta, o->IDGazzetta);
            QCOMPARE(q->Difficolta, o->Difficolta);
            QCOMPARE(q->RispostaCorretta, o->RispostaCorretta);
            QCOMPARE(q->Descrizione, o->Descrizione);
            QCOMPARE(q->Descrizione.constData()[q->Descrizione.size()], '\0');
            for (int k = 1; k <= 5; ++k) {
                QCOMPARE(q->Risposta(k), o->Risposta(k));
                if (!q->Risposta(k).isEmpty())
                    QCOMPARE(q->Risposta(k).constData()[q->Risposta(k).size()], '\0');
            }
        }
    }

    // A reading of a part keeps exactly that part of what a whole reading gives (the codes stay
    // the bank's), holds its texts in copies that outlive the document, and cannot be saved.
    void partialReading_data() {
        QTest::addColumn<bool>("tutti"); // every question without texts, else the codes asked for
        QTest::addColumn<QList<qint32>>("codici");
        QTest::addColumn<bool>("risposte");
        QTest::addColumn<QList<qint32>>("attesi");
        QTest::newRow("some questions, unsorted, repeated, absent codes")
            << false << QList<qint32>{5, 1, 12000, 5, 6000, 99999, 0, -3, 777} << true
            << QList<qint32>{1, 5, 777, 6000, 12000};
        QTest::newRow("every question, no text") << true << QList<qint32>{} << false << QList<qint32>{};
        QTest::newRow("some questions, no answers")
            << false << QList<qint32>{6000, 2} << false << QList<qint32>{2, 6000};
        QTest::newRow("no question") << false << QList<qint32>{} << true << QList<qint32>{};
    }
    void partialReading() {
        QFETCH(bool, tutti);
        QFETCH(QList<qint32>, codici);
        QFETCH(bool, risposte);
        QFETCH(QList<qint32>, attesi);
        const bool testi = !tutti;
        const QString p = m_dir.filePath("partial.bin");
        if (!QFile::exists(p)) {
            cDocumento origine;
            bancaGrande(origine, p);
        }
        cDocumento intero;
        intero.LoadFromText(p);
        if (tutti)
            for (int i = 1; i <= intero.Quesiti().Count(); ++i)
                attesi.append(i);

        auto parte = std::make_unique<cDocumento>();
        if (tutti)
            parte->LoadSenzaTesti(p);
        else
            parte->LoadQuesiti(p, std::vector<qint32>(codici.begin(), codici.end()), risposte);
        QCOMPARE(parte->Argomenti().Count(), 1);
        QCOMPARE(parte->Quesiti().Count(), attesi.size());
        for (int i = 0; i < attesi.size(); ++i) {
            const auto q = parte->Quesiti().Item(i + 1);
            const auto o = intero.Quesiti().ItemByCodice(attesi[i]);
            QCOMPARE(q->Codice, attesi[i]);
            QCOMPARE(parte->Quesiti().ItemByCodice(attesi[i]), q);
            QCOMPARE(q->IDGazzetta, o->IDGazzetta);
            QCOMPARE(q->Difficolta, o->Difficolta);
            QCOMPARE(q->RispostaCorretta, o->RispostaCorretta);
            QCOMPARE(q->Argomento, parte->Argomenti().Item(1));
            QCOMPARE(q->Descrizione, testi ? o->Descrizione : QByteArray());
            QCOMPARE(q->Descrizione.constData()[q->Descrizione.size()], '\0');
            for (int k = 1; k <= 5; ++k)
                QCOMPARE(q->Risposta(k), risposte ? o->Risposta(k) : QByteArray());
        }

        // Nothing replaces the bank with a part of it.
        const QString copia = m_dir.filePath("partial-copy.bin");
        QVERIFY(!parte->SaveToFile(copia));
        QVERIFY(!QFile::exists(copia));

        // The copies outlive the document (the blocks they are in are given back when freed).
        if (!attesi.isEmpty()) {
            const cQuesitoPtr ultimo = parte->Quesiti().Item(int(attesi.size()));
            parte.reset();
            QCOMPARE(ultimo->Descrizione,
                     testi ? intero.Quesiti().ItemByCodice(attesi.last())->Descrizione : QByteArray());
        }
    }

    // A reading that kept where each question starts lets a later one read a few questions
    // there alone: they come out as a reading of the whole file gives them, the last question of
    // a file without a final line end and a text longer than the reader's window included.
    void readingAtKnownPlaces() {
        const QString p = m_dir.filePath("places.bin");
        cDocumento origine;
        bancaGrande(origine, p);
        cDocumento intero;
        intero.LoadFromText(p);

        cDocumento senzaTesti;
        senzaTesti.LoadSenzaTesti(p);
        QCOMPARE(senzaTesti.Quesiti().Count(), 12000);

        const std::vector<qint32> qui{12000, 1, 6000, 5, 12001, 0};
        cDocumento alcuni;
        alcuni.LoadQuesiti(p, qui, true, &senzaTesti);
        QCOMPARE(alcuni.Argomenti().Count(), 1);
        const QList<qint32> attesi{1, 5, 6000, 12000};
        QCOMPARE(alcuni.Quesiti().Count(), attesi.size());
        for (int i = 0; i < attesi.size(); ++i) {
            const auto q = alcuni.Quesiti().Item(i + 1);
            const auto o = intero.Quesiti().ItemByCodice(attesi[i]);
            QCOMPARE(q->Codice, attesi[i]);
            QCOMPARE(q->IDGazzetta, o->IDGazzetta);
            QCOMPARE(q->RispostaCorretta, o->RispostaCorretta);
            QCOMPARE(q->Argomento, alcuni.Argomenti().Item(1));
            QCOMPARE(q->Descrizione, o->Descrizione);
            for (int k = 1; k <= 5; ++k)
                QCOMPARE(q->Risposta(k), o->Risposta(k));
        }

        // Places that no longer fit the file: no question is made of what stands there.
        QByteArray spostato = "AM:B\r\n";
        {
            QFile f(p);
            QVERIFY(f.open(QIODevice::ReadOnly));
            spostato += f.readAll();
        }
        QCOMPARE(scrivi("places.bin", spostato), p);
        cDocumento altrove;
        altrove.LoadQuesiti(p, qui, true, &senzaTesti);
        QCOMPARE(altrove.Quesiti().Count(), 0);
        // The topics are the earlier reading's, wherever topic lines stand now.
        QCOMPARE(altrove.Argomenti().Count(), 1);
        QCOMPARE(altrove.Argomenti().Item(1)->Descrizione, QString("A"));

        // The document that kept the places can be read again at them itself.
        QCOMPARE(scrivi("places.bin", spostato.mid(6)), p);
        senzaTesti.LoadQuesiti(p, qui, true, &senzaTesti);
        QCOMPARE(senzaTesti.Quesiti().Count(), attesi.size());
        QCOMPARE(senzaTesti.Argomenti().Count(), 1);
        QCOMPARE(senzaTesti.Quesiti().Item(3)->Descrizione, intero.Quesiti().ItemByCodice(6000)->Descrizione);
    }

    // The reader goes through the file a window at a time, as large as the file up to a limit:
    // a line that ends at, just before or just after the end of a window, or is longer than the
    // window, and a last line without a line end, come out whole in every reading.
    void linesAcrossTheWindow_data() {
        QTest::addColumn<int>("lunghezza"); // of the question's text
        QTest::addColumn<bool>("fineRiga"); // the file ends with a line end
        for (const int n : {0, 1, 31, 32, 33, 34, 35, 262112, 262113, 262114, 262115, 262116, 700000})
            for (const bool fine : {true, false})
                QTest::addRow("%d %s", n, fine ? "CR LF" : "no line end") << n << fine;
    }
    void linesAcrossTheWindow() {
        QFETCH(int, lunghezza);
        QFETCH(bool, fineRiga);
        QByteArray testo(lunghezza, 'x');
        for (int i = 0; i < lunghezza; i += 97)
            testo[i] = char('a' + i % 26);
        const QByteArray contenuto = "AM:A\r\nQI:7,1,2,3\r\nR1:uno\r\nQD:" + testo + (fineRiga ? "\r\n" : "");
        const QString p = scrivi("window.bin", contenuto);
        cDocumento intero;
        intero.LoadFromText(p);
        QCOMPARE(intero.Quesiti().Count(), 1);
        QCOMPARE(intero.Quesiti().Item(1)->Descrizione, testo);
        QCOMPARE(intero.Quesiti().Item(1)->Risposta(1), QByteArray("uno"));
        cDocumento senzaTesti, alcuni;
        senzaTesti.LoadSenzaTesti(p);
        QCOMPARE(senzaTesti.Quesiti().Count(), 1);
        QCOMPARE(senzaTesti.Quesiti().Item(1)->IDGazzetta, 7);
        alcuni.LoadQuesiti(p, {1}, true, &senzaTesti);
        QCOMPARE(alcuni.Quesiti().Count(), 1);
        QCOMPARE(alcuni.Quesiti().Item(1)->Descrizione, testo);
        QCOMPARE(alcuni.Quesiti().Item(1)->Risposta(1), QByteArray("uno"));
    }

    void failedWriteKeepsPreviousFile() {
        const QString p = scrivi("keep.bin", "AM:Vecchio\r\n");
        cDocumento d;
        d.Argomenti().Add("Nuovo");
        d.Quesiti().Add(1); // no topic: the document cannot be written
        QVERIFY(!d.SaveToFile(p));
        QFile f(p);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("AM:Vecchio\r\n"));
        QVERIFY(!d.SaveToFile(m_dir.filePath("no/such/folder/x.bin")));
    }
};

QTEST_GUILESS_MAIN(tst_documento)
#include "tst_documento.moc"
