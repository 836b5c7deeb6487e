// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank draw, run as the built program on banks in a temporary folder.
#include "BancaProva.h"
#include "Processo.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using prova::Domanda;

namespace {

using Esito = prova::EsitoProcesso;

// Every call runs the draw subcommand, so callers pass only its options. The program and the
// environment can be swapped, so that senzaCartella can run a copied tool with its own XDG
// folders.
Esito Esegui(const QStringList& argomenti,
             const QString& programma = QStringLiteral(PELMORA_OUT_DIR "/pelmora-bank"),
             const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment()) {
    prova::OpzioniProcesso opzioni;
    opzioni.ambiente = ambiente;
    return prova::EseguiProcesso(programma, QStringList{"draw"} + argomenti, opzioni);
}

// Splits a hand-off file into its lines; every line must end with CR LF.
QList<QByteArray> Righe(const QByteArray& testo, bool& finaliCrLf) {
    // Splitting on LF leaves an empty last element only when the text ends with LF, so the CR LF
    // flag starts true only then. removeLast drops that element, or drops an unterminated last
    // line. Each remaining line must end in CR, and chop removes it. Example: "a\r\nb\r\n" splits
    // to "a\r", "b\r" and "", which gives "a" and "b" with the flag true.
    QList<QByteArray> righe = testo.split('\n');
    finaliCrLf = !righe.isEmpty() && righe.last().isEmpty();
    righe.removeLast();
    for (QByteArray& r : righe) {
        finaliCrLf &= r.endsWith('\r');
        r.chop(1);
    }
    return righe;
}

// A codes line lists numbers that each end with ';', so "11;14;" gives 11 and 14. A line without
// the final ';' yields the single code -1, so the callers' size and range checks fail instead of
// passing on a short list.
QList<int> CodiciRiga(const QByteArray& riga) {
    QList<int> codici;
    if (!riga.endsWith(';'))
        return {-1};
    for (const QByteArray& c : riga.chopped(1).split(';'))
        codici.append(c.toInt());
    return riga.isEmpty() ? QList<int>{} : codici;
}

// Topic 1 holds codes 1..10 (code 4 annulled), topic 2 codes 11..25, topic 19 codes 26..70.
QList<Domanda> Banca() {
    // Index 3 is code 4. Its difficolta of 9 makes it the annulled question that no draw may pick,
    // which is why the expected sets in fileDiSessione_data leave out 4.
    QList<Domanda> d = prova::Argomento(1, 10);
    d[3].difficolta = 9;
    d.append(prova::Argomento(2, 15));
    // The 45 questions of the common topic take codes 26..70, making 70 in all. That count fixes
    // the 70 * 20 byte statistics file the tests expect.
    d.append(prova::Argomento(ModEdizione::IdArgomentoComune, 45));
    return d;
}

} // namespace

// All tests share one bank, written once into m_dir. init deletes its statistics file before each
// test, so every draw starts without one and the checks on a freshly made file hold.
class TestDraw : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_banca, m_statistiche;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFileInfo(PELMORA_OUT_DIR "/pelmora-bank").isExecutable());
        // The statistics file is named after the bank plus ".rec" and sits in the same folder.
        m_banca = m_dir.filePath("qrv27.bin");
        m_statistiche = m_dir.filePath("qrv27.bin.rec");
        QVERIFY(prova::ScriviBanca(m_banca, Banca()));
    }
    void init() { QFile::remove(m_statistiche); }

    void fileDiSessione_data();
    void fileDiSessione();
    void stdoutUgualeAlFile();
    void statisticheNonModificate();
    void stessoSemeStessoTest();
    void errori_data();
    void errori();
    void aiuto();
    void senzaCartella_data();
    void senzaCartella();
    void bancaIlleggibile_data();
    void bancaIlleggibile();
    void statisticheNonScrivibili_data();
    void statisticheNonScrivibili();
};

