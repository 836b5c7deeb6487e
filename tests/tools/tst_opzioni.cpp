// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options of every pelmora-bank command: misuse is told in the tool's own Italian words,
// naming what was written, and ends with exit code 2; "--option=value" is the option too.

#include "Strumento.h"

#include <QtTest>

using namespace prova;

// Each row runs the tool once through Esegui and pins its exit code and one piece of its wording,
// so a change in any command's parser or messages shows up here.
class tst_opzioni : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected text is matched as a substring, so the "pelmora-bank <command>: " prefix and
    // the "(vedere --help)" tail are checked only in rows that spell them out. Each command keeps
    // its own phrasing, e.g. "argomento inatteso" in import and history, "opzione sconosciuta" in
    // draw and print.
    void uso_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codice");
        QTest::addColumn<QString>("messaggio"); // on stderr; on stdout with code 0
        // The bank path lies under a directory that does not exist, so any row that got as far as
        // opening it would fail there instead of touching a real file.
        const QString b = QStringLiteral("/nonexistent/b.bin");
        QTest::newRow("import unknown option")
            << QStringList{"import", "x", "--bogus"} << 2
            << "pelmora-bank import: argomento inatteso '--bogus' (vedere --help)";
        QTest::newRow("import value missing")
            << QStringList{"import", "x", "--format", "csv", "--bank"} << 2
            << "pelmora-bank import: --bank vuole un valore (vedere --help)";
        QTest::newRow("import second file") << QStringList{"import", "x", "y", "--format", "csv", "--bank", b}
                                            << 2 << "argomento inatteso 'y'";
        // With both options in "--option=value" form, parsing succeeds and the run stops only when
        // the source cannot be opened, which shows that "=" was split into option and value.
        QTest::newRow("import with =")
            << QStringList{"import", "/nonexistent/x", "--format=csv", "--bank=" + b} << 2
            << "/nonexistent/x: impossibile aprire";
        // The first mapping is well formed and the second lacks "=", so the error shows that every
        // repetition of the option is checked, not only the first.
        QTest::newRow("import repeated mapping checked")
            << QStringList{"import",         "x",     "--format",       "gift",
                           "--bank",         b,       "--map-category", "A=Cardiologia",
                           "--map-category", "Storia"}
            << 2 << "--map-category vuole \"CATEGORIA=ARGOMENTO\", non 'Storia'";
        QTest::newRow("export value missing") << QStringList{"export", b, "--format", "csv", "--out"} << 2
                                              << "pelmora-bank export: --out vuole un valore";
        QTest::newRow("export second bank")
            << QStringList{"export", b, "c.bin", "--format", "csv", "--out", "y"} << 2
            << "argomento inatteso 'c.bin'";
        QTest::newRow("draw unknown option") << QStringList{"draw", "--frobnicate"} << 2
                                             << "pelmora-bank draw: opzione sconosciuta '--frobnicate'";
        QTest::newRow("draw value missing")
            << QStringList{"draw", "--seed"} << 2 << "manca il valore di --seed";
        // The token after --order is taken as its value even though it starts with dashes, so the
        // error names '--out' as a bad number rather than as an option.
        QTest::newRow("draw value that looks like an option")
            << QStringList{"draw", "--order", "--out", "x"} << 2
            << "--order vuole un numero intero, non '--out'";
        QTest::newRow("draw takes no file") << QStringList{"draw", "x"} << 2 << "opzione sconosciuta 'x'";
        QTest::newRow("draw single dash word")
            << QStringList{"draw", "-frob"} << 2 << "opzione sconosciuta '-frob'";
        // "-3" is likewise read as the value of --number and is rejected for its sign, not as an
        // unknown option.
        QTest::newRow("draw negative number as a value")
            << QStringList{"draw", "--number", "-3", "--bank-dir", "/nonexistent"} << 2
            << "--number non può essere negativo";
        QTest::newRow("generate value missing")
            << QStringList{"generate", "b", "--questions"} << 2
            << "--questions vuole un numero intero non negativo fino a 10000000";
        // A switch given a value with "=" is refused as a whole token.
        QTest::newRow("generate value for a switch")
            << QStringList{"generate", "--readable=1", "--questions", "1", "b"} << 2
            << "argomento inatteso '--readable=1'";
        QTest::newRow("print unknown option")
            << QStringList{"print", "-", "--bogus"} << 2
            << "pelmora-bank print: opzione sconosciuta --bogus (vedi --help)";
        QTest::newRow("print layout missing")
            << QStringList{"print", "x", "--layout"} << 2 << "--layout vuole 1 o 2";
        QTest::newRow("print two files") << QStringList{"print", "a", "b", "--layout", "1", "--out", "x.docx"}
                                         << 2 << "un solo file di passaggio";
        QTest::newRow("history value missing")
            << QStringList{"history", "--at"} << 2 << "argomento inatteso '--at'";
        QTest::newRow("history takes no file")
            << QStringList{"history", "x"} << 2 << "argomento inatteso 'x'";
        QTest::newRow("check an option") << QStringList{"check", "--x"} << 2 << "serve un argomento, BANCA";
        QTest::newRow("encode one file")
            << QStringList{"encode", "a"} << 2 << "servono due argomenti, SORGENTE e BANCA";
        QTest::newRow("decode three files")
            << QStringList{"decode", "a", "b", "c"} << 2 << "servono due argomenti, BANCA e SORGENTE";
        // An option placed before the command name is taken as the command word itself.
        QTest::newRow("unknown option before a command")
            << QStringList{"--bogus", "check"} << 2 << "pelmora-bank: comando sconosciuto '--bogus'";
        // --help wins over the command and its other arguments and prints to stdout with exit code
        // 0. The general help lists "Comandi:", while a command's help starts with its usage line.
        QTest::newRow("help before a command") << QStringList{"--help", "import"} << 0 << "Comandi:";
        QTest::newRow("help word") << QStringList{"help"} << 0 << "Comandi:";
        QTest::newRow("a command's help after its options")
            << QStringList{"export", "--format", "csv", "--help"} << 0 << "Uso: pelmora-bank export";
    }
    // On failure the message shows both streams, so a wrong stream or wording can be seen at once.
    void uso() {
        QFETCH(QStringList, args);
        QFETCH(int, codice);
        QFETCH(QString, messaggio);
        const Esito e = Esegui(args);
        QCOMPARE(e.codice, codice);
        // Help goes to stdout and errors go to stderr, so the stream searched follows the expected
        // code.
        const QString dove = codice == 0 ? e.out : e.err;
        QVERIFY2(dove.contains(messaggio),
                 qPrintable(QStringLiteral("stdout: %1\nstderr: %2").arg(e.out, e.err)));
    }
};

QTEST_GUILESS_MAIN(tst_opzioni)
#include "tst_opzioni.moc"
