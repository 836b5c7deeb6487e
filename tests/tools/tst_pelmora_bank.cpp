// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool, run as a separate process the way bank makers use it.

#include "Strumento.h"

#include "bank/ModEdizione.h"
#include "bank/ModEncoding.h"
#include "bank/ModGeneratore.h"
#include "bank/cDocumento.h"
#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using namespace prova;

// Line numbers named by "<file>:<line>: " diagnostics.
QSet<int> RigheSegnalate(const QString& err, const QString& file) {
    // The pattern is anchored at each line start by MultilineOption and the path is escaped. So
    // "<path>:26: ..." yields 26, while a line number quoted inside a message is not counted. A
    // line named twice counts once.
    QSet<int> righe;
    const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(file) +
                                    QStringLiteral(":(\\d+): "),
                                QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(err); it.hasNext();)
        righe.insert(it.next().captured(1).toInt());
    return righe;
}

// Sorts the numbers ascending and joins them with commas, e.g. {32, 26} gives "26,32". An empty
// set gives an empty string, which rows with no expected lines compare against QString().
QString Elenco(const QSet<int>& righe) {
    QList<int> l(righe.begin(), righe.end());
    std::sort(l.begin(), l.end());
    QStringList s;
    for (int r : l)
        s.append(QString::number(r));
    return s.join(u',');
}

// The edition's 24 topics, then NR:5 (25 lines).
QList<QByteArray> Intestazione(int argomenti = ModEdizione::NumeroArgomenti) {
    QList<QByteArray> r;
    for (int i = 1; i <= argomenti; ++i)
        r.append("AM:Argomento " + QByteArray::number(i));
    r.append("NR:5");
    return r;
}

// Seven lines: a QI line with the given fields, then a question text and five answers, matching
// NR:5. In the rows below, the QI fields read as code, topic, difficulty and correct answer, e.g.
// "1,1,2,3".
QList<QByteArray> Quesito(const QByteArray& qi) {
    return {"QI:" + qi,  "T:QD:Quale organo?", "T:R1:Cuore",   "T:R2:Fegato",
            "T:R3:Rene", "T:R4:Milza",         "T:R5:Pancreas"};
}

} // namespace