void TestDraw::fileDiSessione_data() {
    QTest::addColumn<QStringList>("opzioni");
    QTest::addColumn<QSet<int>>("ammessi");
    QTest::addColumn<int>("quanti");
    QTest::addColumn<QByteArray>("campi"); // fields 1, 3, 4 and 5 of the settings line
    // Topic 1 without the annulled code 4 has nine questions.
    QSet<int> argomento1{1, 2, 3, 5, 6, 7, 8, 9, 10};
    QSet<int> argomento2, simulazione;
    for (int c = 11; c <= 25; ++c)
        argomento2.insert(c);
    // Order 5 draws the chosen topic together with the common topic: 15 + 45 = 55 questions.
    simulazione = argomento2;
    for (int c = 26; c <= 70; ++c)
        simulazione.insert(c);
    // The expected fields read topic, order, number and keep flag. So "--topic 2 --number 6" gives
    // "2|0|6|False": the order defaults to 0, and an absent --number is recorded as 0.
    QTest::newRow("argomento 2, sei quesiti")
        << QStringList{"--topic", "2", "--number", "6"} << argomento2 << 6 << QByteArray("2|0|6|False");
    QTest::newRow("argomento 1, tutti")
        << QStringList{"--topic", "1"} << argomento1 << 9 << QByteArray("1|0|0|False");
    // With order 3 and --start 4 the draw runs in bank order from code 4. Code 4 is annulled, so
    // codes 5..10 remain, six in all.
    QTest::newRow("gazzetta dal 4")
        << QStringList{"--topic", "1", "--order", "3", "--start", "4", "--keep-answer-order"}
        << QSet<int>{5, 6, 7, 8, 9, 10} << 6 << QByteArray("1|3|0|True");
    QTest::newRow("simulazione") << QStringList{"--topic", "2", "--order", "5"} << simulazione << 55
                                 << QByteArray("2|5|0|False");
    // The whole bank without the annulled code 4; 140 unless told, all 69 live questions here.
    QSet<int> vivi = argomento1 + simulazione;
    // Without a topic the settings record topic 0. The number is recorded as 140, but the bank has
    // only 69 live questions, so all of them are drawn.
    QTest::newRow("simulazione ufficiale")
        << QStringList{"--order", "6"} << vivi << 69 << QByteArray("0|6|140|False");
    // Order 6 draws from the whole bank whatever the topic, so the allowed set is still vivi.
    // --number 14 limits the count, and topic 2 is only recorded.
    QTest::newRow("simulazione ufficiale di 14")
        << QStringList{"--topic", "2", "--order", "6", "--number", "14"} << vivi << 14
        << QByteArray("2|6|14|False");
}

// A session file has six lines: a header, a ten-field settings line whose field 2 is the bank's
// file name, "0", the codes, one '0' per question, and one correct-answer digit per question.
void TestDraw::fileDiSessione() {
    QFETCH(QStringList, opzioni);
    QFETCH(QSet<int>, ammessi);
    QFETCH(int, quanti);
    QFETCH(QByteArray, campi);
    const QString uscita = m_dir.filePath("test.tmp");
    // Removing the output first keeps a file left by an earlier row from passing the checks.
    QFile::remove(uscita);
    const Esito e = Esegui(QStringList{"--bank-dir", m_dir.path(), "--out", uscita} + opzioni);
    QVERIFY2(e.codice == 0, e.err.constData());
    QVERIFY(e.out.isEmpty());
    QVERIFY2(e.err.isEmpty(), e.err.constData());

    bool crLf = false;
    const QList<QByteArray> righe = Righe(prova::LeggiFile(uscita), crLf);
    QCOMPARE(righe.size(), 6);
    QVERIFY2(crLf, "a line does not end with CR LF");
    QCOMPARE(righe[0], QByteArray("pelmora QRV27 SaveFile"));
    const QList<QByteArray> impostazioni = righe[1].split('|');
    QCOMPARE(impostazioni.size(), 10);
    QCOMPARE(impostazioni[2], QByteArray("qrv27.bin"));
    const QByteArray scelti =
        impostazioni[1] + '|' + impostazioni[3] + '|' + impostazioni[4] + '|' + impostazioni[5];
    QCOMPARE(scelti, campi);
    QCOMPARE(righe[2], QByteArray("0"));

    const QList<int> codici = CodiciRiga(righe[3]);
    QCOMPARE(codici.size(), quanti);
    // Equal sizes of the list and its set mean no code was drawn twice.
    QCOMPARE(QSet<int>(codici.begin(), codici.end()).size(), quanti);
    for (int c : codici)
        QVERIFY2(ammessi.contains(c), qPrintable(QStringLiteral("code %1 not of the chosen topic").arg(c)));
    QCOMPARE(righe[4], QByteArray(quanti, '0'));
    QCOMPARE(righe[5].size(), qsizetype(quanti));
    const bool mantieni = opzioni.contains("--keep-answer-order");
    for (int i = 0; i < quanti; ++i) {
        // With answers kept in order, the correct answer follows from the code: code 6 gives 1 + 5
        // % 4 = 2.
        const int corretta = righe[5][i] - '0';
        QVERIFY(corretta >= 1 && corretta <= 4);
        if (mantieni)
            QCOMPARE(corretta, 1 + (codici[i] - 1) % 4);
    }
    if (mantieni)
        // The gazette order keeps bank order.
        QCOMPARE(codici, (QList<int>{5, 6, 7, 8, 9, 10}));

    // The statistics file is created, one zero record per question of the bank.
    QCOMPARE(prova::LeggiFile(m_statistiche), QByteArray(70 * 20, '\0'));
}

