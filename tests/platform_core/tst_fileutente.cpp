// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's files are opened without following a link, refuse what is not a plain file, and are
// made for their owner only in an installed copy.
#include "LimiteFile.h"

#include "platform/core/DataFolders.h"
#include "platform/core/FileUtente.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using platform::Creazione;

namespace {

bool Scrivi(const QString& path, const QByteArray& dati) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_fileutente : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { platform::test::ForzaSoloProprietario(-1); }

    // A link in the file's place is refused for every way of opening, whatever it points at;
    // what it points at is left as it was.
    void collegamentoRifiutato_data() {
        QTest::addColumn<QString>("bersaglio"); // "file", "cartella" or "mancante"
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("crea");
        const int rw = int(QIODevice::ReadWrite), app = int(QIODevice::WriteOnly | QIODevice::Append);
        QTest::newRow("to a file, read-write") << "file" << rw << int(Creazione::No);
        QTest::newRow("to a file, read only") << "file" << int(QIODevice::ReadOnly) << int(Creazione::No);
        QTest::newRow("to a file, appended, made if missing") << "file" << app << int(Creazione::SeManca);
        QTest::newRow("to a missing file, made if missing") << "mancante" << rw << int(Creazione::SeManca);
        QTest::newRow("to a missing file, made anew") << "mancante" << rw << int(Creazione::Esclusiva);
        QTest::newRow("to a folder") << "cartella" << app << int(Creazione::SeManca);
    }
    void collegamentoRifiutato() {
        QFETCH(QString, bersaglio);
        QFETCH(int, modo);
        QFETCH(int, crea);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("del-utente"));
        if (bersaglio == QLatin1String("file"))
            QVERIFY(Scrivi(target, "dati dell'utente"));
        else if (bersaglio == QLatin1String("cartella"))
            QVERIFY(QDir().mkdir(target));
        const QString nome = dir.filePath(QStringLiteral("qrv27.log"));
        QVERIFY(QFile::link(target, nome));

        QFile f;
        QString motivo;
        QVERIFY(!platform::ApriFileUtente(f, nome, QIODevice::OpenMode(modo), Creazione(crea), &motivo));
        QVERIFY(!f.isOpen());
        QCOMPARE(motivo, platform::MotivoCollegamento());
        if (bersaglio == QLatin1String("file"))
            QCOMPARE(Leggi(target), QByteArray("dati dell'utente"));
        else
            QCOMPARE(QFileInfo::exists(target), bersaglio == QLatin1String("cartella"));
    }

#ifdef Q_OS_UNIX
    // A pipe in the file's place would block the program on opening and feed it whatever comes.
    void nonUnFileOrdinario() {
        QTemporaryDir dir;
        const QString nome = dir.filePath(QStringLiteral("qrv27.bin.rec"));
        QCOMPARE(::mkfifo(QFile::encodeName(nome).constData(), 0600), 0);
        QFile f;
        QString motivo;
        QVERIFY(!platform::ApriFileUtente(f, nome, QIODevice::ReadWrite, Creazione::No, &motivo));
        QCOMPARE(motivo, QStringLiteral("non è un file ordinario"));
    }

    // New files and the data folder are the owner's alone in an installed copy, and keep the
    // usual rights in a portable one; an existing file's rights are not changed.
    void dirittiDelProprietario_data() {
        QTest::addColumn<bool>("installata");
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("cartella");
        QTest::newRow("installed") << true << 0600 << 0700;
        QTest::newRow("portable") << false << (0666 & ~Umask()) << (0777 & ~Umask());
    }
    void dirittiDelProprietario() {
        QFETCH(bool, installata);
        QFETCH(int, file);
        QFETCH(int, cartella);
        platform::test::ForzaSoloProprietario(installata ? 1 : 0);
        QTemporaryDir dir;
        const QString dati = dir.filePath(QStringLiteral("share/Pelmora/Pelmora"));
        platform::CreaCartellaUtente(dati);
        QCOMPARE(Modo(dati), cartella);
        const QString nome = QDir(dati).filePath(QStringLiteral("qrv27.bin.rec"));
        QFile f;
        QVERIFY(platform::ApriFileUtente(f, nome, QIODevice::ReadWrite, Creazione::Esclusiva));
        f.close();
        QCOMPARE(Modo(nome), file);
        const QString vecchio = dir.filePath(QStringLiteral("vecchio.log"));
        QVERIFY(Scrivi(vecchio, "x"));
        QVERIFY(QFile::setPermissions(vecchio, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadOther));
        QVERIFY(platform::ApriFileUtente(f, vecchio, QIODevice::WriteOnly | QIODevice::Append,
                                         Creazione::SeManca));
        f.close();
        QCOMPARE(Modo(vecchio), 0604);
    }

    // A write the disk refuses is named in Italian, and a file opened in append mode appends.
    void scritturaRifiutata() {
        QTemporaryDir dir;
        const QString nome = dir.filePath(QStringLiteral("qrv27.log"));
        QVERIFY(Scrivi(nome, "prima\r\n"));
        QFile f;
        QVERIFY(platform::ApriFileUtente(
            f, nome, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, Creazione::No));
        QCOMPARE(f.write("dopo\r\n"), qint64(6));
        QVERIFY(platform::SincronizzaFile(f));
        {
            LimiteFile limite(f.size());
            QVERIFY(limite.Attivo());
            errno = 0;
            QCOMPARE(f.write("troppo"), qint64(-1));
            QCOMPARE(platform::MotivoErrore(errno), QStringLiteral("file troppo grande"));
        }
        f.close();
        QCOMPARE(Leggi(nome), QByteArray("prima\r\ndopo\r\n"));
    }

private:
    static int Umask() {
        const mode_t m = ::umask(0);
        ::umask(m);
        return int(m);
    }
    static int Modo(const QString& path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return -1;
        return int(st.st_mode & 0777);
    }
#endif
};

QTEST_GUILESS_MAIN(tst_fileutente)
#include "tst_fileutente.moc"
