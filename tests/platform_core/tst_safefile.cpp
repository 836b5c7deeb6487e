// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of whole files: a failed write never replaces a good file, and says why.
#include "LimiteFile.h"
#include "platform/core/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QByteArray contenuto(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}
bool scrivi(const QString& path, const QByteArray& dati) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}
} // namespace

class tst_safefile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void riuscita() {
        QTemporaryDir dir;
        const QString p = dir.filePath("f.txt");
        QVERIFY(scrivi(p, "vecchio"));
        platform::SafeFile f(p);
        QVERIFY(f.Open());
        QVERIFY(f.Write("nuo"));
        QCOMPARE(f.Device()->write("vo"), qint64(2));  // streamed writes go to the same file
        QCOMPARE(contenuto(p), QByteArray("vecchio")); // nothing replaced before the commit
        QVERIFY(f.Commit());
        QCOMPARE(contenuto(p), QByteArray("nuovo"));
    }

    void senzaCommitNienteCambia() {
        QTemporaryDir dir;
        const QString p = dir.filePath("f.txt");
        QVERIFY(scrivi(p, "vecchio"));
        {
            platform::SafeFile f(p);
            QVERIFY(f.Open());
            QVERIFY(f.Write("mezzo"));
        }
        QCOMPARE(contenuto(p), QByteArray("vecchio"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.txt"}); // no leftover
    }

    void cartellaMancante() {
        QTemporaryDir dir;
        QString errore;
        QVERIFY(!platform::WriteFileSafely(dir.filePath("manca/f.txt"), "x", &errore));
        QCOMPARE(errore, QStringLiteral("file o cartella inesistente"));
    }

    // A write cut short by the system (here a file size limit, as a full disk would) keeps the
    // old file and names the reason in Italian.
    void scritturaTroncata() {
#ifdef Q_OS_UNIX
        QTemporaryDir dir;
        const QString p = dir.filePath("f.txt");
        QVERIFY(scrivi(p, "buono"));
        QString errore;
        bool ok = true;
        {
            prova::LimiteFile limite(64);
            QVERIFY(limite.Attivo());
            ok = platform::WriteFileSafely(p, QByteArray(4096, 'x'), &errore);
        }
        QVERIFY(!ok);
        QCOMPARE(errore, QStringLiteral("file troppo grande"));
        QCOMPARE(contenuto(p), QByteArray("buono"));
#else
        QSKIP("needs a file size limit");
#endif
    }
};

QTEST_GUILESS_MAIN(tst_safefile)
#include "tst_safefile.moc"