// Without --out the session goes to stdout. The codes are sorted because topic 2 is drawn in
// random order, and all 15 must appear.
void TestDraw::stdoutUgualeAlFile() {
    const Esito e = Esegui({"--bank-dir", m_dir.path(), "--topic", "2", "--keep-answer-order"});
    QVERIFY2(e.codice == 0, e.err.constData());
    bool crLf = false;
    const QList<QByteArray> righe = Righe(e.out, crLf);
    QCOMPARE(righe.size(), 6);
    QVERIFY(crLf);
    QCOMPARE(righe[0], QByteArray("pelmora QRV27 SaveFile"));
    QList<int> codici = CodiciRiga(righe[3]);
    std::sort(codici.begin(), codici.end());
    QList<int> attesi;
    for (int c = 11; c <= 25; ++c)
        attesi.append(c);
    QCOMPARE(codici, attesi);
}

// Each of the 70 questions gets its own record. Six draws over orders 0..5 must leave the file
// byte for byte as written, so drawing only reads statistics.
void TestDraw::statisticheNonModificate() {
    QList<prova::Statistica> s;
    for (int k = 1; k <= 70; ++k)
        s.append(prova::Statistica{k, 1, k % 3, k % 5, k % 2 ? 2 : 1});
    const QByteArray prima = prova::RecordStatistiche(s);
    QVERIFY(prova::ScriviFile(m_statistiche, prima));
    for (const char* ordine : {"0", "1", "2", "3", "4", "5"}) {
        const Esito e = Esegui({"--bank-dir", m_dir.path(), "--topic", "1", "--order", ordine});
        QVERIFY2(e.codice == 0, e.err.constData());
    }
    QCOMPARE(prova::LeggiFile(m_statistiche), prima);
    // Only the marked questions of topic 1 (odd codes), more wrong answers (code % 5) first.
    const Esito e = Esegui({"--bank-dir", m_dir.path(), "--topic", "1", "--order", "4"});
    bool crLf = false;
    QList<int> codici = CodiciRiga(Righe(e.out, crLf).value(3));
    // The odd codes of topic 1 are 1, 3, 5, 7 and 9, with k % 5 of 1, 3, 0, 2 and 4. Putting the
    // most wrong answers first gives 9, 3, 7, 1, 5.
    QCOMPARE(codici, (QList<int>{9, 3, 7, 1, 5}));
}

// The same seed must give the same lines from index 2 on: the "0" line, the codes and the answers.
// mid(2) leaves out the header and the settings line. Seed 43 must change the codes line of the 45
// questions of topic 19.
void TestDraw::stessoSemeStessoTest() {
    const QStringList a{"--bank-dir", m_dir.path(), "--topic", "19", "--seed", "42"};
    const Esito uno = Esegui(a);
    const Esito due = Esegui(a);
    QCOMPARE(uno.codice, 0);
    QCOMPARE(due.codice, 0);
    bool crLf = false;
    const QList<QByteArray> r1 = Righe(uno.out, crLf), r2 = Righe(due.out, crLf);
    QCOMPARE(r1.mid(2), r2.mid(2));
    const Esito altro = Esegui({"--bank-dir", m_dir.path(), "--topic", "19", "--seed", "43"});
    QVERIFY(Righe(altro.out, crLf).value(3) != r1.value(3));
}

