// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/ModEdizione.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Settings.h"
#include "trainer/logic/ModGlobal.h"

#include <QtTest>

class tst_global : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Reads the log from the temporary folder and splits it on '\n' only, so each line keeps its
    // trailing '\r'; the empty piece after the final newline is dropped, and a missing or
    // unreadable log gives an empty list.
    QList<QByteArray> righeLog() const {
        QFile f(m_dir.filePath("qrv27.log"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> r = f.readAll().split('\n');
        if (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }

private Q_SLOTS:
    // Each test starts from reset global state, with the program folder pointed at the temporary
    // folder and no log left over from an earlier test.
    void init() {
        AzzeraStatoGlobale();
        platform::SetProgramFolder(m_dir.path());
        QFile::remove(m_dir.filePath("qrv27.log"));
    }

    void settingsLine() {
        TestSettings.Argomento = 12;
        TestSettings.NomeFileBanca = "qrv27.bin";
        TestSettings.Ordine = 0;
        TestSettings.Numero = 30;
        TestSettings.DontMixAnswers = false;
        TestSettings.RecordErrors = true;
        TestSettings.LowerCase = true; // not part of the line
        TestSettings.Ore = 0;
        TestSettings.Minuti = 50;
        TestSettings.IDIniziale = 1;
        // RigaImpostazioni gives ten '|' fields: a non-empty first field, then Argomento,
        // NomeFileBanca, Ordine, Numero, DontMixAnswers, RecordErrors, Ore, Minuti and IDIniziale
        // in that order, with booleans written as "False" and "True".
        const QStringList campi = RigaImpostazioni().split('|');
        QCOMPARE(campi.size(), 10);
        QVERIFY(!campi[0].isEmpty());
        QCOMPARE(campi.mid(1).join('|'), QString("12|qrv27.bin|0|30|False|True|0|50|1"));
        // Edge values are printed as they are: a Numero of 0 gives "0" in field 4, and a negative
        // Argomento gives "-3" in field 1.
        TestSettings.Numero = 0;
        TestSettings.Argomento = -3;
        QCOMPARE(RigaImpostazioni().split('|')[4], QString("0"));
        QCOMPARE(RigaImpostazioni().split('|')[1], QString("-3"));
    }

    void logLines() {
        TestSettings.NomeFileBanca = "qrv27.bin";
        // The lines are appended in call order, and each one ends in CR LF.
        ScriviLog("DOM:" + RigaImpostazioni());
        ScriviLog(QString::fromUtf8("DOM:dì|12|1"));
        ScriviLog("DOM:x|3|0");
        const QList<QByteArray> r = righeLog();
        QCOMPARE(r.size(), 3);
        for (const QByteArray& riga : r) {
            QVERIFY(riga.startsWith("DOM:"));
            QVERIFY2(riga.endsWith('\r'), "lines end with CR LF");
        }
        // "dì" is written as the single byte 0xEC, not as two UTF-8 bytes.
        QCOMPARE(r[1], QByteArray("DOM:d\xEC|12|1\r")); // Windows-1252
    }

    void logFailuresAreSilent() {
        // Without a bank name, and in a folder that cannot be written, the line is lost quietly.
        ScriviLog("DOM:lost");
        QVERIFY(righeLog().isEmpty());
        TestSettings.NomeFileBanca = "qrv27.bin";
        // The program folder now lies under a regular file, so the log cannot be written there.
        platform::SetProgramFolder(m_dir.filePath("not-a-folder.txt/sub"));
        QFile blocco(m_dir.filePath("not-a-folder.txt"));
        QVERIFY(blocco.open(QIODevice::WriteOnly));
        blocco.close();
        ScriviLog("DOM:lost too");
        // The folder is restored before reading, so righeLog looks in the temporary folder, where
        // nothing may have been written.
        platform::SetProgramFolder(m_dir.path());
        QVERIFY(righeLog().isEmpty());
    }

    void bankPresence() {
        NomeFileBancaEdizione = ModEdizione::NomeFileBancaEdizione();
        // No bank file exists yet, so EsisteBanca is false; an empty file with that name is enough
        // to make it true.
        QVERIFY(!EsisteBanca());
        QFile f(m_dir.filePath("qrv27.bin"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(EsisteBanca());
        // The file is removed so that later tests do not find a bank.
        QFile::remove(m_dir.filePath("qrv27.bin"));
    }

    void statisticsOpenedAndCreated() {
        TestSettings.NomeFileBanca = "qrv27.bin";
        // The statistics file is named after the bank with ".rec" appended.
        QCOMPARE(NomeFileStatistiche(), QString("qrv27.bin.rec"));
        Documento = std::make_shared<cDocumento>();
        for (int i = 1; i <= 3; ++i)
            Documento->Quesiti().Add(i);
        ApriStatistiche();
        QVERIFY(Statistiche && Statistiche->Initialized());
        // With three questions, the new store is 60 bytes long.
        QCOMPARE(QFileInfo(m_dir.filePath("qrv27.bin.rec")).size(), 60);
        Statistiche->WriteRecord(2, {5, 0, 1, 1, 2});
        // An existing file is never rebuilt.
        ApriStatistiche();
        QCOMPARE(Statistiche->ReadRecord(2).nVisualizzate, 5);
        // A file that cannot be created leaves the store closed.
        TestSettings.NomeFileBanca = "missing-folder/qrv27.bin";
        ApriStatistiche();
        QVERIFY(Statistiche && !Statistiche->Initialized());
    }

    void settingsStore() {
        platform::Settings::test::SetFile(m_dir.filePath("settings.ini"));
        // A missing key gives back the default, and a written value is read back and saved under
        // the [QRV27] section.
        QCOMPARE(platform::Settings::Leggi("Numero", "Tutti"), QString("Tutti"));
        platform::Settings::Scrivi("Numero", "30");
        QCOMPARE(platform::Settings::Leggi("Numero", "Tutti"), QString("30"));
        QFile f(m_dir.filePath("settings.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("[QRV27]"));
    }
};

QTEST_GUILESS_MAIN(tst_global)
#include "tst_global.moc"
