// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// pelmora-bank print end to end: the real program on a hand-off, writing a .docx package.
#include "AmbienteStampa.h"
#include "LettoriDocx.h"
#include "Processo.h"

#include "bank/cDocumento.h"

#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using test_stampa::HandOff;

namespace {

// The pelmora-bank executable in the build output folder; PELMORA_OUT_DIR is a string literal
// joined to the name at compile time.
QString Programma() {
    return QStringLiteral(PELMORA_OUT_DIR "/pelmora-bank");
}

using Esito = prova::EsitoProcesso;

// Runs the program with a subcommand, 'print' by default, followed by the arguments; ingresso
// becomes its standard input, which the '-' argument uses in place of a hand-off file.
Esito Esegui(const QStringList& argomenti, const QByteArray& ingresso = QByteArray(),
             const QString& comando = QStringLiteral("print")) {
    prova::OpzioniProcesso opzioni;
    opzioni.ingresso = ingresso;
    return prova::EseguiProcesso(Programma(), QStringList{comando} + argomenti, opzioni);
}

// The bytes of one entry of a zip package; empty when the package or the entry cannot be read.
QByteArray Voce(const QString& zip, const QString& nome) {
    // setCurrentFile picks the entry by name, and the QuaZipFile reads whichever entry is current,
    // so the lookup has to come first.
    QuaZip z(zip);
    if (!z.open(QuaZip::mdUnzip) || !z.setCurrentFile(nome))
        return {};
    QuaZipFile f(&z);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The text of each paragraph of word/document.xml (a table cell's too), in document order.
QStringList Paragrafi(const QByteArray& xml) {
    // Each w:p start resets the text and its end appends it, so every w:t run and w:tab within one
    // paragraph joins into a single string, and the paragraphs of table cells come out as separate
    // items.
    QStringList paragrafi;
    QXmlStreamReader r(xml);
    QString corrente;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.qualifiedName() == QLatin1String("w:p"))
            corrente.clear();
        else if (r.isStartElement() && r.qualifiedName() == QLatin1String("w:t"))
            corrente += r.readElementText();
        else if (r.isStartElement() && r.qualifiedName() == QLatin1String("w:tab"))
            corrente += u'\t';
        else if (r.isEndElement() && r.qualifiedName() == QLatin1String("w:p"))
            paragrafi.append(corrente);
    }
    // A parse error discards all that was read, so a damaged document gives no paragraphs rather
    // than a partial list.
    return r.hasError() ? QStringList() : paragrafi;
}

// The first paragraph from `da` that holds the text, or -1.
qsizetype Trova(const QStringList& paragrafi, const QString& testo, qsizetype da) {
    // Callers pass the index after the previous match as da, so a text that only appears earlier
    // is not found; this is how order is checked.
    for (qsizetype i = da; i < paragrafi.size(); ++i)
        if (paragrafi[i].contains(testo))
            return i;
    return -1;
}

} // namespace

// End-to-end tests that run the built pelmora-bank as a separate process and read back the files
// and output it produces.
class tst_print : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the hand-off of codes 3, 1 and 2, written once in initTestCase and shared by scrive
    // and semeRiproducibile.
    QString handoff;

