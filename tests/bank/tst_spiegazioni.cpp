// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Explanations and images of the questions in the bank file: reading, writing, rendering and the
// names of images that may be opened.
#include "bank/ModEncoding.h"
#include "bank/ModImmagini.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"

#include <QtTest>

namespace {
// Fixtures and expected explanations both pass through the bank encoding, so comparisons are made
// in the form the file holds.
QByteArray enc(const char* s) {
    return ModEncoding::EncodeBytes(s);
}
} // namespace

class tst_spiegazioni : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Uses qFatal because QVERIFY returns from its function and so works only in one returning
    // void.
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
        QVERIFY(m_dir.isValid());
        // Paths resolved against the program folder now fall inside the temporary directory.
        platform::SetProgramFolder(m_dir.path());
    }

    void readingTags_data() {
        QTest::addColumn<QByteArray>("testo");
        QTest::addColumn<QByteArray>("commento"); // encoded explanation of the last question
        QTest::addColumn<QStringList>("immagini");
        QTest::addColumn<QStringList>("avvisi"); // line and first word of each report
        // Four lines: a topic, question 1, its description and its first answer. Every row builds
        // on them.
        const QByteArray inizio =
            "AM:A\r\nQI:1,1,1,2\r\nQD:" + enc("Domanda?") + "\r\nR1:" + enc("uno") + "\r\n";
        QTest::newRow("explanation and two images")
            << inizio + "CM:" + enc("Perché sì.") + "\r\nIM:ecg.png\r\nIM:Rx torace.JPG\r\n"
            << enc("Perché sì.") << QStringList{"ecg.png", "Rx torace.JPG"} << QStringList{};
        QTest::newRow("explanation before any question")
            << "CM:" + enc("orfana") + "\r\n" + inizio << QByteArray() << QStringList{}
            << QStringList{"1 spiegazione"};
        // sliced(6) drops the six bytes of the topic line and re-adds it in front, so the IM line
        // stands second, before any question.
        QTest::newRow("image before any question")
            << "AM:A\r\nIM:a.png\r\n" + inizio.sliced(6) << QByteArray() << QStringList{}
            << QStringList{"2 immagine"};
        // The explanation goes to question 2, the last one begun, which is the one checked.
        QTest::newRow("explanation of the question started last")
            << inizio + "QI:2,1,1,1\r\nCM:" + enc("seconda") + "\r\n"
            << enc("seconda") << QStringList{} << QStringList{};
        QTest::newRow("repeated explanation replaces")
            << inizio + "CM:" + enc("prima") + "\r\nCM:" + enc("dopo") + "\r\n"
            << enc("dopo") << QStringList{} << QStringList{};
        // Names are stored as read; ModImmagini refuses them only when a path is asked for, as
        // imageNames shows.
        QTest::newRow("unsafe names are kept as the bank holds them")
            << inizio + "IM:../../etc/passwd.png\r\nIM:C:\\x.png\r\n"
            << QByteArray() << QStringList{"../../etc/passwd.png", "C:\\x.png"} << QStringList{};
        // Tags are case-sensitive, so the two lines after the four of inizio are each reported
        // with the word etichetta.
        QTest::newRow("lower-case tags are no tags")
            << inizio + "cm:" + enc("no") + "\r\nim:a.png\r\n"
            << QByteArray() << QStringList{} << QStringList{"5 etichetta", "6 etichetta"};
    }
    void readingTags() {
        QFETCH(QByteArray, testo);
        QFETCH(QByteArray, commento);
        QFETCH(QStringList, immagini);
        QFETCH(QStringList, avvisi);
        cDocumento d;
        QStringList visti;
        // Each report becomes its line number and the first word of its reason, so rows need not
        // match the full wording.
        d.LoadFromText(scrivi("bank.bin", testo), [&](qint64 riga, const QString& motivo) {
            visti << QString::number(riga) + ' ' + motivo.section(' ', 0, 0);
        });
        QCOMPARE(visti, avvisi);
        QVERIFY(d.Quesiti().Count() >= 1);
        // Every row's explanation and images belong to the last question.
        const cQuesitoPtr q = d.Quesiti().Item(d.Quesiti().Count());
        QCOMPARE(q->Commento, commento);
        QStringList nomi;
        for (const QByteArray& n : q->Immagini)
            nomi << ModImmagini::Nome(n);
        QCOMPARE(nomi, immagini);

        // Written after the answers and read back the same; a clone keeps them too.
        const QString copia = m_dir.filePath("copia.bin");
        // Save and reload must keep both the explanation and the images, and so must a clone.
        QVERIFY(d.SaveToFile(copia));
        cDocumento r;
        r.LoadFromText(copia);
        const cQuesitoPtr b = r.Quesiti().Item(r.Quesiti().Count());
        QCOMPARE(b->Commento, commento);
        QCOMPARE(b->Immagini, q->Immagini);
        QCOMPARE(q->GetClone()->Commento, commento);
        QCOMPARE(q->GetClone()->Immagini, q->Immagini);
        QFile f(copia);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray scritto = f.readAll();
        // Only R1 was given, so R5 is written empty. A CM line follows only when there is an
        // explanation, then one IM line per image in stored order.
        QByteArray coda = "R5:\r\n";
        if (!commento.isEmpty())
            coda += "CM:" + commento + "\r\n";
        for (const QByteArray& n : q->Immagini)
            coda += "IM:" + n + "\r\n";
        QVERIFY2(scritto.endsWith(coda), scritto.constData());
    }

    // A reading without texts leaves the explanations and images out; one at known places reads
    // them where the question stands.
    void partialReadings() {
        const QString p =
            scrivi("parti.bin", "AM:A\r\nQI:1,1,1,1\r\nCM:" + enc("uno") +
                                    "\r\nQI:2,1,1,1\r\nCM:" + enc("due") + "\r\nIM:due.png\r\n");
        cDocumento luoghi;
        // Reads the questions but, as checked, leaves their explanation and image lines out.
        luoghi.LoadSenzaTesti(p);
        QCOMPARE(luoghi.Quesiti().Count(), 2);
        QVERIFY(luoghi.Quesiti().Item(2)->Commento.isEmpty());
        QVERIFY(luoghi.Quesiti().Item(2)->Immagini.isEmpty());
        cDocumento due;
        // Only code 2 is read, with luoghi passed for where it stands in the file; its explanation
        // and image come back with it.
        due.LoadQuesiti(p, {2}, true, &luoghi);
        QCOMPARE(due.Quesiti().Count(), 1);
        QCOMPARE(due.Quesiti().Item(1)->Commento, enc("due"));
        QCOMPARE(due.Quesiti().Item(1)->Immagini, QList<QByteArray>{"due.png"});
    }

    void renderingExplanations_data() {
        QTest::addColumn<QByteArray>("commento");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("none") << QByteArray() << QString();
        // Outer blanks are trimmed and the two blanks before &sect; shrink to one. &delta; becomes
        // delta, &sect; becomes §, and <br> becomes CRLF.
        QTest::newRow("entities and line break")
            << enc("  Onda &delta;<br>vedi  &sect;2 ") << QStringLiteral("Onda delta\r\nvedi §2");
        // Underline tags in either case become << and >>, and the encoded \x85 becomes three dots.
        QTest::newRow("underline and ellipsis")
            << enc("<U>QT</u> lungo\x85") << QStringLiteral("<<QT>> lungo...");
    }
    void renderingExplanations() {
        QFETCH(QByteArray, commento);
        QFETCH(QString, atteso);
        cQuesito q;
        q.Commento = commento;
        QCOMPARE(q.VisualCommento(), atteso);
    }

    void imageNames_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("ammesso");
        // Only png, jpg, jpeg and svg are accepted, in any case. Any separator, drive or scheme
        // colon, control character, two dots alone or empty name is refused.
        QTest::newRow("png") << "ecg.png" << true;
        QTest::newRow("jpeg upper case") << "RX TORACE.JPEG" << true;
        QTest::newRow("jpg with blanks") << "striscio di sangue.jpg" << true;
        QTest::newRow("svg") << "grafico.svg" << true;
        QTest::newRow("parent folder") << "../ecg.png" << false;
        QTest::newRow("two dots alone") << ".." << false;
        QTest::newRow("slash") << "sub/ecg.png" << false;
        QTest::newRow("absolute") << "/etc/ecg.png" << false;
        QTest::newRow("backslash") << "sub\\ecg.png" << false;
        QTest::newRow("drive") << "C:ecg.png" << false;
        QTest::newRow("scheme") << "http:ecg.png" << false;
        QTest::newRow("control character") << "ecg\x01.png" << false;
        QTest::newRow("other format") << "ecg.gif" << false;
        QTest::newRow("no extension") << "ecg" << false;
        QTest::newRow("empty") << "" << false;
    }
    void imageNames() {
        QFETCH(QString, nome);
        QFETCH(bool, ammesso);
        // An empty reason means the name is accepted. Accepted names resolve inside the immagini
        // folder beside the bank file; refused ones resolve to an empty path.
        QCOMPARE(ModImmagini::MotivoNomeRifiutato(nome).isEmpty(), ammesso);
        const QString banca = m_dir.filePath("qrv27.bin");
        const QString percorso = ModImmagini::Percorso(banca, nome);
        if (ammesso)
            QCOMPARE(percorso, QDir(m_dir.filePath("immagini")).filePath(nome));
        else
            QVERIFY2(percorso.isEmpty(), qPrintable(percorso));
    }

    // A link inside the folder that leads out of it is never opened; one that stays inside is.
    void linksLeavingTheFolder() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("immagini"));
        QFile fuori(dir.filePath("segreto.png"));
        QVERIFY(fuori.open(QIODevice::WriteOnly));
        fuori.close();
        QFile dentro(dir.filePath("immagini/vera.png"));
        QVERIFY(dentro.open(QIODevice::WriteOnly));
        dentro.close();
        // esce.png sits in immagini but leads outside it, while resta.png leads to a file inside.
        QVERIFY(QFile::link(dir.filePath("segreto.png"), dir.filePath("immagini/esce.png")));
        QVERIFY(QFile::link(dir.filePath("immagini/vera.png"), dir.filePath("immagini/resta.png")));
        const QString banca = dir.filePath("qrv27.bin");
        // The outward link gives no path. The inward one keeps its own name in the path, not its
        // target's.
        QVERIFY(ModImmagini::Percorso(banca, "esce.png").isEmpty());
        QCOMPARE(ModImmagini::Percorso(banca, "resta.png"), dir.filePath("immagini/resta.png"));
        QCOMPARE(ModImmagini::Percorso(banca, "vera.png"), dir.filePath("immagini/vera.png"));
        // A missing file is named all the same, for the caller to say it is missing.
        QCOMPARE(ModImmagini::Percorso(banca, "manca.png"), dir.filePath("immagini/manca.png"));

        // The document resolves a loaded question's image names the same way, so the outward link
        // is refused there too.
        cDocumento d;
        QFile b(banca);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("AM:A\r\nQI:1,1,1,1\r\nIM:vera.png\r\nIM:esce.png\r\n");
        b.close();
        d.LoadFromText(banca);
        const cQuesitoPtr q = d.Quesiti().Item(1);
        QCOMPARE(d.PercorsoImmagine(q->Immagini[0]), dir.filePath("immagini/vera.png"));
        QVERIFY(d.PercorsoImmagine(q->Immagini[1]).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_spiegazioni)
#include "tst_spiegazioni.moc"