class tst_pelmora_bank : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves the whole class. Rows reuse fixed file names in it and write
    // their files again before each run.
    QTemporaryDir m_dir;
    QString Percorso(const QString& nome) const { return m_dir.filePath(nome); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Points the program folder at the temporary directory before any test runs.
        platform::SetProgramFolder(m_dir.path());
        // PELMORA_OUT_DIR is pasted into the literal, so a missing binary fails the class here
        // instead of every row failing on a process that cannot start.
        QVERIFY2(QFile::exists(QStringLiteral(PELMORA_OUT_DIR "/pelmora-bank")), "pelmora-bank is not built");
    }

    void help_data() {
        QTest::addColumn<QString>("comando");
        // Every command the tool lists, including those other parts of the project add.
        const Esito elenco = Esegui({QStringLiteral("--help")});
        QCOMPARE(elenco.codice, 0);
        // A command line in the general help must start with exactly two spaces, then the name and
        // a space, e.g. "  check ..." yields "check". Lines indented any other way are not taken.
        const QRegularExpression re(QStringLiteral("^  (\\S+) "), QRegularExpression::MultilineOption);
        QStringList nomi;
        for (auto it = re.globalMatch(elenco.out); it.hasNext();)
            nomi.append(it.next().captured(1));
        // The four core commands must be listed. A change to the help layout that stops the
        // pattern from matching fails here rather than leaving help with no rows.
        for (const char* atteso : {"encode", "decode", "check", "generate"})
            QVERIFY2(
                nomi.contains(QLatin1String(atteso)),
                qPrintable(QStringLiteral("%1 missing from: %2").arg(QLatin1String(atteso), elenco.out)));
        // Each listed command becomes a row of its own, including ones added elsewhere in the
        // project.
        for (const QString& n : nomi)
            QTest::newRow(qPrintable(n)) << n;
    }
    void help() {
        QFETCH(QString, comando);
        // The command gets --help as its only other argument, which leaves out on purpose any path
        // the command requires.
        const Esito e = Esegui({comando, QStringLiteral("--help")});
        QVERIFY2(e.codice == 0, qPrintable(QStringLiteral("exit %1, stderr: %2").arg(e.codice).arg(e.err)));
        QVERIFY2(!e.out.trimmed().isEmpty(), "--help printed nothing");
        // Its own usage, not another command's, and nothing run: not even a missing argument noticed.
        QVERIFY2(e.out.startsWith(QStringLiteral("Uso: pelmora-bank %1 ").arg(comando)), qPrintable(e.out));
        QVERIFY2(e.err.isEmpty(), qPrintable(e.err));
    }

    void cattivoUso_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("messaggio");
        // With no arguments, the usage goes to stderr with exit 2 rather than to stdout with 0.
        QTest::newRow("no arguments") << QStringList{} << QStringLiteral("Uso:");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")}
                                         << QStringLiteral("comando sconosciuto 'frobnicate'");
        QTest::newRow("encode one argument") << QStringList{QStringLiteral("encode"), QStringLiteral("x")}
                                             << QStringLiteral("pelmora-bank encode:");
        QTest::newRow("check missing file")
            << QStringList{QStringLiteral("check"), QStringLiteral("/nonexistent/qrv27.bin")}
            << QStringLiteral("/nonexistent/qrv27.bin: ");
        QTest::newRow("decode missing file")
            << QStringList{QStringLiteral("decode"), QStringLiteral("/nonexistent/qrv27.bin"),
                           QStringLiteral("/nonexistent/qrv27.txt")}
            << QStringLiteral("/nonexistent/qrv27.bin: impossibile aprire il file");
        QTest::newRow("encode missing file")
            << QStringList{QStringLiteral("encode"), QStringLiteral("/nonexistent/qrv27.txt"),
                           QStringLiteral("/nonexistent/qrv27.bin")}
            << QStringLiteral("/nonexistent/qrv27.txt: impossibile aprire il file");
        QTest::newRow("generate without count")
            << QStringList{QStringLiteral("generate"), QStringLiteral("x.bin")}
            << QStringLiteral("--questions");
        // "-3" must fail as a count with the same option named as when the count is missing.
        QTest::newRow("generate bad count")
            << QStringList{QStringLiteral("generate"), QStringLiteral("--questions"), QStringLiteral("-3"),
                           QStringLiteral("x.bin")}
            << QStringLiteral("--questions");
    }
    void cattivoUso() {
        QFETCH(QStringList, args);
        QFETCH(QString, messaggio);
        const Esito e = Esegui(args);
        // Misuse, and a command that cannot run, end with 2 in every command (their help says so).
        QVERIFY2(e.codice == 2, qPrintable(QStringLiteral("exit %1, expected 2").arg(e.codice)));
        QVERIFY2(e.err.contains(messaggio),
                 qPrintable(QStringLiteral("expected '%1' in: %2").arg(messaggio, e.err)));
    }

    void andataRitorno_data() {
        QTest::addColumn<QByteArray>("sorgente");
        QTest::addColumn<QByteArray>("testoCp1252"); // the plain bytes of the first QD:, before padding
        // Two topic lines shared by most rows; the CR LF row builds its own header instead.
        const QByteArray topics = "AM:Area comune\nAM:Anatomia e città\n";
        QTest::newRow("accented letters")
            << QByteArray(topics + "QI:7,2,1,3\nQD:Perché l’età è più già così?\nR1:àèéìòù\nR2:ÀÈÉÌÒÙ\n")
            << QByteArray("Perch\xE9 l\x92"
                          "et\xE0 \xE8 pi\xF9 gi\xE0 cos\xEC?");
        QTest::newRow("euro ellipsis curly quotes")
            << QByteArray(topics + "QI:1,1,2,4\nQD:Costa 20 € … “sì” ‘no’\nR1:€\nR2:…\nR3:“”\n")
            << QByteArray("Costa 20 \x80 \x85 \x93s\xEC\x94 \x91no\x92");
        // Answers of 1, 2, 3, 4 and 0 bytes leave remainders 1, 2, 0, 1 and 0 when divided by 3,
        // so each amount of padding gets encoded.
        QTest::newRow("every padding length")
            << QByteArray(topics + "QI:1,1,2,1\nQD:ab\nR1:a\nR2:ab\nR3:abc\nR4:abcd\nR5:\n")
            << QByteArray("ab");
        // Lines end in CR LF, NR:5 is given and an untagged comment line is present. The round
        // trip below must keep both the line and its content.
        QTest::newRow("crlf source and unknown lines kept")
            << QByteArray(
                   "AM:Area comune\r\nNR:5\r\n# nota: è una prova\r\nQI:1,1,9,2\r\nQD:Più?\r\nR1:sì\r\n")
            << QByteArray("Pi\xF9?");
        // "abc  " is 5 bytes and is padded to "abc   " before encoding. So the written blanks must
        // come back in the bytes, while the readable-form check below skips this line.
        QTest::newRow("trailing blanks in a text")
            << QByteArray(topics + "QI:1,1,2,1\nQD:abc  \nR1:x \n") << QByteArray("abc  ");
    }
    void andataRitorno() {
        QFETCH(QByteArray, sorgente);
        QFETCH(QByteArray, testoCp1252);
        const QString src = Percorso(QStringLiteral("rt.txt")), bin = Percorso(QStringLiteral("rt.bin")),
                      dec = Percorso(QStringLiteral("rt-dec.txt")),
                      bin2 = Percorso(QStringLiteral("rt2.bin"));
        Scrivi(src, sorgente);

        Esito e = Esegui({QStringLiteral("encode"), src, bin});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        const QByteArray banca = Leggi(bin);

        // The bank format: CR LF on every line, tags kept, texts encoded from Windows-1252.
        const QList<QByteArray> righe = banca.split('\n');
        // The last split piece is empty only when the file ends with a line break.
        QVERIFY(righe.last().isEmpty());
        for (qsizetype i = 0; i + 1 < righe.size(); ++i)
            QVERIFY2(righe[i].endsWith('\r'), righe[i].constData());
        // qd points at the CR before "QD:", so qd + 5 skips "\r\nQD:" and the length runs up to
        // the next CR. Every row starts with a topic line, so the first QD: is always preceded by
        // CR LF.
        const qsizetype qd = banca.indexOf("\r\nQD:");
        QVERIFY(qd >= 0);
        const QByteArray codificato = banca.mid(qd + 5, banca.indexOf('\r', qd + 5) - qd - 5);
        // Encoded text comes in groups of five symbols and the decoded bytes in groups of three.
        // So the expected bytes are padded with blanks to the next multiple of 3, e.g. "ab"
        // becomes "ab ".
        QCOMPARE(codificato.size() % 5, 0);
        QByteArray atteso = testoCp1252;
        while (atteso.size() % 3 != 0)
            atteso += ' ';
        QCOMPARE(ModEncoding::DecodeBytes(codificato), atteso);

        // Decoding and then encoding again must give the same bank byte for byte, so nothing the
        // readable form drops can change a bank.
        e = Esegui({QStringLiteral("decode"), bin, dec});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        e = Esegui({QStringLiteral("encode"), dec, bin2});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        QCOMPARE(Leggi(bin2), banca);

        // The readable form keeps the texts as written, without the blanks that fill a group.
        const QByteArray leggibile = Leggi(dec);
        // Each source line, without its CR, must appear in the readable file followed by a bare
        // LF. Blank lines and lines ending in a blank are left out of this check.
        for (const QByteArray& r : sorgente.split('\n')) {
            QByteArray riga = r;
            if (riga.endsWith('\r'))
                riga.chop(1);
            if (!riga.isEmpty() && !riga.endsWith(' '))
                QVERIFY2(leggibile.contains(riga + '\n'), riga.constData());
        }
    }

    void carattereNon1252_data() {
        QTest::addColumn<QByteArray>("sorgente");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("question text") << QByteArray("AM:A\nQI:1,1,1,1\nQD:Il segno ✓ è giusto\nR1:x\n") << 3
                                       << QStringLiteral("U+2713");
        QTest::newRow("answer emoji")
            << QByteArray("AM:A\nQI:1,1,1,1\nQD:x\nR1:ok\nR2:no 😀\n") << 5 << QStringLiteral("U+1F600");
        // A topic name is checked the same way as question and answer texts.
        QTest::newRow("topic name") << QByteArray("AM:Ω greco\n") << 1 << QStringLiteral("U+03A9");
        // A source that is not valid UTF-8 is reported at the line holding the bad byte.
        QTest::newRow("not utf-8") << QByteArray("AM:A\nAM:B\nQD:caff\xE8\n") << 3 << QStringLiteral("UTF-8");
    }
    void carattereNon1252() {
        QFETCH(QByteArray, sorgente);
        QFETCH(int, riga);
        QFETCH(QString, motivo);
        const QString src = Percorso(QStringLiteral("bad.txt")), bin = Percorso(QStringLiteral("bad.bin"));
        Scrivi(src, sorgente);
        // The destination already exists, so the test can see that a failed encode leaves it as it
        // was.
        const QByteArray prima("AM:previous bank\r\n");
        Scrivi(bin, prima);

        const Esito e = Esegui({QStringLiteral("encode"), src, bin});
        // The command ran and found lines it cannot hold: 1, as check does for its findings.
        QCOMPARE(e.codice, 1);
        QCOMPARE(Elenco(RigheSegnalate(e.err, src)), QString::number(riga));
        QVERIFY2(e.err.contains(motivo), qPrintable(e.err));
        QCOMPARE(Leggi(bin), prima);
    }

    void decode_data() {
        QTest::addColumn<QByteArray>("banca");
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("righeAttese");  // line numbers named, comma-separated
        QTest::addColumn<QByteArray>("leggibile"); // expected readable form when written
        // Reference encoding of a known text, cut and altered below to build malformed bank lines.
        const QByteArray ciao = ModEncoding::EncodeBytes("Ciao");
        QTest::newRow("dashes and lower case are read, with a warning")
            << QByteArray("AM:A\r\nQD:" + ciao.first(5) + "-" + ciao.sliced(5).toLower() + "\r\nR1:\r\n") << 0
            << QStringLiteral("2") << QByteArray("AM:A\nQD:Ciao\nR1:\n");
        QTest::newRow("incomplete final group is dropped, with a warning")
            << QByteArray("QD:" + ciao + "K7\r\n") << 0 << QStringLiteral("1") << QByteArray("QD:Ciao\n");
        // A decoded text holding a line break cannot be written as one readable line. The run ends
        // with 1, the readable file must keep its earlier content, and so the expected form is
        // empty.
        QTest::newRow("line break inside a text")
            << QByteArray("AM:A\r\nAM:B\r\nR3:" + ModEncoding::EncodeBytes("a\nb") + "\r\n") << 1
            << QStringLiteral("3") << QByteArray();
        // Lines ending in a bare LF are read, topic names stored as Windows-1252 come out in
        // UTF-8, and no line is named.
        QTest::newRow("lone LF and Windows-1252 topic names")
            << QByteArray("AM:Sanit\xE0 \x80\nNR:5\nQI:1,1,1,1\n") << 0 << QString()
            << QByteArray("AM:Sanità €\nNR:5\nQI:1,1,1,1\n");
    }
    void decode() {
        QFETCH(QByteArray, banca);
        QFETCH(int, esito);
        QFETCH(QString, righeAttese);
        QFETCH(QByteArray, leggibile);
        const QString bin = Percorso(QStringLiteral("dec.bin")), src = Percorso(QStringLiteral("dec.txt"));
        Scrivi(bin, banca);
        // An existing readable file, so a failed decode can be shown to leave it alone.
        const QByteArray prima("previous source\n");
        Scrivi(src, prima);
        const Esito e = Esegui({QStringLiteral("decode"), bin, src});
        QVERIFY2(e.codice == esito,
                 qPrintable(QStringLiteral("exit %1, stderr: %2").arg(e.codice).arg(e.err)));
        QCOMPARE(Elenco(RigheSegnalate(e.err, bin)), righeAttese);
        // Warnings do not change the exit code, so a row with 0 must write the expected form even
        // when lines are named. Any other code must leave the previous content.
        QCOMPARE(Leggi(src), esito == 0 ? leggibile : prima);
    }

    void bancaDiEsempio() {
        // The test is skipped rather than failed when the sample source is absent from the tree.
        const QString sorgente = QStringLiteral(PELMORA_SOURCE_DIR "/data/qrv27.txt");
        if (!QFile::exists(sorgente))
            QSKIP("no sample bank in this tree");
        const QString bin = Percorso(QStringLiteral("sample.bin"));
        Esito e = Esegui({QStringLiteral("encode"), sorgente, bin});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        // Its image questions' images, as the build draws them beside the built bank.
        const QDir disegni(QStringLiteral(PELMORA_OUT_DIR "/immagini"));
        // The images go into immagini inside the temporary directory, where the encoded sample
        // bank is written.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("immagini")));
        // QFile::copy does not overwrite, so an image already present also counts as copied.
        for (const QString& nome : disegni.entryList(QDir::Files))
            QVERIFY(QFile::copy(disegni.filePath(nome), Percorso(QStringLiteral("immagini/") + nome)) ||
                    QFile::exists(Percorso(QStringLiteral("immagini/") + nome)));
        e = Esegui({QStringLiteral("check"), bin});
        QVERIFY2(e.codice == 0, qPrintable(e.out + e.err));
        QVERIFY2(e.out.contains(QStringLiteral(" 24 argomenti, ")), qPrintable(e.out));
    }

    void check_data() {
        QTest::addColumn<QList<QByteArray>>("righe");
        QTest::addColumn<QString>("righeAttese");        // line numbers named, comma-separated
        QTest::addColumn<QString>("messaggio");          // one text the report must contain
        const QList<QByteArray> testa = Intestazione();  // lines 1..25
        const QList<QByteArray> q1 = Quesito("1,1,2,3"); // lines 26..32
        auto con = [&](QList<QByteArray> r, int dopo, const QByteArray& riga) {
            r.insert(dopo, riga);
            return r;
        };
        const QList<QByteArray> base = testa + q1;
        auto sostituita = [](QList<QByteArray> r, int indice, const QByteArray& riga) {
            r[indice] = riga;
            return r;
        };
        QTest::newRow("unknown tag") << con(base, 27, "XX:che cosa") << QStringLiteral("28")
                                     << QStringLiteral("etichetta sconosciuta");
        QTest::newRow("tag in lower case")
            << con(base, 26, "qd:abc") << QStringLiteral("27") << QStringLiteral("etichetta sconosciuta");
        // R9 is refused as unknown even though it has the shape of an answer tag.
        QTest::newRow("answer slot 9")
            << con(base, 32, "R9:KKKKK") << QStringLiteral("33") << QStringLiteral("etichetta sconosciuta");
        QTest::newRow("text before the first QI")
            << con(base, 25, "QD:KKKKK") << QStringLiteral("26") << QStringLiteral("primo \"QI:\"");
        QTest::newRow("answer before the first QI")
            << con(base, 25, "R2:KKKKK") << QStringLiteral("26") << QStringLiteral("primo \"QI:\"");
        QTest::newRow("QI field no number")
            << testa + Quesito("1,1,due,3") << QStringLiteral("26") << QStringLiteral("difficolt");
        QTest::newRow("QI three fields")
            << testa + Quesito("1,1,2") << QStringLiteral("26") << QStringLiteral("risposta corretta");
        QTest::newRow("QI huge number") << testa + Quesito("99999999999999999999,1,2,3")
                                        << QStringLiteral("26") << QStringLiteral("gazzetta");
        QTest::newRow("topic not declared yet") << base + Quesito("2,25,1,1") << QStringLiteral("33")
                                                << QStringLiteral("1 quesiti senza argomento (codici 2)");
        QTest::newRow("correct answer above NR")
            << testa + Quesito("1,1,2,6") << QStringLiteral("26") << QStringLiteral("fuori intervallo");
        QTest::newRow("correct answer zero")
            << base + Quesito("2,1,2,0") << QStringLiteral("33") << QStringLiteral("fuori intervallo");
        QTest::newRow("symbol outside the alphabet")
            << con(base, 32, "R5:KKKK!") << QStringLiteral("33") << QStringLiteral("alfabeto");
        // Seven symbols make one group of five with two left over.
        QTest::newRow("final group incomplete")
            << con(base, 32, "R5:KKKKKKK") << QStringLiteral("33") << QStringLiteral("2 simboli ignorati");
        QTest::newRow("topic after the first block")
            << con(base, 32, "AM:Argomento tardivo") << QStringLiteral("33")
            << QStringLiteral("primo blocco");
        QTest::newRow("topic declared twice")
            << con(base, 3, "AM:ARGOMENTO 1") << QStringLiteral("4") << QStringLiteral("alla riga 1");
        QTest::newRow("two findings") << con(con(base, 30, "ZZ:1"), 25, "R1:") << QStringLiteral("26,32")
                                      << QStringLiteral("etichetta sconosciuta");
        // A tab and a line break show as themselves; a NUL or DEL shows as nothing readable.
        QTest::newRow("control characters in a text and a topic name")
            << sostituita(sostituita(sostituita(base, 30, "T:R4:a\tb\r\nc"), 31, QByteArray("T:R5:x\0y", 9)),
                          2, "AM:Argomento\x7f 3")
            << QStringLiteral("3,32")
            << QStringLiteral("il testo ha il carattere di controllo U+0000 al carattere 2");
        QTest::newRow("topic count") << Intestazione(23) + Quesito("1,1,2,3") << QString()
                                     << QStringLiteral("23 argomenti, l'edizione ne richiede 24");
    }
    void check() {
        QFETCH(QList<QByteArray>, righe);
        QFETCH(QString, righeAttese);
        QFETCH(QString, messaggio);
        const QString bin = Percorso(QStringLiteral("check.bin"));
        Scrivi(bin, Banca(righe));
        const Esito e = Esegui({QStringLiteral("check"), bin});
        // Findings give 1, unlike misuse, which gives 2.
        QVERIFY2(e.codice == 1, qPrintable(QStringLiteral("exit %1, stderr: %2").arg(e.codice).arg(e.err)));
        // Exactly the expected lines must be named, in ascending order, with nothing extra.
        QCOMPARE(Elenco(RigheSegnalate(e.err, bin)), righeAttese);
        QVERIFY2(e.err.contains(messaggio),
                 qPrintable(QStringLiteral("expected '%1' in: %2").arg(messaggio, e.err)));
    }

    void checkPulito() {
        const QString bin = Percorso(QStringLiteral("clean.bin"));
        // Blank lines are passed over by design and are no finding.
        QList<QByteArray> righe = Intestazione() + Quesito("10,19,2,3") + Quesito("11,1,9,5");
        righe.append(QByteArray());
        Scrivi(bin, Banca(righe));
        const Esito e = Esegui({QStringLiteral("check"), bin});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        // A clean bank writes nothing to stderr.
        QVERIFY2(e.err.isEmpty(), qPrintable(e.err));
        QVERIFY2(e.out.contains(QStringLiteral("24 argomenti, 2 quesiti")), qPrintable(e.out));
    }

    void generate_data() {
        QTest::addColumn<int>("quesiti");
        QTest::addColumn<quint64>("seme");
        // Zero questions still gives a bank with all 24 topics, as the count check below expects.
        QTest::newRow("empty") << 0 << quint64(1);
        QTest::newRow("fewer than the topics") << 5 << quint64(2);
        QTest::newRow("a thousand") << 1000 << quint64(27);
    }
    void generate() {
        QFETCH(int, quesiti);
        QFETCH(quint64, seme);
        const QString bin = Percorso(QStringLiteral("gen.bin"));
        // A fixed seed makes the output reproducible, which the byte comparison below needs.
        Esito e = Esegui({QStringLiteral("generate"), QStringLiteral("--questions"), QString::number(quesiti),
                          QStringLiteral("--seed"), QString::number(seme), bin});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        e = Esegui({QStringLiteral("check"), bin});
        QVERIFY2(e.codice == 0, qPrintable(e.err));
        QVERIFY2(e.out.contains(QStringLiteral("24 argomenti, %1 quesiti").arg(quesiti)), qPrintable(e.out));

        // The tool's file equals the in-process generator's with the same seed.
        QByteArray attese;
        // The expected file is the generator's lines, each followed by CR LF, the last one
        // included.
        for (const QByteArray& r : ModGeneratore::RigheBanca({quesiti, seme, ModEdizione::NumeroArgomenti}))
            attese += r + "\r\n";
        QCOMPARE(Leggi(bin), attese);
    }

    void generatoreRealistico() {
        const QString bin = Percorso(QStringLiteral("real.bin"));
        // 2000 questions, seed 99 and the edition's topic count.
        const ModGeneratore::Opzioni o{2000, 99, ModEdizione::NumeroArgomenti};
        QString errore;
        // Written in-process, without the tool, and then loaded through cDocumento.
        QVERIFY2(ModGeneratore::ScriviBanca(bin, o, &errore), qPrintable(errore));
        cDocumento doc;
        doc.LoadFromText(bin);
        QCOMPARE(doc.Argomenti().Count(), ModEdizione::NumeroArgomenti);
        QCOMPARE(doc.Quesiti().Count(), 2000);
        QCOMPARE(doc.NumRisposte(), 5);
        QMap<int, int> difficolta;
        QSet<qint32> argomenti;
        bool accenti = false, entita = false;
        for (const cQuesitoPtr& q : doc.Quesiti()) {
            QVERIFY(q->Argomento);
            argomenti.insert(q->Argomento->Codice);
            ++difficolta[q->Difficolta];
            QVERIFY(q->RispostaCorretta >= 1 && q->RispostaCorretta <= 5);
            const QString d = ModEncoding::DecodeText(q->Descrizione).trimmed();
            // Trimmed lengths must lie in 80..401 characters for a question and 10..151 for an
            // answer. A failure prints the length and the text.
            QVERIFY2(d.size() >= 80 && d.size() <= 401, qPrintable(QString::number(d.size()) + u' ' + d));
            for (int s = 1; s <= 5; ++s) {
                const QString r = ModEncoding::DecodeText(q->Risposta(s)).trimmed();
                QVERIFY2(r.size() >= 10 && r.size() <= 151, qPrintable(QString::number(r.size()) + u' ' + r));
            }
            accenti = accenti || d.contains(u'à') || d.contains(u'è') || d.contains(u'ù');
            // At least one question must hold an accented letter, and one must hold an entity such
            // as &deg; or &plusmn;.
            entita = entita || d.contains(QLatin1String("&deg;")) || d.contains(QLatin1String("&plusmn;"));
        }
        // Every topic of the edition must be used by some question.
        QCOMPARE(argomenti.size(), ModEdizione::NumeroArgomenti);
        // Levels 1, 2 and 3 and the annulled level must each occur. Annulled questions must stay
        // under 200 of the 2000, that is, under 10%.
        for (int livello : {1, 2, 3, ModEdizione::DifficoltaAnnullato})
            QVERIFY2(difficolta.value(livello) > 0,
                     qPrintable(QStringLiteral("no question of difficulty %1").arg(livello)));
        QVERIFY2(difficolta.value(ModEdizione::DifficoltaAnnullato) < 200, "too many annulled questions");
        QVERIFY(accenti);
        QVERIFY(entita);

        // Another seed gives another bank, the same seed the same.
        QCOMPARE(ModGeneratore::RigheBanca(o), ModGeneratore::RigheBanca(o));
        QVERIFY(ModGeneratore::RigheBanca(o) !=
                ModGeneratore::RigheBanca({2000, 100, ModEdizione::NumeroArgomenti}));
    }
};

QTEST_GUILESS_MAIN(tst_pelmora_bank)
#include "tst_pelmora_bank.moc"
