// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cDocumento.h"
#include "bank/cRecordBase.h"
#include "platform/core/cErrore.h"

#include "LimiteFile.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class tst_recordbase : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    static QByteArray contenuto(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    template <typename F> static int errore(F f) {
        try {
            f();
        } catch (const cErrore& e) {
            return e.Numero();
        }
        return 0;
    }

private Q_SLOTS:
    void initializeForDocument() {
        cDocumento d;
        for (int i = 1; i <= 1000; ++i)
            d.Quesiti().Add(i);
        const QString p = m_dir.filePath("a.rec");
        QFile old(p);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous content that must go");
        old.close();
        QVERIFY(QFile::setPermissions(p, QFile::ReadOwner));
        d.InitializeRecordBase(p);
        QCOMPARE(contenuto(p), QByteArray(20000, '\0'));
        // A new file took the old one's place, so the test runs write to it: a file written over
        // in place (which an administrator may do whatever its rights) would still refuse them.
        QVERIFY(QFile::permissions(p) & QFileDevice::WriteOwner);
    }

    void recordLayoutAndNoCache() {
        const QString p = m_dir.filePath("b.rec");
        cRecordBase a;
        QVERIFY(a.CreateNew(p));
        QVERIFY(a.Initialized());
        QCOMPARE(a.FileName(), p);
        cRecordBase b;
        QVERIFY(b.OpenExisting(p));
        a.WriteRecord(2, {1, 2, 3, -4, 2});
        // The second store sees the write at once.
        const cRecordSpec r = b.ReadRecord(2);
        QCOMPARE(r.nVisualizzate, 1);
        QCOMPARE(r.nTralasciate, 2);
        QCOMPARE(r.nEsatte, 3);
        QCOMPARE(r.nSbagliate, -4);
        QCOMPARE(r.bnUltimoEsito, 2);
        // Record 1 was skipped over: zeros; five little-endian integers each.
        QByteArray atteso(20, '\0');
        atteso += QByteArray::fromHex("01000000"
                                      "02000000"
                                      "03000000"
                                      "fcffffff"
                                      "02000000");
        QCOMPARE(contenuto(p), atteso);
    }

    void pastTheEnd() {
        const QString p = m_dir.filePath("c.rec");
        cRecordBase s;
        QVERIFY(s.CreateNew(p));
        s.ClearRecord(1);
        const cRecordSpec r = s.ReadRecord(50);
        QCOMPARE(r.nVisualizzate + r.nEsatte + r.nSbagliate + r.bnUltimoEsito + r.nTralasciate, 0);
        QCOMPARE(QFileInfo(p).size(), 20);
        s.WriteRecord(5, {9, 0, 0, 0, 0});
        QCOMPARE(QFileInfo(p).size(), 100);
        QCOMPARE(s.ReadRecord(3).nVisualizzate, 0);
        QCOMPARE(s.ReadRecord(5).nVisualizzate, 9);

        // Many at once: the same records, field by field, with zeros past the end.
        for (int k = 1; k <= 7; ++k)
            s.WriteRecord(k, {k, -2 * k, 3 * k, 4 * k, k % 3});
        const QList<cRecordSpec> insieme = s.ReadRecords(3, 10);
        QCOMPARE(insieme.size(), 10);
        for (int i = 0; i < insieme.size(); ++i) {
            const cRecordSpec& a = insieme[i];
            const cRecordSpec b = s.ReadRecord(3 + i);
            QCOMPARE(
                QList<qint32>({a.nVisualizzate, a.nTralasciate, a.nEsatte, a.nSbagliate, a.bnUltimoEsito}),
                QList<qint32>({b.nVisualizzate, b.nTralasciate, b.nEsatte, b.nSbagliate, b.bnUltimoEsito}));
            QCOMPARE(a.nTralasciate, 3 + i <= 7 ? -2 * (3 + i) : 0);
        }
    }

    void openingRules() {
        const QString p = m_dir.filePath("d.rec");
        cRecordBase s;
        QVERIFY(!s.OpenExisting(p));
        QVERIFY(!QFile::exists(p)); // not created
        QVERIFY(!s.Initialized());
        QVERIFY(s.CreateNew(p));
        cRecordBase t;
        QVERIFY(!t.CreateNew(p)); // exists already
        QVERIFY(!t.Initialized());
        s.CloseRecordBase();
        QVERIFY(s.FileName().isEmpty());
        QVERIFY(!s.Initialized());
        s.CloseRecordBase();
        QVERIFY(!s.Initialized());
        // A failed open leaves an open store as it was.
        QVERIFY(t.OpenExisting(p));
        QVERIFY(!t.OpenExisting(m_dir.filePath("missing.rec")));
        QCOMPARE(t.FileName(), p);
    }

    void errors() {
        cRecordBase chiuso;
        QCOMPARE(errore([&] { chiuso.ReadRecord(1); }), 52);
        QCOMPARE(errore([&] { chiuso.WriteRecord(1, {}); }), 52);
        cRecordBase s;
        QVERIFY(s.CreateNew(m_dir.filePath("e.rec")));
        QCOMPARE(errore([&] { s.ReadRecord(0); }), 63);
        QCOMPARE(errore([&] { s.ClearRecord(-3); }), 63);
    }

    // The records of a new file are written out: the disk holds every byte of it, so a disk
    // without room says so now, not at the first answers.
    void creazioneConRecordVeri() {
        cDocumento d;
        for (int i = 1; i <= 5000; ++i)
            d.Quesiti().Add(i);
        const QString p = m_dir.filePath("veri.rec");
        QString motivo;
        QVERIFY2(d.InitializeRecordBase(p, &motivo), qPrintable(motivo));
        QCOMPARE(contenuto(p), QByteArray(100000, '\0'));
#ifdef Q_OS_UNIX
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(p).constData(), &st), 0);
        QVERIFY2(qint64(st.st_blocks) * 512 >= 100000, qPrintable(QString::number(st.st_blocks)));
