// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank never replaces a good file with a bad one: an output that is a file the command
// reads or keeps is refused before anything is written, a source without questions writes no
// bank, and a write cut short leaves the old file in place and says why.
#include "BancaProva.h"
#include "LimiteFile.h"
#include "Strumento.h"

#include "bank/ModGeneratore.h"

#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using prova::Esegui;
using prova::Esito;

// Every entry under a folder with its content (links as links): equal before and after means
// nothing was written, made or replaced.
QMap<QString, QByteArray> Istantanea(const QString& cartella) {
    QMap<QString, QByteArray> voci;
    QDirIterator it(cartella, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo voce(it.next());
        voci.insert(QDir(cartella).relativeFilePath(voce.filePath()),
                    voce.isSymLink() ? "-> " + voce.symLinkTarget().toUtf8()
                    : voce.isDir()   ? QByteArray("<cartella>")
                                     : prova::LeggiFile(voce.filePath()));
    }
    return voci;
}

const QByteArray kPassaggio =
    "pelmora QRV27 SaveFile\r\n0|1|qrv27.bin|0|1|False|True|0|0|1\r\n0\r\n1;\r\n0\r\n1\r\n";

} // namespace

class tst_file_protetti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(QStringLiteral(PELMORA_OUT_DIR "/pelmora-bank")), "pelmora-bank is not built");
    }

    // @D is a folder with the bank "qrv27.bin", its statistics (unless the row says they are not
    // made yet), a hand-off "pmprint.tmp", a readable source "sorgente.txt", a link "collegamento"
    // to the bank and a link "sospeso" to the statistics file.
    void stessoFile_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("statistiche");
        QTest::addColumn<QString>("cosa"); // what the message calls the file

        const QString banca = QStringLiteral("il file della banca");
        const QString statistiche = QStringLiteral("il file delle statistiche");
        QTest::newRow("draw over the bank")
            << QStringList{"draw", "--bank-dir", "@D", "--out", "@D/qrv27.bin"} << true << banca;
        QTest::newRow("draw over the bank, by a subfolder and ..")
            << QStringList{"draw", "--bank-dir", "@D", "--out", "@D/sub/../qrv27.bin"} << true << banca;
        QTest::newRow("draw over the bank, by a link")
            << QStringList{"draw", "--bank-dir", "@D", "--out", "@D/collegamento"} << true << banca;
        QTest::newRow("draw over the statistics")
            << QStringList{"draw", "--bank-dir", "@D", "--out", "@D/./qrv27.bin.rec"} << true << statistiche;
        QTest::newRow("draw over statistics not made yet")
            << QStringList{"draw", "--bank-dir", "@D", "--out", "@D/qrv27.bin.rec"} << false << statistiche;
        QTest::newRow("draw over a link to statistics not made yet")
            << QStringList{"draw", "--bank-dir", "@D", "--out", "@D/sospeso"} << false << statistiche;
        QTest::newRow("print over its hand-off")
            << QStringList{"print", "@D/pmprint.tmp", "--layout", "1", "--out", "@D/./pmprint.tmp"} << true
            << QStringLiteral("il file di passaggio");
        QTest::newRow("print over the bank")
            << QStringList{"print", "@D/pmprint.tmp", "--bank-dir",     "@D", "--layout",
                           "2",     "--out",          "@D/collegamento"}
            << true << banca;
        QTest::newRow("print over the statistics")
            << QStringList{"print", "@D/pmprint.tmp", "--bank-dir",      "@D", "--layout",
                           "1",     "--out",          "@D/qrv27.bin.rec"}
            << true << statistiche;
        QTest::newRow("encode over its source")
            << QStringList{"encode", "@D/sorgente.txt", "@D/sub/../sorgente.txt"} << true
            << QStringLiteral("lo stesso file di SORGENTE");
        QTest::newRow("decode over its bank") << QStringList{"decode", "@D/qrv27.bin", "@D/collegamento"}
                                              << true << QStringLiteral("lo stesso file di BANCA");
        QTest::newRow("import into the file imported")
            << QStringList{"import", "@D/sorgente.txt", "--format", "aiken", "--bank", "@D/./sorgente.txt"}
            << true << QStringLiteral("lo stesso file da importare");
        QTest::newRow("export over the bank")
            << QStringList{"export", "@D/qrv27.bin", "--format", "csv", "--out", "@D/collegamento"} << true
            << banca;
        QTest::newRow("export over the bank's statistics")
            << QStringList{"export", "@D/qrv27.bin", "--format", "gift", "--out", "@D/qrv27.bin.rec"} << true
            << QStringLiteral("il file delle statistiche della banca");
        // The history and the log kept beside the bank, made or not yet.
        const QString storico = QStringLiteral("lo storico dei test");
        const QString registro = QStringLiteral("il registro dei test");
        QTest::newRow("draw over the history")
            << QStringList{"draw", "--bank-dir", "@D", "--out", "@D/qrv27.history.sqlite"} << true << storico;
        QTest::newRow("draw over the log")
            << QStringList{"draw", "--bank-dir", "@D", "--out", "@D/sub/../qrv27.log"} << true << registro;
        QTest::newRow("export over the history")
            << QStringList{"export", "@D/qrv27.bin", "--format", "csv", "--out", "@D/qrv27.history.sqlite"}
            << true << storico;
        QTest::newRow("export over the history's journal")
            << QStringList{"export", "@D/qrv27.bin", "--format",
                           "csv",    "--out",        "@D/qrv27.history.sqlite-wal"}
            << true << QStringLiteral("un file dello storico dei test");
        QTest::newRow("export over the log")
            << QStringList{"export", "@D/qrv27.bin", "--format", "aiken", "--out", "@D/qrv27.log"} << true
            << registro;
        QTest::newRow("print over the history")
            << QStringList{"print", "@D/pmprint.tmp",         "--bank-dir", "@D", "--layout", "1",
                           "--out", "@D/qrv27.history.sqlite"}
            << true << storico;
        QTest::newRow("print over the log")
            << QStringList{"print", "@D/pmprint.tmp", "--bank-dir",  "@D", "--layout",
                           "2",     "--out",          "@D/qrv27.log"}
            << true << registro;
    }
    void stessoFile() {
        QFETCH(QStringList, args);
        QFETCH(bool, statistiche);
        QFETCH(QString, cosa);
        QTemporaryDir dir;
        const QString d = dir.path();
        QVERIFY(QDir(d).mkpath(QStringLiteral("sub")));
        QVERIFY(prova::ScriviBanca(d + "/qrv27.bin", prova::Argomento(1, 10)));
        if (statistiche)
            QVERIFY(prova::ScriviFile(d + "/qrv27.bin.rec", QByteArray(10 * 20, '\0')));
        QVERIFY(prova::ScriviFile(d + "/pmprint.tmp", kPassaggio));
        QVERIFY(prova::ScriviFile(d + "/sorgente.txt", "AM:Argomento 1\nNR:5\n"));
        QVERIFY(QFile::link(d + "/qrv27.bin", d + "/collegamento"));
        QVERIFY(QFile::link(d + "/qrv27.bin.rec", d + "/sospeso"));
        args.replaceInStrings(QStringLiteral("@D"), d);
        const QMap<QString, QByteArray> prima = Istantanea(d);

        const Esito e = Esegui(args);
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(QStringLiteral("è ") + cosa + QLatin1Char(':')), qPrintable(e.err));
        QCOMPARE(Istantanea(d), prima);
    }

    // A source that holds neither a topic nor a question would make a bank that loads as empty.
    void sorgenteSenzaQuesiti_data() {
        QTest::addColumn<QByteArray>("sorgente");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("blank lines") << QByteArray("\n\r\n\n");
        QTest::newRow("answer count only") << QByteArray("NR:5\n");
    }
    void sorgenteSenzaQuesiti() {
        QFETCH(QByteArray, sorgente);
        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("sorgente.txt"));
        const QString banca = dir.filePath(QStringLiteral("qrv27.bin"));
        QVERIFY(prova::ScriviFile(src, sorgente));
        QVERIFY(prova::ScriviFile(banca, "buona"));
        const Esito e = Esegui({QStringLiteral("encode"), src, banca});
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(QStringLiteral("nessun argomento e nessun quesito")), qPrintable(e.err));
        QCOMPARE(prova::LeggiFile(banca), QByteArray("buona"));
    }

    // decode and generate write through the safe writer: a write the system cuts short (a file
    // size limit here, as a full disk would) or a place that cannot hold a file leaves what was
    // there, and the reason is said with exit 2.
    void scritturaFallita_data() {
        QTest::addColumn<QStringList>("args"); // @B a bank, @O the output
        QTest::addColumn<bool>("limite");      // true: a file size limit; false: the folder is a file
        QTest::addColumn<QString>("motivo");
        const QStringList decode{"decode", "@B", "@O"};
        const QStringList generate{"generate", "--questions", "3", "@O"};
        const QStringList leggibile{"generate", "--questions", "3", "--readable", "@O"};
        const QString grande = QStringLiteral("file troppo grande");
        const QString percorso = QStringLiteral("percorso non valido");
        QTest::newRow("decode, cut short") << decode << true << grande;
        QTest::newRow("generate, cut short") << generate << true << grande;
        QTest::newRow("generate --readable, cut short") << leggibile << true << grande;
        QTest::newRow("decode, folder is a file") << decode << false << percorso;
        QTest::newRow("generate, folder is a file") << generate << false << percorso;
        QTest::newRow("generate --readable, folder is a file") << leggibile << false << percorso;
    }
    void scritturaFallita() {
        QFETCH(QStringList, args);
        QFETCH(bool, limite);
        QFETCH(QString, motivo);
#ifndef Q_OS_UNIX
        if (limite)
            QSKIP("needs a file size limit");
#endif
        QTemporaryDir dir;
        const QString banca = dir.filePath(QStringLiteral("qrv27.bin"));
        QVERIFY(ModGeneratore::ScriviBanca(banca, {20, 1, ModEdizione::NumeroArgomenti}));
        QVERIFY(prova::ScriviFile(dir.filePath(QStringLiteral("blocco")), "un file"));
        const QString uscita =
            dir.filePath(limite ? QStringLiteral("uscita") : QStringLiteral("blocco/uscita"));
        if (limite)
            QVERIFY(prova::ScriviFile(uscita, "buono"));
        args.replaceInStrings(QStringLiteral("@B"), banca);
        args.replaceInStrings(QStringLiteral("@O"), uscita);
        const QMap<QString, QByteArray> prima = Istantanea(dir.path());

        std::function<void()> figlio;
#ifdef Q_OS_UNIX
        if (limite)
            figlio = [] { prova::LimiteFile::NelFiglio(64); };
#endif
        const Esito e = Esegui(args, figlio);
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(QStringLiteral("impossibile scrivere il file: ") + motivo),
                 qPrintable(e.err));
        QCOMPARE(Istantanea(dir.path()), prima);
    }
};

QTEST_GUILESS_MAIN(tst_file_protetti)
#include "tst_file_protetti.moc"