// Each row must fail with exit 2, print nothing on stdout, and give a message that names the bad
// value or option.
void TestDraw::errori_data() {
    QTest::addColumn<QStringList>("opzioni");
    QTest::addColumn<QByteArray>("messaggio");
    const QString cartella = m_dir.path();
    QTest::newRow("argomento fuori banca")
        << QStringList{"--bank-dir", cartella, "--topic", "25"} << QByteArray("25");
    QTest::newRow("cartella mancante")
        << QStringList{"--bank-dir", cartella + "/manca"} << QByteArray("manca");
    QTest::newRow("cartella vuota") << QStringList{"--bank-dir", "", "--topic", "2"}
                                    << QByteArray("--bank-dir");
    QTest::newRow("numero non intero")
        << QStringList{"--bank-dir", cartella, "--number", "x"} << QByteArray("--number");
    QTest::newRow("valore mancante") << QStringList{"--bank-dir", cartella, "--order"}
                                     << QByteArray("--order");
    QTest::newRow("opzione sconosciuta")
        << QStringList{"--bank-dir", cartella, "--shuffle"} << QByteArray("--shuffle");
    QTest::newRow("argomento negativo")
        << QStringList{"--bank-dir", cartella, "--topic", "-1"} << QByteArray("--topic");
}

// The output is filled with "prima" beforehand, so any write, even a partial one or an open that
// empties the file, shows up as a changed file.
void TestDraw::errori() {
    QFETCH(QStringList, opzioni);
    QFETCH(QByteArray, messaggio);
    const QString uscita = m_dir.filePath("errore.tmp");
    QVERIFY(prova::ScriviFile(uscita, "prima"));
    const Esito e = Esegui(opzioni + QStringList{"--out", uscita});
    QVERIFY2(e.codice == 2, qPrintable(QStringLiteral("exit code %1, expected 2").arg(e.codice)));
    QVERIFY(e.out.isEmpty());
    QVERIFY2(e.err.contains(messaggio), e.err.constData());
    QCOMPARE(prova::LeggiFile(uscita), QByteArray("prima"));
}

// Help exits 0 and names every option of draw on stdout.
void TestDraw::aiuto() {
    const Esito e = Esegui({"--help"});
    QCOMPARE(e.codice, 0);
    for (const char* opzione :
         {"--bank-dir", "--topic", "--order", "--number", "--start", "--keep-answer-order", "--out"})
        QVERIFY2(e.out.contains(opzione), opzione);
}

// Without --bank-dir the tool takes Pelmora's bank: beside itself in a portable copy, else the
// installation's, with the statistics file in the user's data folder and none beside the bank.
void TestDraw::senzaCartella_data() {
    QTest::addColumn<QString>("cartellaBanca");   // relative to the copy's root
    QTest::addColumn<QString>("fileStatistiche"); // relative to the copy's root
    QTest::newRow("copia portatile") << "bin"
                                     << "bin/qrv27.bin.rec";
    QTest::newRow("copia installata") << "share/pelmora"
                                      << "utente/Pelmora/Pelmora/qrv27.bin.rec";
}

// Builds a copy in a temporary folder, with the tool in bin and the bank in bin or share/pelmora.
// XDG_DATA_HOME points to utente and XDG_DATA_DIRS to the empty vuota, so the tool finds only the
// copy's own folders.
void TestDraw::senzaCartella() {
    QFETCH(QString, cartellaBanca);
    QFETCH(QString, fileStatistiche);
    QTemporaryDir copia;
    QVERIFY(copia.isValid());
    const QDir radice(copia.path());
    QVERIFY(radice.mkpath("bin") && radice.mkpath(cartellaBanca) && radice.mkpath("vuota"));
    const QString programma = radice.filePath("bin/pelmora-bank");
    QVERIFY(QFile::copy(PELMORA_OUT_DIR "/pelmora-bank", programma));
    QVERIFY(QFile::copy(m_banca, radice.filePath(cartellaBanca + "/qrv27.bin")));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("XDG_DATA_HOME", radice.filePath("utente"));
    ambiente.insert("XDG_DATA_DIRS", radice.filePath("vuota"));

    const Esito e = Esegui({"--topic", "2", "--number", "3"}, programma, ambiente);
    QVERIFY2(e.codice == 0, e.err.constData());
    bool crLf = false;
    QCOMPARE(CodiciRiga(Righe(e.out, crLf).value(3)).size(), 3);
    // A fresh statistics file of 70 zero records must appear where the row expects it.
    QCOMPARE(prova::LeggiFile(radice.filePath(fileStatistiche)), QByteArray(70 * 20, '\0'));
    // For the installed layout, no statistics file may appear beside the bank.
    if (cartellaBanca != QLatin1String("bin"))
        QVERIFY2(!QFile::exists(radice.filePath(cartellaBanca + "/qrv27.bin.rec")),
                 "statistics written into the installation");
}