#endif
    }

#ifdef PELMORA_LIMITE_FILE
    // A disk that cannot take the whole file: false at once with the reason, and no file left to
    // be taken for a whole one by the next test.
    void creazioneSenzaSpazio() {
        cDocumento d;
        for (int i = 1; i <= 100; ++i)
            d.Quesiti().Add(i);
        const QString p = m_dir.filePath("pieno.rec");
        QString motivo;
        bool creato = true;
        {
            LimiteFile limite(1000);
            QVERIFY(limite.Attivo());
            creato = d.InitializeRecordBase(p, &motivo);
        }
        QVERIFY(!creato);
        QCOMPARE(motivo, QStringLiteral("file troppo grande"));
        QVERIFY(!QFile::exists(p));
    }

    // A write the disk refuses reaches the caller as error 75 with its reason in Italian; the
    // records already there stay as they were.
    void scritturaRifiutata() {
        const QString p = m_dir.filePath("rifiuta.rec");
        cRecordBase s;
        QVERIFY(s.CreateNew(p));
        s.WriteRecord(1, {1, 0, 1, 0, 0});
        QString descrizione;
        {
            LimiteFile limite(20);
            QVERIFY(limite.Attivo());
            try {
                s.WriteRecord(3, {7, 0, 7, 0, 0});
            } catch (const cErrore& e) {
                QCOMPARE(e.Numero(), Err::PathFileAccess);
                descrizione = e.Descrizione();
            }
        }
        QCOMPARE(descrizione, QStringLiteral("file troppo grande"));
        QCOMPARE(s.Errore(), descrizione);
        QCOMPARE(s.ReadRecord(1).nEsatte, 1);
        s.WriteRecord(2, {2, 0, 0, 2, 2}); // room again: writes go on
        QCOMPARE(s.ReadRecord(2).bnUltimoEsito, 2);
    }
#endif

    // The statistics file's name is a link (to a user's file, or dangling): nothing is opened,
    // made or written through it.
    void collegamentoNonSeguito_data() {
        QTest::addColumn<bool>("bersaglioEsiste");
        QTest::newRow("link to a user's file") << true;
        QTest::newRow("dangling link") << false;
    }
    void collegamentoNonSeguito() {
        QFETCH(bool, bersaglioEsiste);
        QTemporaryDir dir;
        const QString target = dir.filePath("lettera.txt");
        if (bersaglioEsiste) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Cara Anna,");
        }
        const QString p = dir.filePath("qrv27.bin.rec");
        QVERIFY(QFile::link(target, p));
        cRecordBase s;
        QVERIFY(!s.OpenExisting(p));
        QVERIFY(!s.Initialized());
        QVERIFY(!s.Errore().isEmpty());
        QVERIFY(!s.CreateNew(p));
        cDocumento d;
        d.Quesiti().Add(1);
        QString motivo;
        QVERIFY(!d.InitializeRecordBase(p, &motivo));
        QVERIFY(motivo.contains(QStringLiteral("collegamento simbolico")));
        QVERIFY(QFileInfo(p).isSymLink());
        QCOMPARE(QFile::exists(target), bersaglioEsiste);
        if (bersaglioEsiste)
            QCOMPARE(contenuto(target), QByteArray("Cara Anna,"));
    }
};

QTEST_GUILESS_MAIN(tst_recordbase)
#include "tst_recordbase.moc"
