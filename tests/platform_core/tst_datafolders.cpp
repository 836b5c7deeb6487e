// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Portable or installed: where the bank is read and where the user's files go, on folder trees
// laid out in a temporary folder.
#include "platform/core/DataFolders.h"
#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each row of regola builds its own folder tree in a fresh temporary folder, so rows share no
// files.
class TestDataFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regola_data();
    void regola();
    void cartellaImpostataSempreportatile();
    void fileNellaCartella_data();
    void fileNellaCartella();
    // Runs after every test function, so a folder set by SetProgramFolder in one slot does not
    // carry into the next.
    void cleanup() { platform::SetProgramFolder(QString()); }
};

void TestDataFolders::regola_data() {
    // Paths are relative to the temporary root; a trailing slash makes a folder with the bank's
    // name instead of a file.
    QTest::addColumn<QStringList>("banche");        // bank files to lay out (a trailing "/": a folder)
    QTest::addColumn<QString>("programma");         // folder of the executable
    QTest::addColumn<QStringList>("postiStandard"); // standard data locations, in search order
    QTest::addColumn<bool>("installata");
    QTest::addColumn<QString>("cartellaBanca");
    QTest::addColumn<QString>("cartellaUtente");

    // Relative here, made absolute under the root before the call, and searched in this order.
    const QStringList posti{"dati1", "dati2", "dati3"};
    // A bank next to the executable wins over the one in the prefix: the copy is portable and the
    // user's files stay beside the program.
    QTest::newRow("banca accanto al programma")
        << QStringList{"usr/bin/qrv27.bin", "usr/share/pelmora/qrv27.bin"} << "usr/bin" << posti << false
        << "usr/bin"
        << "usr/bin";
    // The prefix location ../share/pelmora is preferred over the standard locations, and user data
    // then goes to the separate utente folder.
    QTest::newRow("installata nel prefisso")
        << QStringList{"usr/share/pelmora/qrv27.bin", "dati1/pelmora/qrv27.bin"} << "usr/bin" << posti << true
        << "usr/share/pelmora"
        << "utente";
    QTest::newRow("prefisso qualsiasi") << QStringList{"opt/pm/share/pelmora/qrv27.bin"} << "opt/pm/bin"
                                        << posti << true << "opt/pm/share/pelmora"
                                        << "utente";
    // With no bank beside the program or in the prefix, the first standard location holding one
    // wins, here dati2 before dati3.
    QTest::newRow("posti standard nel loro ordine")
        << QStringList{"dati3/pelmora/qrv27.bin", "dati2/pelmora/qrv27.bin"} << "usr/bin" << posti << true
        << "dati2/pelmora"
        << "utente";
    // Folders named qrv27.bin are passed over at every level, leaving the file in dati3.
    QTest::newRow("una cartella non e' una banca")
        << QStringList{"usr/bin/qrv27.bin/", "usr/share/pelmora/qrv27.bin/", "dati3/pelmora/qrv27.bin"}
        << "usr/bin" << posti << true << "dati3/pelmora"
        << "utente";
    // Only the exact file name qrv27.bin counts as a bank.
    QTest::newRow("altra banca non conta") << QStringList{"usr/bin/altra.bin", "dati1/pelmora/qrv27.bin"}
                                           << "usr/bin" << posti << true << "dati1/pelmora"
                                           << "utente";
    // Nowhere: the program folder, so that the start-up check reports the missing bank.
    QTest::newRow("nessuna banca") << QStringList{"usr/share/pelmora/"} << "usr/bin" << posti << false
                                   << "usr/bin"
                                   << "usr/bin";
}

void TestDataFolders::regola() {
    QFETCH(QStringList, banche);
    QFETCH(QString, programma);
    QFETCH(QStringList, postiStandard);
    QFETCH(bool, installata);
    QFETCH(QString, cartellaBanca);
    QFETCH(QString, cartellaUtente);

    QTemporaryDir radice;
    QVERIFY(radice.isValid());
    const QDir r(radice.path());
    QVERIFY(r.mkpath(programma));
    for (const QString& b : banche) {
        // A folder entry is only created; the continue keeps it from also being opened as a file.
        if (b.endsWith('/')) {
            QVERIFY(r.mkpath(b));
            continue;
        }
        QVERIFY(r.mkpath(QFileInfo(b).path()));
        QFile f(r.filePath(b));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("AM:Argomento\r\n");
    }
    QStringList posti;
    for (const QString& p : postiStandard)
        posti << r.filePath(p);

    // Arguments are the program folder, the bank's file name, the prefix path relative to the
    // program folder, the standard locations and the user folder used when installed.
    const platform::DataFolders c = platform::DecideDataFolders(
        r.filePath(programma), "qrv27.bin", "../share/pelmora", posti, r.filePath("utente"));
    QCOMPARE(c.installed, installata);
    // cleanPath folds a form such as usr/bin/../share/pelmora into usr/share/pelmora, so the
    // comparison does not depend on how the folder was joined.
    QCOMPARE(QDir::cleanPath(c.bank), r.filePath(cartellaBanca));
    QCOMPARE(QDir::cleanPath(c.userData), r.filePath(cartellaUtente));
}

// Tests point the program folder at a temporary folder, with or without a bank in it: the copy is
// then portable, so nothing is looked for or written elsewhere.
void TestDataFolders::cartellaImpostataSempreportatile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    platform::SetProgramFolder(cartella.path());
    const platform::DataFolders c = platform::FindDataFolders();
    QVERIFY(!c.installed);
    QCOMPARE(c.bank, cartella.path());
    QCOMPARE(c.userData, cartella.path());
}

void TestDataFolders::fileNellaCartella_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("assoluto");
    QTest::newRow("nome semplice") << "qrv27.log" << false;
    // An absolute name is expected back unchanged, while a plain name is joined to the program
    // folder.
    QTest::newRow("percorso assoluto") << QDir::rootPath() + "altrove/qrv27.bin.rec" << true;
}

void TestDataFolders::fileNellaCartella() {
    QFETCH(QString, nome);
    QFETCH(bool, assoluto);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    platform::SetProgramFolder(cartella.path());
    const QString atteso = assoluto ? nome : QDir(cartella.path()).filePath(nome);
    QCOMPARE(platform::InUserDataFolder(nome), atteso);
    // In a portable copy the bank folder and the user folder are both the program folder, so both
    // helpers give the same path.
    QCOMPARE(platform::InBankFolder(nome), atteso);
}

QTEST_GUILESS_MAIN(TestDataFolders)
#include "tst_datafolders.moc"