private Q_SLOTS:
    // initTestCase runs before the other slots, so the build checks and the shared hand-off come
    // first.
    void initTestCase() {
        QVERIFY2(QFileInfo::exists(Programma()), "pelmora-bank is not built");
        QVERIFY2(QFileInfo::exists(QStringLiteral(PELMORA_OUT_DIR "/qrv27.bin")),
                 "the sample bank is not built");
        QVERIFY(dir.isValid());
        handoff = dir.filePath(QStringLiteral("pmprint.tmp"));
        QFile f(handoff);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The codes are given as 3, 1, 2 rather than in ascending order, so the document's order
        // can be told apart from the bank's.
        f.write(HandOff("3;1;2;"));
    }

    // Each option shows in the document itself: the topic and the gazette number after each
    // question's text, and the answers in the bank's order or mixed anew.
    void scrive_data() {
        // Each row pairs options with what the document must then show: conArgomento and conCodice
        // follow --no-topic and --no-code, and mescolate follows --shuffle.
        QTest::addColumn<QStringList>("opzioni");
        QTest::addColumn<bool>("daStdin");
        QTest::addColumn<bool>("conArgomento");
        QTest::addColumn<bool>("conCodice");
        QTest::addColumn<bool>("mescolate");
        QTest::newRow("layout 1") << QStringList{"--layout", "1"} << false << true << true << false;
        QTest::newRow("layout 2, shuffled, no topic")
            << QStringList{"--layout", "2", "--shuffle", "--seed", "4", "--no-topic"} << false << false
            << true << true;
        QTest::newRow("from standard input, no code")
            << QStringList{"--layout", "1", "--no-code"} << true << true << false << false;
        QTest::newRow("layout 2, neither")
            << QStringList{"--layout", "2", "--no-topic", "--no-code"} << false << false << false << false;
    }
    void scrive() {
        QFETCH(QStringList, opzioni);
        QFETCH(bool, daStdin);
        QFETCH(bool, conArgomento);
        QFETCH(bool, conCodice);
        QFETCH(bool, mescolate);
        // Each row writes its own document, named after its data tag, so rows do not overwrite one
        // another.
        const QString docx = dir.filePath(QStringLiteral("%1.docx").arg(QTest::currentDataTag()));
        QFile h(handoff);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QByteArray contenuto = h.readAll();
        // With '-', the program reads the same hand-off bytes from standard input instead of from
        // the file.
        const Esito e = daStdin ? Esegui(QStringList{"-"} + opzioni + QStringList{"--out", docx}, contenuto)
                                : Esegui(QStringList{handoff} + opzioni + QStringList{"--out", docx});
        QVERIFY2(e.codice == 0, e.err.constData());
        // The program reports how many questions it printed on standard output; the hand-off gives
        // three.
        QVERIFY(e.out.contains("3 quesiti"));
        QFile f(docx);
        QVERIFY2(f.open(QIODevice::ReadOnly), "no document written");
        // A .docx is a zip package, which starts with the local file header signature PK 3 4.
        QCOMPARE(f.read(4), QByteArray("PK\x03\x04", 4));
        QVERIFY(!Voce(docx, QStringLiteral("word/styles.xml")).isEmpty());
        const QStringList paragrafi = Paragrafi(Voce(docx, QStringLiteral("word/document.xml")));
        QVERIFY2(!paragrafi.isEmpty(), "the package holds no document body");

        // The bank is read directly to get each question's expected text, topic and gazette
        // number.
        cDocumento banca;
        banca.LoadFromText(QStringLiteral(PELMORA_OUT_DIR "/qrv27.bin"));
        int inAltroOrdine = 0;
        qsizetype dopo = 0;
        // Codes are walked in hand-off order; dopo moves past each match, so a question placed
        // before the previous one is not found.
        for (int codice : {3, 1, 2}) {
            const cQuesitoPtr q = banca.Quesiti().ItemByCodice(codice);
            QVERIFY(q && q->Argomento);
            // Line breaks in the bank text become blanks so the text can match a single paragraph.
            const QString testo = q->VisualDescrizione()
                                      .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                      .replace(QLatin1Char('\n'), QLatin1Char(' '));
            // The questions in the hand-off's order, each with its heading.
            const qsizetype dove = Trova(paragrafi, testo, dopo);
            QVERIFY2(dove >= 0,
                     qPrintable(QStringLiteral("question %1 missing or out of order").arg(codice)));
            const QString intestazione = paragrafi[dove];
            const QString argomento = q->Argomento->Descrizione;
            const QString numero = QStringLiteral("n.%1").arg(q->IDGazzetta);
            QStringList tra;
            if (conArgomento)
                tra << argomento;
            if (conCodice)
                tra << numero;
            // coda is the heading's suffix: two blanks and then the enabled parts in parentheses,
            // comma-separated. For example, topic X and number 12 give '  (X, n.12)', and with
            // both options off the suffix is empty.
            const QString coda =
                tra.isEmpty() ? QString() : QStringLiteral("  (") + tra.join(QStringLiteral(", ")) + u')';
            QVERIFY2(intestazione.endsWith(testo + coda), qPrintable(intestazione));
            // The reverse checks: when an option is off, its value must not appear anywhere in the
            // heading.
            QVERIFY2(conArgomento || !intestazione.contains(argomento), qPrintable(intestazione));
            QVERIFY2(conCodice || !intestazione.contains(numero), qPrintable(intestazione));
            // Its answers after it, each once, in the bank's order unless mixed.
            QList<qsizetype> posti;
            // Each of the five answers is searched from the paragraph right after the question's
            // own.
            for (int s = 1; s <= 5; ++s) {
                const qsizetype r = Trova(paragrafi, q->VisualRisposta(s), dove + 1);
                QVERIFY2(r > dove, qPrintable(q->VisualRisposta(s)));
                posti << r;
            }
            QList<qsizetype> ordinati = posti;
            std::sort(ordinati.begin(), ordinati.end());
            // Five distinct positions show that each answer has its own paragraph; when the found
            // positions already equal their sorted copy, the answers are in bank order.
            QCOMPARE(QSet<qsizetype>(posti.begin(), posti.end()).size(), 5);
            if (posti != ordinati)
                ++inAltroOrdine;
            dopo = dove + 1;
        }
        // A shuffled run needs at least one of the three questions in another order; an unshuffled
        // run needs none.
        if (mescolate)
            QVERIFY2(inAltroOrdine > 0, "--shuffle left every question's answers in the bank's order");
        else
            QCOMPARE(inAltroOrdine, 0);
    }

    // The same seed gives the same mix of answers.
    void semeRiproducibile() {
        QByteArray documenti[3];
        // Seeds 11, 11 and 12: the first two document.xml entries must match byte for byte, and
        // the third must differ.
        const QStringList semi{"11", "11", "12"};
        for (int i = 0; i < 3; ++i) {
            const QString docx = dir.filePath(QStringLiteral("seme%1.docx").arg(i));
            const Esito e = Esegui({handoff, "--layout", "2", "--shuffle", "--seed", semi[i], "--out", docx});
            QVERIFY2(e.codice == 0, e.err.constData());
            documenti[i] = Voce(docx, QStringLiteral("word/document.xml"));
            QVERIFY(!documenti[i].isEmpty());
        }
        QVERIFY2(documenti[0] == documenti[1], "two runs with one seed gave different documents");
        // The 15 answers are the five of each of the three questions.
        QVERIFY2(documenti[0] != documenti[2], "two seeds gave the same mix of 15 answers");
    }

    // The bank named in the hand-off is taken from the folder given, by its bare name only.
    void cartellaBanca() {
        QTemporaryDir banche;
        ModGeneratore::Opzioni o;
        o.quesiti = 900;
        // The generated bank of 900 questions includes code 850, which the sample bank lacks, so
        // the outcome shows which bank was read.
        QVERIFY(ModGeneratore::ScriviBanca(banche.filePath(QStringLiteral("qrv27.bin")), o));
        const QString h = dir.filePath(QStringLiteral("grande.tmp"));
        QFile f(h);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(HandOff("850;1;"));
        f.close();
        const QString docx = dir.filePath(QStringLiteral("grande.docx"));
        // --bank-dir names the folder; the hand-off still names the bank by its bare file name.
        const Esito e = Esegui({h, "--bank-dir", banche.path(), "--layout", "2", "--out", docx});
        QVERIFY2(e.codice == 0, e.err.constData());
        QVERIFY(e.out.contains("2 quesiti"));
        // Without the folder the program's own bank is used, which has no question 850.
        const Esito senza = Esegui({h, "--layout", "2", "--out", docx});
        // Exit code 2 is the refusal seen in rifiuta too, and the message names the missing code.
        QCOMPARE(senza.codice, 2);
        QVERIFY2(senza.err.contains("850"), senza.err.constData());
    }

    // draw | print: a test drawn from a bank goes straight into a document.
    void estraiEStampa() {
        QTemporaryDir banche;
        ModGeneratore::Opzioni o;
        o.quesiti = 200;
        QVERIFY(ModGeneratore::ScriviBanca(banche.filePath(QStringLiteral("qrv27.bin")), o));
        QProcess draw;
        // With no --out, draw writes the hand-off to standard output; those bytes are then passed
        // to print through '-'.
        draw.start(Programma(), {"draw", "--bank-dir", banche.path(), "--number", "25", "--seed", "5"});
        // Waits up to 120 seconds for draw to finish.
        QVERIFY(draw.waitForFinished(120000));
        QVERIFY2(draw.exitCode() == 0, draw.readAllStandardError().constData());
        const QByteArray passaggio = draw.readAllStandardOutput();
        QVERIFY(passaggio.startsWith("pelmora QRV27 SaveFile\r\n"));

        const QString docx = dir.filePath(QStringLiteral("estratto.docx"));
        const Esito e = Esegui({"-", "--bank-dir", banche.path(), "--layout", "2", "--out", docx}, passaggio);
        QVERIFY2(e.codice == 0, e.err.constData());
        QVERIFY2(e.out.contains("25 quesiti"), e.out.constData());
        // Layout 2 puts the questions in a table, so the body holds a w:tbl element.
        QVERIFY(Voce(docx, QStringLiteral("word/document.xml")).contains("<w:tbl>"));
    }

    // Layout 2 of a test drawn from the sample bank, read back by independent readers: the
    // question column, whose texts are the longest, is the widest by far, the answer columns come
    // out alike, the table fits the page, and LibreOffice shows every text whole (no row cut).
    void layout2DelCampione() {
        // Needs python-docx as the independent reader; the message names what is missing.
        RICHIEDE_LETTORE(lettori::PythonDocx(), "python3-docx (for /usr/bin/python3)");
        QTemporaryDir banca;
        QVERIFY(QFile::copy(QStringLiteral(PELMORA_OUT_DIR "/qrv27.bin"),
                            banca.filePath(QStringLiteral("qrv27.bin"))));
        const QString passaggio = banca.filePath(QStringLiteral("pmprint.tmp"));
        const QString docx = banca.filePath(QStringLiteral("colonne.docx"));
        // draw with --topic 1 and --order 3 writes the hand-off to a file; the rows check below
        // expects twelve questions from it.
        Esito e = Esegui({"--bank-dir", banca.path(), "--topic", "1", "--order", "3", "--out", passaggio}, {},
                         QStringLiteral("draw"));
        QVERIFY2(e.codice == 0, e.err.constData());
        e = Esegui({passaggio, "--bank-dir", banca.path(), "--layout", "2", "--out", docx});
        QVERIFY2(e.codice == 0, e.err.constData());

        // LeggiDocx returns the package, read by the independent reader, as JSON: tables with grid
        // columns and rows, paragraphs, and the page section.
        const QJsonObject letto = lettori::LeggiDocx(docx);
        const QJsonObject tabella = letto.value(QStringLiteral("tables")).toArray().first().toObject();
        const QJsonArray griglia = tabella.value(QStringLiteral("gridCols")).toArray();
        QCOMPARE(griglia.size(), 7); // N., Domanda, A..E
        QList<int> larghezze;
        QString elenco; // shown when a check fails
        int somma = 0;
        for (const auto& g : griglia) {
            larghezze.append(g.toInt());
            elenco += QString::number(g.toInt()) + u' ';
            somma += g.toInt();
        }
        const QJsonObject pagina = letto.value(QStringLiteral("section")).toObject();
        // The usable width is the page width minus the left and right margins, and the summed
        // column widths must fit inside it.
        const int spazio = pagina.value(QStringLiteral("pageWidth")).toInt() -
                           pagina.value(QStringLiteral("left")).toInt() -
                           pagina.value(QStringLiteral("right")).toInt();
        QVERIFY2(somma <= spazio, qPrintable(elenco));
        const int domanda = larghezze[1];
        const QList<int> risposte = larghezze.mid(2);
        // media is the mean of the five answer columns, built by adding each width divided by 5.
        double media = 0;
        for (int r : risposte)
            media += r / 5.0;
        // Every column except the question column, index 1, must be strictly narrower than it.
        for (int i = 0; i < larghezze.size(); ++i)
            QVERIFY2(i == 1 || larghezze[i] < domanda, qPrintable(elenco));
        // The former estimate gave the question 1831 twips beside answers of 1492 to 1916.
        QVERIFY2(domanda >= 1.4 * media, qPrintable(elenco));
        // Each answer column stays within 35% of the mean; with a mean of 1700 that allows 1105 to
        // 2295.
        for (int r : risposte)
            QVERIFY2(qAbs(r - media) <= 0.35 * media, qPrintable(elenco));

        RICHIEDE_LETTORE(lettori::LibreOffice(), "LibreOffice (soffice) or pdftotext");
        QString log;
        // In the order drawn, each cell is one run of text; blanks left out, as lines wrap anywhere.
        QString pdf = lettori::TestiPdf({docx}, banca.path(), {QStringLiteral("-raw")}, &log).value(0);
        QVERIFY2(!pdf.isEmpty(), qPrintable(log));
        const QRegularExpression spazi(QStringLiteral("\\s+"));
        // All whitespace is removed from the PDF text and from each cell, since wrapping breaks
        // lines at any point; a cell cut by a row break would then be missing from the PDF text.
        pdf.remove(spazi);
        const QJsonArray righe = tabella.value(QStringLiteral("rows")).toArray();
        QCOMPARE(righe.size(), 13); // the header and twelve questions
        for (const auto& riga : righe) {
            const QJsonArray celle = riga.toArray();
            for (const auto& cella : celle) {
                const QString testo = cella.toObject().value(QStringLiteral("text")).toString();
                QVERIFY2(pdf.contains(QString(testo).remove(spazi)), qPrintable(testo));
            }
        }
    }

    // A test of several pages in layout 2, read back by independent readers: the heading names the
    // topic, the day, the number of questions and leaves a line for the name; the grid stands under
    // its label; the header row is marked to repeat, and LibreOffice shows it at the top of every
    // page the questions run onto.
    void intestazioneERigaRipetuta() {
        RICHIEDE_LETTORE(lettori::PythonDocx(), "python3-docx (for /usr/bin/python3)");
        QTemporaryDir banche;
        ModGeneratore::Opzioni o;
        o.quesiti = 2400;
        // A bank of 2400 generated questions is large enough for 60 to be drawn from topic 2.
        QVERIFY(ModGeneratore::ScriviBanca(banche.filePath(QStringLiteral("qrv27.bin")), o));
        const QString passaggio = banche.filePath(QStringLiteral("pmprint.tmp"));
        const QString docx = banche.filePath(QStringLiteral("pagine.docx"));
        Esito e = Esegui({"--bank-dir", banche.path(), "--topic", "2", "--number", "60", "--seed", "3",
                          "--out", passaggio},
                         {}, QStringLiteral("draw"));
        QVERIFY2(e.codice == 0, e.err.constData());
        // The date is read before and after the run, so a run that crosses midnight still matches
        // one of the two.
        const QDate prima = QDate::currentDate();
        e = Esegui({passaggio, "--bank-dir", banche.path(), "--layout", "2", "--out", docx});
        const QDate dopo = QDate::currentDate();
        QVERIFY2(e.codice == 0, e.err.constData());

        // The topic the questions drawn share.
        cDocumento banca;
        banca.LoadFromText(banche.filePath(QStringLiteral("qrv27.bin")));
        QFile h(passaggio);
        QVERIFY(h.open(QIODevice::ReadOnly));
        const QList<QByteArray> righe = h.readAll().split('\n');
        QSet<QString> argomenti;
        int quesiti = 0;
        for (const QByteArray& c : righe.value(3).trimmed().split(';')) {
            if (c.isEmpty())
                continue;
            const cQuesitoPtr q = banca.Quesiti().ItemByCodice(c.toInt());
            QVERIFY(q && q->Argomento);
            argomenti.insert(q->Argomento->Descrizione);
            ++quesiti;
        }
        QCOMPARE(quesiti, 60);
        // The 60 drawn questions share one topic, and its description must be the document title.
        QCOMPARE(argomenti.size(), 1);

        const QJsonObject letto = lettori::LeggiDocx(docx);
        const QJsonArray paragrafi = letto.value(QStringLiteral("paragraphs")).toArray();
        QVERIFY(paragrafi.size() >= 6);
        const auto testo = [&](int i) {
            return paragrafi[i].toObject().value(QStringLiteral("text")).toString();
        };
        const auto stile = [&](int i) {
            return paragrafi[i].toObject().value(QStringLiteral("style")).toString();
        };
        // Paragraphs 0 to 3 form the heading: the title, the date as dd/MM/yyyy, the question
        // count, and a name line of at least 20 underscores.
        QCOMPARE(testo(0), *argomenti.begin());
        QCOMPARE(stile(0), QStringLiteral("Titolo documento"));
        QVERIFY2(testo(1) == QStringLiteral("Data: ") + prima.toString(QStringLiteral("dd/MM/yyyy")) ||
                     testo(1) == QStringLiteral("Data: ") + dopo.toString(QStringLiteral("dd/MM/yyyy")),
                 qPrintable(testo(1)));
        QCOMPARE(testo(2), QStringLiteral("Quesiti: 60"));
        QVERIFY2(QRegularExpression(QStringLiteral("^Nome e cognome: _{20,}$")).match(testo(3)).hasMatch(),
                 qPrintable(testo(3)));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(stile(i), QStringLiteral("Intestazione"));
        // After the table: the page break, then the grid's label.
        QVERIFY(paragrafi[4].toObject().value(QStringLiteral("pageBreak")).toBool());
        QCOMPARE(testo(5), QStringLiteral("Griglia delle risposte"));
        QCOMPARE(stile(5), QStringLiteral("Titolo documento"));

        const QJsonArray tabelle = letto.value(QStringLiteral("tables")).toArray();
        // Two tables: the questions and the answer grid.
        QCOMPARE(tabelle.size(), 2);
        const QJsonArray ripetute = tabelle[0].toObject().value(QStringLiteral("tblHeader")).toArray();
        // tblHeader holds one flag per row of the first table, the header plus 60 questions, and
        // only row 0 is marked to repeat.
        QCOMPARE(ripetute.size(), 61);
        for (int r = 0; r < ripetute.size(); ++r)
            QCOMPARE(ripetute[r].toBool(), r == 0);

        RICHIEDE_LETTORE(lettori::LibreOffice(), "LibreOffice (soffice) or pdftotext");
        QString log;
        const QString pdf = lettori::TestiPdf({docx}, banche.path(), {QStringLiteral("-raw")}, &log).value(0);
        QVERIFY2(!pdf.isEmpty(), qPrintable(log));
        // pdftotext ends every page with a form feed; the last page is the grid's.
        QStringList pagine = pdf.split(QChar(12));
        // Empty pages left after the last form feed are dropped, so only pages with text are
        // counted.
        while (!pagine.isEmpty() && pagine.last().trimmed().isEmpty())
            pagine.removeLast();
        // griglia becomes the index of the first page with the grid's label, which is also the
        // number of question pages; at least two means the questions ran past a page.
        qsizetype griglia = 0;
        while (griglia < pagine.size() && !pagine[griglia].contains(QStringLiteral("Griglia delle risposte")))
            ++griglia;
        QVERIFY2(griglia >= 2, qPrintable(QStringLiteral("the questions fill %1 page(s)").arg(griglia)));
        // The header row as extracted text: N., Domanda and A to E alone on one line, with any
        // spacing between them.
        const QRegularExpression intestazione(
            QStringLiteral("^\\s*N\\.\\s+Domanda\\s+A\\s+B\\s+C\\s+D\\s+E\\s*$"),
            QRegularExpression::MultilineOption);
        for (qsizetype p = 0; p < griglia; ++p)
            QVERIFY2(
                intestazione.match(pagine[p]).hasMatch(),
                qPrintable(
                    QStringLiteral("page %1 lacks the header row:\n%2").arg(p + 1).arg(pagine[p].left(400))));
        // The name line appears only on the first page, so the heading does not repeat; only the
        // table's header row does.
        QVERIFY(pagine[0].contains(QStringLiteral("Nome e cognome:")));
        QVERIFY(!pagine[1].contains(QStringLiteral("Nome e cognome:")));
    }

    // @H and @O are placeholders that rifiuta replaces with the hand-off and document paths;
    // messaggio is a fragment that standard error must contain.
    void rifiuta_data() {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<QByteArray>("messaggio");
        QTest::newRow("no layout") << QStringList{"@H", "--out", "@O"} << HandOff("1;")
                                   << QByteArray("--layout");
        QTest::newRow("layout 3") << QStringList{"@H", "--layout", "3", "--out", "@O"} << HandOff("1;")
                                  << QByteArray("--layout");
        QTest::newRow("no output") << QStringList{"@H", "--layout", "1"} << HandOff("1;")
                                   << QByteArray("--out");
        QTest::newRow("unknown option") << QStringList{"@H", "--layout", "1", "--colour", "--out", "@O"}
                                        << HandOff("1;") << QByteArray("--colour");
        QTest::newRow("not a hand-off")
            << QStringList{"@H", "--layout", "1", "--out", "@O"} << QByteArray("something else\r\n")
            << QByteArray("non è un file di passaggio");
        QTest::newRow("code missing from the bank") << QStringList{"@H", "--layout", "1", "--out", "@O"}
                                                    << HandOff("1;999999;") << QByteArray("999999");
        // @H.none becomes the hand-off path with '.none' appended, a folder that does not exist.
        QTest::newRow("missing bank folder")
            << QStringList{"@H", "--bank-dir", "@H.none", "--layout", "1", "--out", "@O"} << HandOff("1;")
            << QByteArray("--bank-dir");
        QTest::newRow("code line of megabytes")
            << QStringList{"@H", "--layout", "1", "--out", "@O"} << HandOff(QByteArray(2 << 20, ';'))
            << QByteArray("la riga 4 del file supera");
        QTest::newRow("first line of megabytes")
            << QStringList{"@H", "--layout", "1", "--out", "@O"} << QByteArray(2 << 20, 'p')
            << QByteArray("la riga 1 del file supera");
        // A '../' bank name, which the loader tests reject as FileNotFound, gives a message
        // mentioning 'argomenti'.
        QTest::newRow("another bank") << QStringList{"@H", "--layout", "1", "--out", "@O"}
                                      << HandOff("1;", "../qrv27.bin") << QByteArray("argomenti");
    }
    void rifiuta() {
        QFETCH(QStringList, argomenti);
        QFETCH(QByteArray, contenuto);
        QFETCH(QByteArray, messaggio);
        const QString h = dir.filePath(QStringLiteral("rifiuto.tmp"));
        const QString docx = dir.filePath(QStringLiteral("rifiuto.docx"));
        // The document is removed first, so its absence afterwards shows that this run wrote
        // nothing, not that an earlier row did.
        QFile::remove(docx);
        QFile f(h);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
        f.close();
        argomenti.replaceInStrings(QStringLiteral("@H"), h);
        argomenti.replaceInStrings(QStringLiteral("@O"), docx);
        const Esito e = Esegui(argomenti);
        // Every refusal exits with code 2 and leaves no document behind.
        QCOMPARE(e.codice, 2);
        QVERIFY2(e.err.contains(messaggio), e.err.constData());
        QVERIFY2(!QFileInfo::exists(docx), "a document was written all the same");
    }
};

QTEST_GUILESS_MAIN(tst_print)
#include "tst_print.moc"