// A bank the tool cannot draw from is said so, and nothing is written: neither the test nor the
// statistics file.
void TestDraw::bancaIlleggibile_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("senzaDiritti"); // the bank cannot be opened at all
    QTest::addColumn<QByteArray>("messaggio");
    QTest::newRow("empty") << QByteArray() << false << QByteArray("la banca è vuota");
    QTest::newRow("not a bank") << QByteArray("Caro diario,\r\noggi...\r\n") << false
                                << QByteArray("non è un file della banca");
    QTest::newRow("questions without topics") << QByteArray("NR:5\r\nQI:1,1,1,1\r\nQD:ABCDE\r\n") << false
                                              << QByteArray("non è un file della banca");
    QTest::newRow("a file nobody may read")
        << QByteArray() << true << QByteArray("impossibile leggere la banca");
}

void TestDraw::bancaIlleggibile() {
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, senzaDiritti);
    QFETCH(QByteArray, messaggio);
    QTemporaryDir dir;
    const QString banca = dir.filePath("qrv27.bin");
    const QString uscita = dir.filePath("test.tmp");
    // The bank name becomes a link to a file that reading refuses. The test is skipped where no
    // such file exists.
    if (senzaDiritti) {
        // A file the system lets nobody read, not even an administrator.
        const QString illeggibile = QStringLiteral("/proc/sys/vm/compact_memory");
        if (!QFile::exists(illeggibile))
            QSKIP("no file that refuses reading to every user on this system");
        QVERIFY(QFile::link(illeggibile, banca));
    } else {
        QVERIFY(prova::ScriviFile(banca, contenuto));
    }
    QVERIFY(prova::ScriviFile(uscita, "prima"));
    const Esito e = Esegui({"--bank-dir", dir.path(), "--out", uscita});
    QCOMPARE(e.codice, 2);
    QVERIFY2(e.err.contains(messaggio), e.err.constData());
    QCOMPARE(prova::LeggiFile(uscita), QByteArray("prima"));
    // No statistics file appears beside a bank the tool could not draw from.
    QVERIFY(!QFile::exists(dir.filePath("qrv27.bin.rec")));
}

// A statistics file that cannot be written is said once on stderr, naming it; the test is drawn
// all the same.
void TestDraw::statisticheNonScrivibili_data() {
    QTest::addColumn<int>("caso");
    QTest::newRow("a folder in its place") << 0;
    QTest::newRow("a file nobody may write") << 1;
}

// Case 0 puts a folder where the statistics file would go. Case 1 makes that name a link to a file
// that writing refuses.
void TestDraw::statisticheNonScrivibili() {
    QFETCH(int, caso);
    QTemporaryDir dir;
    const QString statistiche = dir.filePath("qrv27.bin.rec");
    QVERIFY(prova::ScriviBanca(dir.filePath("qrv27.bin"), Banca()));
    if (caso == 0) {
        QVERIFY(QDir(dir.path()).mkdir("qrv27.bin.rec"));
    } else {
        // Refused to every user, an administrator too.
        const QString soloLettura = QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size");
        if (!QFile::exists(soloLettura))
            QSKIP("no file that refuses writing to every user on this system");
        QVERIFY(QFile::link(soloLettura, statistiche));
    }
    const QString uscita = dir.filePath("test.tmp");
    const Esito e = Esegui({"--bank-dir", dir.path(), "--topic", "2", "--order", "2", "--out", uscita});
    QVERIFY2(e.codice == 0, e.err.constData());
    // The warning must appear exactly once, and it must name the statistics path in the platform's
    // own separators.
    QCOMPARE(e.err.count("le statistiche di questo test non verranno registrate"), qsizetype(1));
    QVERIFY2(e.err.contains(QDir::toNativeSeparators(statistiche).toUtf8()), e.err.constData());
    // The session is still written even though the statistics are not.
    QVERIFY(prova::LeggiFile(uscita).startsWith("pelmora QRV27 SaveFile\r\n"));
}

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(TestDraw)
#include "tst_draw.moc"
