// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LimiteFile.h"
#include "bank/ModFileSessione.h"
#include "bank/ModFileTesto.h"
#include "bank/cDocumento.h"
#include "platform/core/cErrore.h"

#include <QtTest>

// Tests for the text-file helpers: a line reader over any device, the session reader's line limit,
// appending lines, and writes that must keep the previous file when they fail. The QTemporaryDir
// member gives the tests a scratch folder that goes away with the object.
class tst_filetesto : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // A file that cannot be opened gives an empty array, so a missing file compares equal to empty
    // content.
    static QByteArray contenuto(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Chunk sizes of 3 and 4 put line ends across reads. In "abc\r\nd" with chunk 4 the CR ends
    // the first read and the LF starts the next, and the expected lines show they must count as
    // one line end, not two.
    void linesAnyEndingAnyLength_data() {
        QTest::addColumn<QByteArray>("dati");
        QTest::addColumn<int>("chunk");
        QTest::addColumn<QList<QByteArray>>("righe");
        QTest::newRow("crlf") << QByteArray("a\r\nbb\r\n") << 4 << QList<QByteArray>{"a", "bb"};
        QTest::newRow("lf and no final end") << QByteArray("a\nbb") << 4 << QList<QByteArray>{"a", "bb"};
        QTest::newRow("cr split over chunks") << QByteArray("abc\r\nd") << 4 << QList<QByteArray>{"abc", "d"};
        QTest::newRow("line longer than chunk")
            << QByteArray("abcdefghij\r\n\r\nx\r\n") << 3 << QList<QByteArray>{"abcdefghij", "", "x"};
        QTest::newRow("empty") << QByteArray() << 4 << QList<QByteArray>{};
    }
    // Lines come until Prossima returns false. NumeroRiga must then equal the count of lines
    // yielded, so a last line with no end still counts: "a\nbb" gives 2.
    void linesAnyEndingAnyLength() {
        QFETCH(QByteArray, dati);
        QFETCH(int, chunk);
        QFETCH(QList<QByteArray>, righe);
        // The buffer points at dati, which must outlive it; both last until the function returns.
        QBuffer b(&dati);
        QVERIFY(b.open(QIODevice::ReadOnly));
        ModFileTesto::cLettoreRighe r(b, chunk);
        QList<QByteArray> lette;
        QByteArray riga;
        while (r.Prossima(riga))
            lette.append(riga);
        QCOMPARE(lette, righe);
        QCOMPARE(r.NumeroRiga(), qint64(righe.size()));
    }

    // A session file whose line runs past the longest a session holds is refused at that line,
    // before the rest of it is kept in memory.
    void sessionLineTooLong_data() {
        QTest::addColumn<QByteArray>("dati");
        QTest::addColumn<int>("troppoLunga"); // the line refused; 0: every line is read
        // Limit of a single line in bytes, without its line end.
        const qsizetype massimo = ModFileSessione::LunghezzaMassimaRiga;
        const QByteArray h = "pelmora QRV27 SaveFile\r\n";
        // A line of exactly the limit must pass. Three lines are read, one for each '\n'.
        QTest::newRow("at the limit") << h + QByteArray(massimo, '1') + "\r\nx\r\n" << 0;
        // The reader takes 64 KiB at a time: here the CR of the long line is the last byte of one.
        QTest::newRow("at the limit, its CR ending a chunk")
            << QByteArray(64 * 1024 - 3, 'y') + "\r\n" + QByteArray(massimo, '1') + "\r\n"
            << 0;
        QTest::newRow("one byte over") << h + "a|b\r\n0\r\n" + QByteArray(massimo + 1, '1') + "\r\n0\r\n"
                                       << 4;
        QTest::newRow("over, line feeds only") << "h\n" + QByteArray(massimo + 1, ';') + "\n" << 2;
        QTest::newRow("megabytes without a line end") << QByteArray(3 * massimo, 'x') << 1;
    }
    // Either every line is read (troppoLunga 0, line count equal to the count of '\n'), or a
    // cErrore with OutOfStringSpace comes after exactly troppoLunga - 1 lines, and its description
    // starts "la riga N ".
    void sessionLineTooLong() {
        QFETCH(QByteArray, dati);
        QFETCH(int, troppoLunga);
        const QString p = m_dir.filePath("lunga.test");
        {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(dati), dati.size());
        }
        ModFileSessione::cLettore lettore(p);
        QByteArray riga;
        qint64 lette = 0;
        try {
            while (lettore.Prossima(riga)) {
                ++lette;
                QVERIFY(riga.size() <= ModFileSessione::LunghezzaMassimaRiga);
            }
            QVERIFY2(troppoLunga == 0, "the long line was read");
            QCOMPARE(lette, qint64(dati.count('\n')));
        } catch (const cErrore& e) {
            QVERIFY2(troppoLunga != 0, qPrintable(e.Descrizione()));
            QCOMPARE(e.Numero(), Err::OutOfStringSpace);
            QCOMPARE(lette, qint64(troppoLunga - 1));
            QVERIFY2(e.Descrizione().startsWith(QStringLiteral("la riga %1 ").arg(troppoLunga)),
                     qPrintable(e.Descrizione()));
        }
    }

    // The first call creates the file, each line gets CR LF, and a folder that does not exist
    // makes the call return false.
    void appendCreatesAndAppends() {
        const QString p = m_dir.filePath("x.log");
        QVERIFY(ModFileTesto::AccodaRiga(p, "uno"));
        QVERIFY(ModFileTesto::AccodaRiga(p, "due"));
        QCOMPARE(contenuto(p), QByteArray("uno\r\ndue\r\n"));
        QVERIFY(!ModFileTesto::AccodaRiga(m_dir.filePath("no/such/dir/x.log"), "tre"));
    }

    // Both writers must fail under the size limit and leave the earlier file byte for byte as it
    // was.
    void failedWriteKeepsPreviousFile() {
#ifdef Q_OS_LINUX
        // A file size limit makes the writes fail half way, as a full disk would.
        const QString p = m_dir.filePath("session.test");
        // The known previous content: the single line "buono".
        QVERIFY(ModFileTesto::ScriviRighe(p, {"buono"}));
        const QString banca = m_dir.filePath("bank.bin");
        cDocumento d;
        auto a = d.Argomenti().Add("A");
        // Fifty questions, so that saving cannot fit under the 64-byte limit set below.
        for (int i = 1; i <= 50; ++i)
            d.Quesiti().Add(i)->Argomento = a;
        QVERIFY(d.SaveToFile(banca));
        const QByteArray bancaPrima = contenuto(banca);

        bool righeScritte = true, bancaScritta = true;
        {
            // The limit holds only inside this block. Without Attivo the failures below would
            // prove nothing.
            prova::LimiteFile limite(64);
            QVERIFY(limite.Attivo());
            // 100 bytes is past the 64-byte limit, so this write must fail.
            righeScritte = ModFileTesto::ScriviRighe(p, {QByteArray(100, 'x'), "fine"});
            // A new topic makes a successful save differ from bancaPrima.
            d.Argomenti().Add("B");
            bancaScritta = d.SaveToFile(banca);
        }

        // Checked after the block, so the limit no longer affects reading the files back.
        QVERIFY(!righeScritte);
        QCOMPARE(contenuto(p), QByteArray("buono\r\n"));
        QVERIFY(!bancaScritta);
        QCOMPARE(contenuto(banca), bancaPrima);
#else
        QSKIP("needs a file size limit");
#endif
    }
};

// QTEST_GUILESS_MAIN runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(tst_filetesto)
#include "tst_filetesto.moc"
