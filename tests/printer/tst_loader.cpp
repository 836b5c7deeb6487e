// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's command line, path resolution and the loading of a handed-off test.
#include "AmbienteStampa.h"

#include "bank/cDocumento.h"
#include "platform/core/cErrore.h"
#include "printer/logic/CTessaro.h"
#include "printer/wizard/ModGlobalStampa.h"

#include <QtTest>

using namespace tessaro;
using test_stampa::Ambiente;
using test_stampa::HandOff;
using test_stampa::RigaCodici;

// Tests of the printer's loading path, from parsing the command line to
// CTessaro::CaricaQuesitiDaSessione; each slot that has a matching _data slot runs once per row
// added there.
class tst_loader : public QObject {
    Q_OBJECT

    static QList<int> Codici(const CTessaro& t) {
        // Collects each loaded question's Codice in list order, so one QCOMPARE checks both which
        // codes were loaded and their order.
        QList<int> r;
        for (const cQuesitoPtr& q : t.Quesiti())
            r << q->Codice;
        return r;
    }

private Q_SLOTS:
    // A '*' counts only as the very first character: in 'star not first' the leading blank keeps
    // it in the name once the line is trimmed. What follows the star is trimmed, while blanks
    // inside the path are kept.
    void rigaComando_data() {
        QTest::addColumn<QString>("argomenti");
        QTest::addColumn<bool>("vuota");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<QString>("nome");
        QTest::newRow("empty") << "" << true << false << "";
        QTest::newRow("only blanks") << "   " << true << false << "";
        QTest::newRow("star and path")
            << "*C:\\Temp\\pmprint.tmp" << false << true << "C:\\Temp\\pmprint.tmp";
        QTest::newRow("path with blanks")
            << "/tmp/a b/pmprint.tmp " << false << false << "/tmp/a b/pmprint.tmp";
        QTest::newRow("star, blanks around the path") << "*  x.tmp  " << false << true << "x.tmp";
        QTest::newRow("lone star") << "*" << false << true << "";
        QTest::newRow("star not first") << " *x.tmp" << false << false << "*x.tmp";
    }
    // vuota is true only for an empty or all-blank line; a lone '*' is not vuota even though its
    // name comes out empty.
    void rigaComando() {
        QFETCH(QString, argomenti);
        const RigaComando r = AnalizzaRigaComando(argomenti);
        QTEST(r.vuota, "vuota");
        QTEST(r.shuffle, "shuffle");
        QTEST(r.nomeFile, "nome");
    }

    // StringaArgomenti joins the arguments after the program name with single blanks, so a path
    // the shell split in two is rebuilt whole; with only the program name it gives an empty
    // string.
    void stringaArgomenti_data() {
        QTest::addColumn<QStringList>("argv");
        QTest::addColumn<QString>("attesa");
        QTest::newRow("no arguments") << QStringList{"TessaroQRV27"} << "";
        QTest::newRow("one path with a blank")
            << QStringList{"TessaroQRV27", "*/tmp/a b/pm.tmp"} << "*/tmp/a b/pm.tmp";
        QTest::newRow("path split by a shell")
            << QStringList{"TessaroQRV27", "*/tmp/a", "b/pm.tmp"} << "*/tmp/a b/pm.tmp";
    }
    void stringaArgomenti() {
        QFETCH(QStringList, argv);
        QTEST(StringaArgomenti(argv), "attesa");
    }

