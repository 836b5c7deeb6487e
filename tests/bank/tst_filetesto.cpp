#include "bank/ModFileTesto.h"
#include "bank/cDocumento.h"

#include <QtTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

class tst_filetesto : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    static QByteArray contenuto(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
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
    void linesAnyEndingAnyLength() {
        QFETCH(QByteArray, dati);
        QFETCH(int, chunk);
        QFETCH(QList<QByteArray>, righe);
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

    void appendCreatesAndAppends() {
        const QString p = m_dir.filePath("x.log");
        QVERIFY(ModFileTesto::AccodaRiga(p, "uno"));
        QVERIFY(ModFileTesto::AccodaRiga(p, "due"));
        QCOMPARE(contenuto(p), QByteArray("uno\r\ndue\r\n"));
        QVERIFY(!ModFileTesto::AccodaRiga(m_dir.filePath("no/such/dir/x.log"), "tre"));
    }

    void failedWriteKeepsPreviousFile() {
#ifdef Q_OS_LINUX
        // A file size limit makes the writes fail half way, as a full disk would.
        const QString p = m_dir.filePath("session.test");
        QVERIFY(ModFileTesto::ScriviRighe(p, {"buono"}));
        const QString banca = m_dir.filePath("bank.bin");
        cDocumento d;
        auto a = d.Argomenti().Add("A");
        for (int i = 1; i <= 50; ++i)
            d.Quesiti().Add(i)->Argomento = a;
        QVERIFY(d.SaveToFile(banca));
        const QByteArray bancaPrima = contenuto(banca);

        std::signal(SIGXFSZ, SIG_IGN);
        rlimit vecchio{};
        getrlimit(RLIMIT_FSIZE, &vecchio);
        rlimit limite = vecchio;
        limite.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        const bool righeScritte = ModFileTesto::ScriviRighe(p, {QByteArray(100, 'x'), "fine"});
        d.Argomenti().Add("B");
        const bool bancaScritta = d.SaveToFile(banca);
        setrlimit(RLIMIT_FSIZE, &vecchio);

        QVERIFY(!righeScritte);
        QCOMPARE(contenuto(p), QByteArray("buono\r\n"));
        QVERIFY(!bancaScritta);
        QCOMPARE(contenuto(banca), bancaPrima);
#else
        QSKIP("needs a file size limit");
#endif
    }
};

QTEST_GUILESS_MAIN(tst_filetesto)
#include "tst_filetesto.moc"