    // A name without a slash or backslash goes into the program folder, even an empty one, which
    // gives the folder with a trailing slash; a name holding either separator is returned
    // unchanged.
    void risolviPercorso_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("nellaCartella");
        QTest::newRow("bare name") << "pmprint.tmp" << true;
        QTest::newRow("empty name") << "" << true;
        QTest::newRow("backslash path") << "C:\\Users\\x\\pmprint.tmp" << false;
        QTest::newRow("slash path") << "/tmp/pmprint.tmp" << false;
    }
    void risolviPercorso() {
        QFETCH(QString, nome);
        QFETCH(bool, nellaCartella);
        // The program folder is a process-wide setting, so it is set for this row and reset to
        // empty after the comparison.
        platform::SetProgramFolder(QStringLiteral("/opt/pelmora"));
        const QString atteso = nellaCartella ? QStringLiteral("/opt/pelmora/") + nome : nome;
        QCOMPARE(RisolviPercorso(nome), atteso);
        platform::SetProgramFolder(QString());
    }

    // Hand-off files that load: the questions come out in the order of the code line.
    void carica_data() {
        // The rows show that the loader skips empty and non-numeric elements, trims blanks around
        // numbers, and yields an empty list without an error for an unknown or older header.
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QList<int>>("attesi");
        QTest::newRow("as Pelmora writes it") << HandOff(RigaCodici({12, 7, 30})) << QList<int>{12, 7, 30};
        QTest::newRow("empty and non-numeric elements") << HandOff("3;;abc;5; 8 ;") << QList<int>{3, 5, 8};
        QTest::newRow("no trailing separator") << HandOff("4;2") << QList<int>{4, 2};
        QTest::newRow("empty test") << HandOff("") << QList<int>{};
        QTest::newRow("blanks around the bank name") << HandOff("1;", "  qrv27.bin ") << QList<int>{1};
        QTest::newRow("unknown header: empty, no error")
            << HandOff("1;2;", "qrv27.bin", "pelmora QRV27 Savefile") << QList<int>{};
        QTest::newRow("older layout header: empty, no error")
            << QByteArray("__pm_dummyQRV27 SaveFile\r\nqrv27.bin\r\n1\r\n1\r\n1;2;\r\n00\r\n11\r\n")
            << QList<int>{};
        QTest::newRow("lone LF line ends") << HandOff("9;1;").replace("\r\n", "\n") << QList<int>{9, 1};
        // A file that ends right after the code line still loads; here the bank name follows '|'
        // separators on the second line.
        QTest::newRow("only four lines")
            << QByteArray("pelmora QRV27 SaveFile\r\na|b|qrv27.bin\r\n0\r\n6;") << QList<int>{6};
    }
    void carica() {
        QFETCH(QByteArray, contenuto);
        QFETCH(QList<int>, attesi);
        // The environment's folder holds the sample bank, and Scrivi places the hand-off beside it
        // and returns its path.
        Ambiente amb;
        const QString path = amb.Scrivi(QStringLiteral("pmprint.tmp"), contenuto);
        CTessaro t;
        t.Quesiti().AddObject(std::make_shared<cQuesito>()); // a previous list is dropped
        t.CaricaQuesitiDaSessione(path, false);
        QCOMPARE(Codici(t), attesi);
        // The answer count is 5 in every row, including the rows that load no question.
        QCOMPARE(t.Quesiti().NumRisposte, 5);
    }

    // The records are the bank's own, topics included, and stay valid after the bank is released.
    void recordDellaBanca() {
        Ambiente amb;
        // Code 5 is loaded through the hand-off and compared field by field with the same code
        // read straight from the bank.
        const QString path = amb.Scrivi(QStringLiteral("pmprint.tmp"), HandOff("5;"));
        cDocumento banca;
        banca.LoadFromText(amb.InCartella(QStringLiteral("qrv27.bin")));
        const cQuesitoPtr originale = banca.Quesiti().ItemByCodice(5);
        QVERIFY(originale);

        CTessaro t;
        t.CaricaQuesitiDaSessione(path, false);
        QCOMPARE(t.Quesiti().Count(), 1);
        const cQuesitoPtr q = t.Quesiti().Item(1);
        QCOMPARE(q->VisualDescrizione(), originale->VisualDescrizione());
        QCOMPARE(q->RispostaCorretta, originale->RispostaCorretta);
        // Answers are numbered 1 to 5, the same numbering that RispostaCorretta uses.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(q->Risposta(k), originale->Risposta(k));
        QVERIFY(q->Argomento);
        QCOMPARE(q->Argomento->Descrizione, originale->Argomento->Descrizione);
    }

    // With "*" every question's answers are mixed among five places and the correct letter
    // follows its text; without it the bank's order stays.
    void mescolaRisposte() {
        // The bank built here holds codes 1 to 60, so every code in the line below is found.
        Ambiente amb(60);
        QList<int> tutti;
        for (int c = 1; c <= 60; ++c)
            tutti << c;
        const QString path = amb.Scrivi(QStringLiteral("pmprint.tmp"), HandOff(RigaCodici(tutti)));

        // An unshuffled load is the reference: it records each question's five answers and the
        // text of its correct one.
        CTessaro fermo;
        fermo.CaricaQuesitiDaSessione(path, false);
        QList<QByteArray> corretteFermo;
        QList<QList<QByteArray>> risposteFermo;
        for (const cQuesitoPtr& q : fermo.Quesiti()) {
            corretteFermo << q->Risposta(q->RispostaCorretta);
            QList<QByteArray> r;
            for (int k = 1; k <= 5; ++k)
                r << q->Risposta(k);
            risposteFermo << r;
        }

        CTessaro mescolato;
        mescolato.CaricaQuesitiDaSessione(path, true);
        QCOMPARE(mescolato.Quesiti().Count(), 60);
        int spostati = 0;
        for (int i = 0; i < 60; ++i) {
            const cQuesitoPtr q = mescolato.Quesiti().Item(i + 1);
            QList<QByteArray> r;
            for (int k = 1; k <= 5; ++k)
                r << q->Risposta(k);
            // A question counts as moved when any of its five places differs from the reference.
            if (r != risposteFermo[i])
                ++spostati;
            // The correct index must move with its text, so the answer at the new RispostaCorretta
            // equals the one marked correct in bank order.
            QCOMPARE(q->Risposta(q->RispostaCorretta), corretteFermo[i]);
            // Sorting both copies checks that the mix is a permutation, with no answer dropped or
            // repeated.
            QList<QByteArray> a = r, b = risposteFermo[i];
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            QCOMPARE(a, b);
        }
        // Requiring more than half of the 60 questions to change separates a real mix from one
        // that leaves most questions in place, while still letting a few keep the bank's order by
        // chance.
        QVERIFY2(spostati > 30,
                 qPrintable(QStringLiteral("only %1 of 60 questions had their answers moved").arg(spostati)));
    }

    // Every one of these ends the printer: the loader throws and the caller ends silently.
    void errori_data() {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<int>("argomenti");
        QTest::addColumn<bool>("conBanca");
        QTest::addColumn<int>("errore");
        // NumeroArgomenti is the topic count the printer expects; a bank built with one topic
        // fewer is rejected as FileNotFound.
        const int n = ModEdizione::NumeroArgomenti;
        QTest::newRow("code missing from the bank")
            << HandOff("1;999;") << n << true << int(Err::ObjectRequired);
        // A repeated code raises DuplicateKey instead of loading the question twice.
        QTest::newRow("same code twice") << HandOff("3;4;3;") << n << true << int(Err::DuplicateKey);
        QTest::newRow("bank with another topic count")
            << HandOff("1;") << n - 1 << true << int(Err::FileNotFound);
        QTest::newRow("bank missing") << HandOff("1;") << n << false << int(Err::FileNotFound);
        QTest::newRow("bank in another folder")
            << HandOff("1;", "../qrv27.bin") << n << true << int(Err::FileNotFound);
        QTest::newRow("bank by absolute path")
            << HandOff("1;", "@ROOT@/qrv27.bin") << n << true << int(Err::FileNotFound);
        // Three lines stop before the code line, so reading runs past the end; an empty file does
        // the same.
        QTest::newRow("three lines") << QByteArray("pelmora QRV27 SaveFile\r\na|b|qrv27.bin\r\n0\r\n") << n
                                     << true << int(Err::InputPastEnd);
        QTest::newRow("empty file") << QByteArray() << n << true << int(Err::InputPastEnd);
        // Here the second line holds only two '|' fields, and the loader's field access fails with
        // SubscriptOutOfRange.
        QTest::newRow("settings line of two fields")
            << QByteArray("pelmora QRV27 SaveFile\r\n0|19\r\n0\r\n1;\r\n") << n << true
            << int(Err::SubscriptOutOfRange);
        // 2 << 20 is 2097152 separators, a code line the loader refuses with OutOfStringSpace.
        QTest::newRow("code line of megabytes")
            << HandOff(QByteArray(2 << 20, ';')) << n << true << int(Err::OutOfStringSpace);
        // 99999999999 is larger than 2147483647, so the row expects Overflow rather than a wrapped
        // code.
        QTest::newRow("code beyond 32 bits") << HandOff("1;99999999999;") << n << true << int(Err::Overflow);
    }
    void errori() {
        QFETCH(QByteArray, contenuto);
        QFETCH(int, argomenti);
        QFETCH(bool, conBanca);
        QFETCH(int, errore);
        // With conBanca the environment holds a bank of 40 questions built with the row's topic
        // count; without it there is no bank.
        Ambiente amb(conBanca ? 40 : 0, argomenti);
        if (conBanca) {
            // A good bank just outside the program folder, where "../" and "/" names would lead.
            QVERIFY(QFile::copy(amb.InCartella(QStringLiteral("qrv27.bin")),
                                amb.dir.filePath(QStringLiteral("qrv27.bin"))));
        }
        // @ROOT@ becomes the environment's root, so the bank name turns into an absolute path to
        // the copy placed there.
        contenuto.replace("@ROOT@", QFile::encodeName(amb.dir.path()));
        const QString path = amb.Scrivi(QStringLiteral("pmprint.tmp"), contenuto);
        CTessaro t;
        try {
            t.CaricaQuesitiDaSessione(path, false);
            // This line is reached only when no exception was thrown; the message gives the
            // expected number and how many questions were loaded.
            QFAIL(qPrintable(QStringLiteral("expected error %1, the load succeeded with %2 questions")
                                 .arg(errore)
                                 .arg(t.Quesiti().Count())));
        } catch (const cErrore& e) {
            QCOMPARE(e.Numero(), errore);
        }
    }

    // The path a lone "*" resolves to is the program folder itself: the load fails.
    void cartellaComeFile() {
        Ambiente amb;
        CTessaro t;
        bool fallito = false;
        try {
            // AnalizzaRigaComando of '*' gives an empty name, which RisolviPercorso turns into the
            // program folder path.
            t.CaricaQuesitiDaSessione(RisolviPercorso(AnalizzaRigaComando(QStringLiteral("*")).nomeFile),
                                      true);
        } catch (const cErrore&) {
            fallito = true;
        }
        QVERIFY2(fallito, "loading the program folder as a hand-off file should fail");
        // After the failed load the list is empty, so no partly loaded questions remain.
        QCOMPARE(t.Quesiti().Count(), 0);
    }

    // A hand-off path that does not exist throws cErrore; the error number is not checked.
    void fileMancante() {
        Ambiente amb;
        CTessaro t;
        QVERIFY_THROWS_EXCEPTION(
            cErrore, t.CaricaQuesitiDaSessione(amb.InCartella(QStringLiteral("nothere.tmp")), false));
    }
};

// QTEST_GUILESS_MAIN runs the private slots in declaration order under a QCoreApplication.
QTEST_GUILESS_MAIN(tst_loader)
#include "tst_loader.moc"
