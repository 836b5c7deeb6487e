// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading Aiken, GIFT and CSV files into bank questions and writing them back.

#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "bank/ModGeneratore.h"
#include "bank/ModInterscambio.h"
#include "bank/ModInterscambioFormati.h"
#include "bank/cDocumento.h"

#include <QBuffer>
#include <QtTest>

using namespace ModInterscambio;

namespace {

// A small bank: three topics, five answers a question, two questions already in it.
void Banca(cDocumento& d, int numRisposte = 5) {
    // Item positions start at 1: Item(1) is Cardiologia and Item(2) is Neurologia, as the tests
    // below rely on. The two questions get codes 1 and 2, which is why Importa expects imported
    // codes to start at 3.
    d.Argomenti().Add(QStringLiteral("Cardiologia"));
    d.Argomenti().Add(QStringLiteral("Neurologia"));
    d.Argomenti().Add(QStringLiteral("Malattie dell'apparato respiratorio"));
    d.SetNumRisposte(numRisposte);
    d.Quesiti().Add(1);
    d.Quesiti().Add(2);
}

// What an import would add, one line a question or a problem:
//   "topic|gazette|difficulty|letter|question|A|B|..." with the texts as the programs show them,
//   "saltato N: reason" for a question skipped at line N, "errore N: reason" when nothing is added.
QStringList Importa(Formato formato, const QByteArray& sorgente, const Opzioni& opzioni = {},
                    int numRisposte = 5) {
    // Reads the file, prepares the import against a fresh bank and flattens the result into lines
    // that Confronta can match.
    cDocumento d;
    Banca(d, numRisposte);
    const Lettura l = Leggi(formato, sorgente);
    // With an error nothing of the file may be used.
    if (l.errore && (!l.quesiti.isEmpty() || !l.saltati.isEmpty()))
        return {QStringLiteral("questions kept with the error at line %1").arg(l.errore->riga)};
    if (l.errore)
        return {QStringLiteral("errore %1: %2").arg(l.errore->riga).arg(l.errore->motivo)};
    const Importazione imp = Prepara(d, l, opzioni);
    if (imp.errore)
        return {QStringLiteral("errore %1: %2").arg(imp.errore->riga).arg(imp.errore->motivo)};
    QStringList out;
    // Comes first, so rows read as Windows-1252 show it before the questions.
    if (l.windows1252)
        out << QStringLiteral("windows-1252");
    for (const Reperto& r : imp.saltati)
        out << QStringLiteral("saltato %1: %2").arg(r.riga).arg(r.motivo);
    // Banca holds codes 1 and 2, so the first imported question must get 3, the next 4, and so on.
    qint32 codice = 2;
    for (const cQuesitoPtr& q : imp.quesiti) {
        // The codes follow the bank's last one.
        if (q->Codice != ++codice)
            out << QStringLiteral("codice %1 invece di %2").arg(q->Codice).arg(codice);
        // RispostaCorretta counts from 1, so 1 gives 'A' and 2 gives 'B'. A question with no topic
        // shows "-".
        QStringList campi{q->Argomento ? q->Argomento->Descrizione : QStringLiteral("-"),
                          QString::number(q->IDGazzetta), QString::number(q->Difficolta),
                          QString(QChar(u'A' + q->RispostaCorretta - 1)), q->VisualDescrizione()};
        // Only the answers that are filled in are listed, so a two-answer question gives seven
        // fields.
        for (int k = 1; k <= 5; ++k)
            if (!q->Risposta(k).isEmpty())
                campi << q->VisualRisposta(k);
        out << campi.join(u'|');
    }
    return out;
}

// A bank of the generator's: marks, entities, curly quotes, ellipses and line breaks.
void BancaSintetica(cDocumento& d, int quesiti) {
    // The folder is removed when the function returns, after LoadFromText has read the written
    // bank.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sintetica.bin"));
    ModGeneratore::Opzioni opzioni;
    opzioni.quesiti = quesiti;
    QVERIFY(ModGeneratore::ScriviBanca(path, opzioni));
    d.LoadFromText(path);
}

// Lines for "errore" and "saltato" match when the line number agrees and the reason holds the
// expected words; question lines must be equal.
void Confronta(const QStringList& avuto, const QStringList& atteso) {
    // For a problem line such as "errore 5: iniziata alla riga 1", the line read must start with
    // "errore 5: " and contain "iniziata alla riga 1" anywhere. The sizes are checked first, so
    // the indexing below stays in range.
    const QString dettaglio =
        QStringLiteral("\ngot:      %1\nexpected: %2")
            .arg(avuto.join(QStringLiteral("\n          ")), atteso.join(QStringLiteral("\n          ")));
    QVERIFY2(avuto.size() == atteso.size(), qPrintable(dettaglio));
    for (qsizetype i = 0; i < atteso.size(); ++i) {
        // For question lines no ": " is needed, because duepunti is used only when the line is a
        // problem line.
        const qsizetype duepunti = atteso[i].indexOf(QLatin1String(": "));
        const bool problema =
            atteso[i].startsWith(QLatin1String("errore ")) || atteso[i].startsWith(QLatin1String("saltato "));
        const bool uguale = problema ? avuto[i].startsWith(atteso[i].left(duepunti + 2)) &&
                                           avuto[i].contains(atteso[i].mid(duepunti + 2))
                                     : avuto[i] == atteso[i];
        QVERIFY2(uguale, qPrintable(dettaglio));
    }
}

// Reads an export back into an empty bank with the same topics: nothing may be refused or
// skipped, and every written question must show as before, right letter included. Gives the pairs
// (written, read back) for the checks a format adds.
void Rileggi(Formato formato, const cArgomenti& argomenti, const QList<cQuesitoPtr>& quesiti,
             const Esportazione& e, QList<std::pair<cQuesitoPtr, cQuesitoPtr>>& coppie) {
    // The export must read back with no error. On failure the whole exported text is printed.
    const Lettura l = Leggi(formato, e.dati);
    QVERIFY2(!l.errore,
             qPrintable(l.errore ? l.errore->motivo + "\n" + QString::fromUtf8(e.dati) : QString()));
    // A fresh bank with the same topics in the same order, so the topic names written by the
    // export find their topics. Five answer slots, so no question is skipped for having too many.
    cDocumento vuota;
    for (const cArgomentoPtr& a : argomenti)
        vuota.Argomenti().Add(a->Descrizione);
    vuota.SetNumRisposte(5);
    // Aiken names no topic; the others keep theirs.
    Opzioni opzioni;
    // Aiken carries no topic, so the first topic is given through the options.
    if (formato == Formato::Aiken)
        opzioni.argomento = argomenti.Item(1)->Descrizione;
    const Importazione imp = Prepara(vuota, l, opzioni);
    QVERIFY(!imp.errore);
    QVERIFY2(imp.saltati.isEmpty(), qPrintable(imp.saltati.value(0).motivo));
    // Exactly as many questions come back as the export says it wrote.
    QCOMPARE(imp.quesiti.size(), e.scritti);
    qsizetype j = 0;
    // Walks the originals in order and skips the ones the export left out, so j follows the
    // read-back questions. This relies on them coming back in file order.
    for (const cQuesitoPtr& q : quesiti) {
        bool escluso = false;
        for (const Escluso& x : e.esclusi)
            escluso = escluso || x.quesito == q;
        if (escluso)
            continue;
        const cQuesitoPtr r = imp.quesiti[j++];
        // Aiken holds a text on one line, as Moodle writes it: a line break comes back a blank.
        const auto atteso = [formato](QString testo) {
            if (formato != Formato::Aiken)
                return testo;
            QStringList righe = testo.split(QStringLiteral("\r\n"));
            for (QString& riga : righe)
                riga = riga.trimmed();
            righe.removeAll(QString());
            return righe.join(u' ');
        };
        QCOMPARE(r->VisualDescrizione(), atteso(q->VisualDescrizione()));
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(r->VisualRisposta(k), atteso(q->VisualRisposta(k)));
        QCOMPARE(r->RispostaCorretta, q->RispostaCorretta);
        coppie.append({q, r});
    }
}

// Options naming a topic and a difficulty. An empty name, as in the GIFT rows, leaves the topic to
// the file's categories.
Opzioni Argomento(const QString& nome, int difficolta = 0) {
    Opzioni o;
    o.argomento = nome;
    o.difficolta = difficolta;
    return o;
}

} // namespace

// Tests for import and export in the Aiken, GIFT and CSV formats. Most rows go through Importa and
// Confronta, and the round trips go through Rileggi.
class tst_interscambio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A plain text stored so that the display gives it back.
    void formaInBanca_data() {
        // An empty "mostrato" means FormaInBanca must refuse the text, and "motivo" is then a part
        // of the reason it gives.
        QTest::addColumn<QString>("sorgente");
        QTest::addColumn<QString>("mostrato"); // empty: refused
        QTest::addColumn<QString>("motivo");
        QTest::newRow("ampersand alone") << "AT&T e R&D"
                                         << "AT&T e R&D"
                                         << "";
        // Entity-like text typed literally, here "&amp;", must show back literally and not be
        // decoded.
        QTest::newRow("literal &amp;") << "scrivere &amp; per &"
                                       << "scrivere &amp; per &"
                                       << "";
        QTest::newRow("literal &lt; and &gt;") << "&lt;b&gt;"
                                               << "&lt;b&gt;"
                                               << "";
        QTest::newRow("literal entity, any case") << "&DEG; e &deg;"
                                                  << "&DEG; e &deg;"
                                                  << "";
        QTest::newRow("literal &amp;lt;") << "&amp;lt;"
                                          << "&amp;lt;"
                                          << "";
        QTest::newRow("underline marks") << "<u>NON</u> e <U>X</U>"
                                         << "<u>NON</u> e <U>X</U>"
                                         << "";
        QTest::newRow("what the marks show") << "<<NON>>"
                                             << "<<NON>>"
                                             << "";
        QTest::newRow("literal <br>") << "a<br>b<BR>c"
                                      << "a<br>b<BR>c"
                                      << "";
        QTest::newRow("comparisons") << "3 < 5 > 2, x <= y"
                                     << "3 < 5 > 2, x <= y"
                                     << "";
        // A bare LF is stored so that it shows as CR LF.
        QTest::newRow("line break") << "riga 1\nriga 2"
                                    << "riga 1\r\nriga 2"
                                    << "";
        QTest::newRow("CR LF line break") << "riga 1\r\nriga 2"
                                          << "riga 1\r\nriga 2"
                                          << "";
        QTest::newRow("line break before a mark") << "a<\nu>"
                                                  << "a<\r\nu>"
                                                  << "";
        // Characters that Windows-1252 holds beyond Latin-1 are accepted. Curly quotes show as
        // straight ones, while the euro sign, dash, per mille and Œ show as they are.
        QTest::newRow("Windows-1252 beyond Latin-1") << "5 € – “x” ‰ Œ"
                                                     << "5 € – \"x\" ‰ Œ"
                                                     << "";
        QTest::newRow("ellipsis shows as dots") << "attesa…"
                                                << "attesa..."
                                                << "";
        // Runs of blanks inside a text and blanks at either end do not survive the display.
        QTest::newRow("runs of blanks show as one") << "tre   spazi"
                                                    << "tre spazi"
                                                    << "";
        QTest::newRow("blanks at the ends") << "  margini  "
                                            << "margini"
                                            << "";
        // Unlike "&amp;" or "&deg;" above, these written entities are refused, and the reason
        // quotes the entity.
        QTest::newRow("entity after &amp;") << "costa 3 &pound;"
                                            << ""
                                            << "\"&pound;\"";
        QTest::newRow("entity after &amp;, capitals") << "&PI; greco"
                                                      << ""
                                                      << "\"&PI;\"";
        QTest::newRow("numeric entity after &amp;") << "&#36;"
                                                    << ""
                                                    << "\"&#36;\"";
        // A character with no Windows-1252 byte is refused, and the reason names its code point,
        // also for one beyond 16 bits.
        QTest::newRow("Greek letter") << "angolo π"
                                      << ""
                                      << "U+03C0";
        QTest::newRow("character beyond 16 bits") << "ok 😀"
                                                  << ""
                                                  << "U+1F600";
    }
    // On success two paths must agree: the stored bytes, encoded with EncodeBytes and shown with
    // Mostrato, and FormaMostrata applied to the source. On refusal the stored form is printed to
    // show what slipped through.
    void formaInBanca() {
        QFETCH(QString, sorgente);
        QFETCH(QString, mostrato);
        QFETCH(QString, motivo);
        QByteArray forma;
        QString perche;
        const bool ok = FormaInBanca(sorgente, forma, perche);
        if (mostrato.isEmpty()) {
            QVERIFY2(!ok, qPrintable(forma));
            QVERIFY2(perche.contains(motivo), qPrintable(perche));
            return;
        }
        QVERIFY2(ok, qPrintable(perche));
        QCOMPARE(Mostrato(ModEncoding::EncodeBytes(forma)), mostrato);
        QCOMPARE(FormaMostrata(sorgente), mostrato);
    }

    // The HTML of a GIFT text as the bank's plain text; "[u]" and "[/u]" stand here for the marks
    // of underlined words. An empty expectation: refused, with the reason holding motivo.
    void daHtml_data() {
        // An empty "atteso" means DaHtml must refuse the HTML, with "motivo" inside the reason.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("atteso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("paragraphs and line breaks") << "<p>a</p><P>b<br/>c<BR />d</p><div>e</div>"
                                                    << "a\nb\nc\nd\ne"
                                                    << "";
        // White space folds to one blank and is trimmed at paragraph edges, so two paragraphs give
        // "a b" and "c" on separate lines.
        QTest::newRow("white space folds as a browser folds it") << "<p>\n  a \n\t b </p>\n<p> c</p>"
                                                                 << "a b\nc"
                                                                 << "";
        QTest::newRow("named, decimal and hexadecimal references")
            << "&Egrave;&egrave;&#233;&#xE0;&amp;lt;&quot;"
            << "Èèéà&lt;\""
            << "";
        // Text that only looks like markup stays as written: a lone '&', a '<' followed by a
        // blank, and "&;".
        QTest::newRow("a lone & and < stand for themselves") << "a & b < c &; d&e"
                                                             << "a & b < c &; d&e"
                                                             << "";
        // Entities are turned into the plain spellings the bank uses, for example "&ge;" into ">="
        // and "&rarr;" into "-->".
        QTest::newRow("what the bank writes with its own entities") << "&alpha;&ge;&#8734; &pi;&rarr;"
                                                                    << "alfa>=[infinito] PI-->"
                                                                    << "";
        QTest::newRow("non-breaking spaces are blanks") << "a&nbsp;&nbsp;b&#160;c"
                                                        << "a b c"
                                                        << "";
        // Superscript digits become superscript characters, while other superscripts become '^'
        // plus their text, as in "x^n+1". Subscripts keep only their text.
        QTest::newRow("subscripts and superscripts as text")
            << "H<sub>2</sub>O 10<sup>23</sup> x<sup>n+1</sup>"
            << "H2O 10²³ x^n+1"
            << "";
        // Only underline survives as marks, from "<u>" or a span styled as underline. Other spans,
        // bold and italic leave just their text.
        QTest::newRow("underline, from the mark or an editor's span")
            << "<u>a</u> <span style=\"text-decoration: underline;\">b</span> <span lang=\"it\">c</span>"
            << "[u]a[/u] [u]b[/u] c"
            << "";
        QTest::newRow("an underline left open closes at the end") << "<p><u>a</p>"
                                                                  << "[u]a[/u]"
                                                                  << "";
        QTest::newRow("bold and italic leave their text") << "<b>a</b><strong>b</strong> <i>c</i><em>d</em>"
                                                          << "ab cd"
                                                          << "";
        QTest::newRow("comments go") << "a<!-- nota -->b"
                                     << "ab"
                                     << "";
        // Images, tables, links and lists cannot be shown as plain text, so they are refused and
        // the reason names the tag.
        QTest::newRow("an image") << "<p>Vedi <img src=\"x.png\" alt=\"x\"></p>"
                                  << ""
                                  << "<img>";
        QTest::newRow("a table") << "<table><tr><td>1</td></tr></table>"
                                 << ""
                                 << "<table>";
        QTest::newRow("a link") << "<a href=\"https://example.org\">qui</a>"
                                << ""
                                << "<a>";
        QTest::newRow("a list") << "<ul><li>a</li></ul>"
                                << ""
                                << "<ul>";
        // An entity the converter does not know is refused rather than kept.
        QTest::newRow("an unknown entity") << "&zeta;"
                                           << ""
                                           << "&zeta;";
        QTest::newRow("an unclosed comment") << "a<!-- b"
                                             << ""
                                             << "commento";
    }
    void daHtml() {
        QFETCH(QString, html);
        QFETCH(QString, atteso);
        QFETCH(QString, motivo);
        QString testo, perche;
        const bool ok = Formati::DaHtml(html, testo, perche);
        if (atteso.isEmpty()) {
            QVERIFY2(!ok, qPrintable(testo));
            QVERIFY2(perche.contains(motivo), qPrintable(perche));
            return;
        }
        QVERIFY2(ok, qPrintable(perche));
        // The underline marks are replaced with "[u]" and "[/u]" so the expectations stay
        // readable.
        testo.replace(QChar(kSottolineato), QLatin1String("[u]"))
            .replace(QChar(kFineSottolineato), QLatin1String("[/u]"));
        QCOMPARE(testo, atteso);
    }

    // How a file's bytes become lines: encodings, line ends, limits and control characters,
    // through the Aiken reader.
    void righe_data() {
        QTest::addColumn<QByteArray>("sorgente");
        QTest::addColumn<int>("codifica");
        QTest::addColumn<QStringList>("atteso");
        // Builds one Aiken question with options a and b and answer A, with a chosen line end.
        const auto aiken = [](const QByteArray& domanda, const QByteArray& acapo = "\n") {
            return domanda + acapo + "A. a" + acapo + "B. b" + acapo + "ANSWER: A" + acapo;
        };
        QTest::newRow("mixed line ends, a CR LF split by the block boundary")
            << QByteArray("//") + QByteArray(65533, 'x') + "\r\nD?\rA. a\r\nB. b\nANSWER: C\n"
            << int(Codifica::Automatica) << QStringList{"errore 5: \"C\""};
        // With UTF-8 forced, a byte that is not valid UTF-8 refuses the file at its line.
        QTest::newRow("UTF-8 asked, Windows-1252 given")
            << aiken("Perch\xE9?") << int(Codifica::Utf8) << QStringList{"errore 1: UTF-8"};
        // With Windows-1252 forced on UTF-8 bytes, each byte becomes its own character, giving
        // "PerchÃ©?".
        QTest::newRow("Windows-1252 asked, UTF-8 given")
            << aiken("Perch\xC3\xA9?") << int(Codifica::Windows1252)
            << QStringList{"Cardiologia|0|0|A|PerchÃ©?|a|b"};
        // The byte-order mark is dropped, and a letter followed by a combining accent comes back
        // as one accented letter.
        QTest::newRow("a BOM, then accents decomposed")
            << aiken("\xEF\xBB\xBFPerche\xCC\x81?") << int(Codifica::Automatica)
            << QStringList{"Cardiologia|0|0|A|Perché?|a|b"};
        QTest::newRow("a tab is a blank") << aiken("Uno\tdue?") << int(Codifica::Automatica)
                                          << QStringList{"Cardiologia|0|0|A|Uno due?|a|b"};
        QTest::newRow("DEL") << aiken("D?\n\nE\x7F?") << int(Codifica::Automatica)
                             << QStringList{"errore 3: U+007F alla colonna 2"};
        QTest::newRow("a byte Windows-1252 leaves undefined")
            << aiken("Perch\xE9\x81?") << int(Codifica::Automatica) << QStringList{"errore 1: U+0081"};
        // A text of exactly kMassimoTesto characters is accepted whole.
        QTest::newRow("a text at the limit")
            << aiken(QByteArray(kMassimoTesto, 'x')) << int(Codifica::Automatica)
            << QStringList{"Cardiologia|0|0|A|" + QString(kMassimoTesto, u'x') + "|a|b"};
        QTest::newRow("a text past the limit")
            << aiken("D?\nA. a\nB. b\nANSWER: A\n\n" + QByteArray(kMassimoTesto + 1, 'x'))
            << int(Codifica::Automatica) << QStringList{"errore 6: 20001 caratteri"};
        // As of a file read whole: the reader's error, though later in the file, is the one said.
        QTest::newRow("a text past the limit, then a question cut short")
            << aiken(QByteArray(kMassimoTesto + 1, 'x')) + "E?\nA. a\n"
            << int(Codifica::Automatica) << QStringList{"errore 5: manca la riga \"ANSWER:\""};
        QTest::newRow("a text past the limit, then a line read again as Windows-1252")
            << aiken(QByteArray(kMassimoTesto + 1, 'x')) + aiken("Perch\xE9?") << int(Codifica::Automatica)
            << QStringList{"errore 1: 20001 caratteri"};
        // A line longer than kMassimoRiga bytes is refused at its line, with the limit in the
        // reason.
        QTest::newRow("a line past the limit, never kept whole")
            << aiken(QByteArray(kMassimoRiga + 1, 'x')) << int(Codifica::Automatica)
            << QStringList{"errore 1: riga più lunga di 1048576 byte"};
        // Sixty lines of kMassimoTesto characters make one question text of over a million
        // characters. Each line is within the limits, but the question as a whole is past them and
        // is refused at the line where it starts.
        QByteArray lunga;
        for (int i = 0; i < 60; ++i)
            lunga += QByteArray(kMassimoTesto, 'x') + '\n';
        QTest::newRow("a question past the limit, over many lines")
            << aiken(lunga) << int(Codifica::Automatica)
            << QStringList{"errore 1: quesito di oltre 1048576 caratteri"};
    }
    // Uses the asked encoding. On a reading error only the error line is compared; otherwise each
    // question gives its topic, code, difficulty, letter and its text with the first two answers.
    void righe() {
        QFETCH(QByteArray, sorgente);
        QFETCH(int, codifica);
        QFETCH(QStringList, atteso);
        cDocumento d;
        Banca(d);
        const Lettura l = Leggi(Formato::Aiken, sorgente, Codifica(codifica));
        QStringList avuto;
        if (l.errore) {
            avuto << QStringLiteral("errore %1: %2").arg(l.errore->riga).arg(l.errore->motivo);
        } else {
            const Importazione imp = Prepara(d, l, Argomento(QStringLiteral("Cardiologia")));
            for (const cQuesitoPtr& q : imp.quesiti)
                avuto << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                             .arg(q->Argomento->Descrizione)
                             .arg(q->IDGazzetta)
                             .arg(q->Difficolta)
                             .arg(QChar(u'A' + q->RispostaCorretta - 1))
                             .arg(q->VisualDescrizione(), q->VisualRisposta(1), q->VisualRisposta(2));
        }
        Confronta(avuto, atteso);
    }

    void aiken_data() {
        QTest::addColumn<QByteArray>("sorgente");
        QTest::addColumn<QStringList>("atteso");
        // The first two rows must read to the same two questions whatever the option style, line
        // ends, byte-order mark or spacing.
        const QStringList due{"Cardiologia|0|0|B|Quale organo pompa il sangue?|Fegato|Cuore",
                              "Cardiologia|0|0|A|Seconda?|Sì|No|Forse"};
        QTest::newRow("two questions, both option styles")
            << QByteArray("Quale organo pompa il sangue?\nA. Fegato\nB. Cuore\nANSWER: B\n\n"
                          "Seconda?\nA) Sì\nB) No\nC) Forse\nANSWER: A\n")
            << due;
        QTest::newRow("BOM, CR LF, no blank line between, no final line end")
            << QByteArray(
                   "\xEF\xBB\xBFQuale organo pompa il sangue?\r\nA. Fegato\r\nB. Cuore\r\nANSWER: B\r\n"
                   "Seconda?\r\nA) Sì\r\nB) No\r\nC) Forse\r\nANSWER: A")
            << due;
        // "E. coli" comes before "A." and the options must start from A, so the line stays in the
        // question, joined with CR LF. The lower-case "e" in ANSWER is accepted.
        QTest::newRow("five options, question on two lines, E. coli not an option")
            << QByteArray("Caso clinico:\nE. coli in urina\nA. Uno\nB. Due\nC. Tre\nD. Quattro\nE. Cinque\n"
                          "ANSWER: e\n")
            << QStringList{"Cardiologia|0|0|E|Caso clinico:\r\nE. coli in urina|Uno|Due|Tre|Quattro|Cinque"};
        QTest::newRow("texts shown as written")
            << QByteArray("Vero per <u>ogni</u> A&B?\nA. &lt;5\nB. <br>\nANSWER: A\n")
            << QStringList{"Cardiologia|0|0|A|Vero per <u>ogni</u> A&B?|&lt;5|<br>"};
        // A character outside Windows-1252 skips only its own question, at the line where that
        // question starts, and the next one is still read.
        QTest::newRow("character outside Windows-1252 skips its question only")
            << QByteArray("Angolo π?\nA. 1\nB. 2\nANSWER: A\n\nBuona?\nA. Sì\nB. No\nANSWER: B\n")
            << QStringList{"saltato 1: U+03C0", "Cardiologia|0|0|B|Buona?|Sì|No"};
        QTest::newRow("missing ANSWER")
            << QByteArray("Domanda?\nA. x\nB. y\n\nAltra?\nA. x\nB. y\nANSWER: A\n")
            << QStringList{"errore 5: iniziata alla riga 1"};
        QTest::newRow("missing ANSWER at the end")
            << QByteArray("\n\nDomanda?\nA. x\nB. y\n") << QStringList{"errore 3: ANSWER"};
        QTest::newRow("one option") << QByteArray("Domanda?\nA. x\nANSWER: A\n")
                                    << QStringList{"errore 3: due opzioni"};
        // Moodle's own example: six options, the question skipped and the next one read.
        QTest::newRow("six options skip their question only")
            << QByteArray("Which LMS has the most quiz import formats?\nA) Moodle\nB) ATutor\nC) Claroline\n"
                          "D) Blackboard\nE) WebCT\nF) Ilias\nANSWER: A\n\nD?\nA. 1\nB. 2\nANSWER: B\n")
            << QStringList{"saltato 1: 6 opzioni", "Cardiologia|0|0|B|D?|1|2"};
        // Lone CRs end lines, blank lines may fall anywhere, and the mark needs no blank after it
        // ("A)uno", "B.due").
        QTest::newRow("no blank after the mark, blank lines anywhere, CR line ends")
            << QByteArray("\r\rD?\r\rA)uno\r\rB.due\r\rANSWER: B\r\r\rAltra?\rA. x\rB. y\rANSWER: A")
            << QStringList{"Cardiologia|0|0|B|D?|uno|due", "Cardiologia|0|0|A|Altra?|x|y"};
        // Each error is reported at the line at fault: the out-of-order option, the ANSWER line,
        // the empty option, or the stray line.
        QTest::newRow("option out of order")
            << QByteArray("D?\nA. 1\nC. 2\nANSWER: A\n") << QStringList{"errore 3: fuori ordine"};
        QTest::newRow("answer not among the options")
            << QByteArray("D?\nA. 1\nB. 2\nANSWER: C\n") << QStringList{"errore 4: non è tra le opzioni"};
        QTest::newRow("empty option")
            << QByteArray("D?\nA. 1\nB.\nANSWER: A\n") << QStringList{"errore 3: vuota"};
        QTest::newRow("options without a question")
            << QByteArray("A. 1\nB. 2\nANSWER: A\n") << QStringList{"errore 1: senza il testo"};
        QTest::newRow("stray line among options")
            << QByteArray("D?\nA. 1\ncontinua\nB. 2\nANSWER: A\n") << QStringList{"errore 3: riga inattesa"};
        // Bytes that are not UTF-8 make the whole file read as Windows-1252, which Importa reports
        // first. Curly quotes come back straight.
        QTest::newRow("not UTF-8 is Windows-1252, euro sign and curly quotes included")
            << QByteArray("Perch\xE9 \x93x\x94?\nA. \x80 5\nB. 2\nANSWER: A\n")
            << QStringList{"windows-1252", "Cardiologia|0|0|A|Perché \"x\"?|€ 5|2"};
    }
    // The topic is given in lower case while the expected rows show "Cardiologia", so topic
    // matching ignores case.
    void aiken() {
        QFETCH(QByteArray, sorgente);
        QFETCH(QStringList, atteso);
        Confronta(Importa(Formato::Aiken, sorgente, Argomento(QStringLiteral("cardiologia"))), atteso);
    }

    void gift_data() {
        QTest::addColumn<QByteArray>("sorgente");
        QTest::addColumn<QString>("argomento"); // --topic; empty: the file's categories
        QTest::addColumn<QStringList>("atteso");
        const QString cardio = QStringLiteral("CARDIOLOGIA");
        // A numeric title such as "::512::" becomes the question's number, while a free title
        // gives 0. The last element of a category path names the topic. Comments and per-answer
        // feedback ("#giusto") are dropped.
        QTest::newRow("categories, titles, comments, answers on their own lines")
            << QByteArray("// banca di prova\n"
                          "$CATEGORY: $course$/Prove/Neurologia\n\n"
                          "::512:: Quale nervo innerva il deltoide? {\n"
                          "  ~Radiale\n"
                          "  =Ascellare#giusto\n"
                          "  ~Ulnare\n"
                          "}\n\n"
                          "::Titolo libero::Seconda? {=Sì ~No}\n\n"
                          "$CATEGORY: cardiologia\n"
                          "Terza? {~a =b}\n")
            << QString()
            << QStringList{"Neurologia|512|0|B|Quale nervo innerva il deltoide?|Radiale|Ascellare|Ulnare",
                           "Neurologia|0|0|A|Seconda?|Sì|No", "Cardiologia|0|0|B|Terza?|a|b"};
        // A given topic wins over every category in the file, even an unknown one such as
        // "Astrologia".
        QTest::newRow("--topic overrides every category")
            << QByteArray("$CATEGORY: $course$/top/Neurologia\n\nUno? {=a ~b}\n\n$CATEGORY: Astrologia\n\n"
                          "Due? {=a ~b}\n")
            << cardio << QStringList{"Cardiologia|0|0|A|Uno?|a|b", "Cardiologia|0|0|A|Due?|a|b"};
        // The shape of Moodle's own export: a comment naming each question, the category path from
        // the course, tags, HTML texts from its editor, tabs before the answers, CR LF.
        QTest::newRow("Moodle export with HTML")
            << QByteArray(
                   "// question: 0  name: Switch category to $course$/top/Default for Corso/Neurologia\r\n"
                   "$CATEGORY: $course$/top/Default for Corso/Neurologia\r\n\r\n\r\n"
                   "// question: 17  name: 512\r\n"
                   "// [tag:difficolta-3]\r\n"
                   "::512::[html]<p dir\\=\"ltr\" style\\=\"text-align\\: left;\">Un paziente di 50 anni "
                   "&egrave; <strong>stabile</strong>.<br>Quale <u>non</u> &#232; H<sub>2</sub>O, "
                   "10<sup>3</sup> o 10<sup>-6</sup>?</p><p>&alpha; &amp; &lt;br&gt;&nbsp;&nbsp;fine</p>{\r\n"
                   "\t~<p>Prima</p>\r\n"
                   "\t=<p><em>Seconda</em> &euro;</p>#<p>Giusto</p>\r\n"
                   "\t~[plain]<b>letterale</b>\r\n"
                   "}\r\n\r\n"
                   "// [tag:annullato]\r\n"
                   "::513::[html]<p>Annullata<br/></p>{=[moodle]a ~b}\r\n")
            << QString()
            << QStringList{
                   "Neurologia|512|3|B|Un paziente di 50 anni è stabile.\r\nQuale <<non>> è H2O, 10³ o "
                   "10^-6?\r\nalfa & <br> fine|Prima|Seconda €|<b>letterale</b>",
                   "Neurologia|513|9|A|Annullata|a|b"};
        // The first question is skipped for its markdown answer, the reason naming answer B. In
        // the second, "[moodle]" and "[plain]" marks drop and the blank after the mark goes with
        // them.
        QTest::newRow("format marks on answers are dropped as Moodle drops them")
            << QByteArray("[moodle]Colore? {~[plain]blu =[markdown]rosso ~[html]<p>verde</p> ~[PLAIN]x}\n\n"
                          "[plain]Due? {=[moodle]a ~[plain] b}\n")
            << cardio
            << QStringList{"saltato 1: risposta B: testo in formato markdown", "Cardiologia|0|0|A|Due?|a|b"};
        QTest::newRow("HTML richer than the bank shows is skipped, the rest read")
            << QByteArray("[html]<p>Immagine <img src\\=\"x.png\"></p>{=a ~b}\n\n"
                          "[html]<table><tr><td>1</td></tr></table>{=a ~b}\n\n"
                          "[html]<p>Entità &foo; ignota</p>{=a ~b}\n\n"
                          "[html]<p>Va</p>{=<a href\\=\"x\">link</a> ~b}\n\n"
                          "[html]<p>Buona</p>{=a ~b}\n")
            << cardio
            << QStringList{"saltato 1: <img>", "saltato 3: <table>", "saltato 5: &foo;",
                           "saltato 7: risposta A: HTML più ricco", "Cardiologia|0|0|A|Buona|a|b"};
        // An escaped "\n" becomes a stored line break, while the real line end inside the question
        // becomes a blank. Escaped marks stand for themselves, in answers too.
        QTest::newRow("escapes and line breaks")
            << QByteArray("Rapporto 1\\:2 \\{x\\} \\~ \\= \\# \\\\ fine\\nriga due\n"
                          "e seguito {=a\\=b ~c\\~d}\n")
            << cardio
            << QStringList{"Cardiologia|0|0|A|Rapporto 1:2 {x} ~ = # \\ fine\r\nriga due e seguito|a=b|c~d"};
        QTest::newRow("a slash inside a category name")
            << QByteArray("$CATEGORY: top/Malattie dell'apparato respiratorio\n\nD? {=a ~b}\n") << QString()
            << QStringList{"Malattie dell'apparato respiratorio|0|0|A|D?|a|b"};
        // Every question of another kind is skipped whole, with the kind named. The odd line
        // numbers come from the blank line after each question.
        QTest::newRow("other kinds are skipped, never read in part")
            << QByteArray(
                   "Vero? {T}\n\nFalso? {FALSE#no}\n\nCapitale? {=Roma =roma}\n\nNumero? {#3:1}\n\n"
                   "Tema? {}\n\nAbbina {=a -> 1 =b -> 2}\n\nPesi {~%50%a ~%50%b =c}\n\n"
                   "Il {~gatto =cane} abbaia\n\nDue giuste {=a =b ~c}\n\nSolo testo\n\n"
                   "Sei {=1 ~2 ~3 ~4 ~5 ~6}\n\nBreve {One}\n\n::titolo Aperto? {=a ~b}\n\nBuona? {=sì ~no}\n")
            << cardio << QStringList{"saltato 1: vero/falso",     "saltato 3: vero/falso",
                                     "saltato 5: risposta breve", "saltato 7: numerica",
                                     "saltato 9: aperta",         "saltato 11: abbinamento",
                                     "saltato 13: peso",          "saltato 15: completamento",
                                     "saltato 17: più di una",    "saltato 19: non è una domanda",
                                     "saltato 21: 6 risposte",    "saltato 23: risposta breve",
                                     "saltato 25: titolo",        "Cardiologia|0|0|A|Buona?|sì|no"};
        // Escaped line breaks at the start and end of a question stay, while the plain blanks
        // before "{" go.
        QTest::newRow("an escaped line break at the start stays")
            << QByteArray("::1::\\nDopo\\n  {\n=a ~b}\n") << cardio
            << QStringList{"Cardiologia|1|0|A|\r\nDopo\r\n|a|b"};
        // A '%' not in the "%number%" weight form, or not at the start of an answer, is ordinary
        // text.
        QTest::newRow("a percent sign that is no weight")
            << QByteArray("Quanto? {=%x ~50% dei casi}\n") << cardio
            << QStringList{"Cardiologia|0|0|A|Quanto?|%x|50% dei casi"};
        QTest::newRow("an arrow in a multiple-choice answer")
            << QByteArray("Sequenza? {=A --> B ~B --> A}\n") << cardio
            << QStringList{"Cardiologia|0|0|A|Sequenza?|A --> B|B --> A"};
        // gift() gives this bank four answer slots, so five answers skip the question with both
        // counts in the reason.
        QTest::newRow("more answers than the bank uses")
            << QByteArray("D? {=1 ~2 ~3 ~4 ~5}\n") << cardio
            << QStringList{"saltato 1: 5 risposte, la banca ne usa 4"};
        QTest::newRow("unclosed answers") << QByteArray("Uno? {=a ~b}\n\nDue? {=a ~b\n\nTre? {=a ~b}\n")
                                          << cardio << QStringList{"errore 3: senza \"}\""};
        // "~#perché" has feedback but no text, so answer B is empty.
        QTest::newRow("empty answer")
            << QByteArray("Uno? {=a ~#perché}\n") << cardio << QStringList{"errore 1: B vuota"};
        // The reason lists the bank's topics in their order and says how to name one.
        QTest::newRow("unknown category names the bank's topics")
            << QByteArray("\n$CATEGORY: $course$/top/Default for Corso\n\nUno? {=a ~b}\n") << QString()
            << QStringList{"errore 2: \"Default for Corso\" non è nella banca, i cui argomenti sono: "
                           "\"Cardiologia\", \"Neurologia\", \"Malattie dell'apparato respiratorio\"; "
                           "indicare l'argomento con --topic NOME o --map-category"};
        // With neither a category nor a topic, the first question is refused at its line, and the
        // reason points to --topic.
        QTest::newRow("no category and no topic")
            << QByteArray("Uno? {=a ~b}\n") << QString() << QStringList{"errore 1: --topic"};
    }
    void gift() {
        QFETCH(QByteArray, sorgente);
        QFETCH(QString, argomento);
        QFETCH(QStringList, atteso);
        // Four answer slots in this bank, so that five answers are too many.
        Confronta(Importa(Formato::Gift, sorgente, Argomento(argomento), 4), atteso);
    }

    // A category of the file goes to the topic a mapping names, by its whole path or its last
    // element; the others keep their own.
    void mappaCategorie_data() {
        // Each entry splits at its last '=' into the category and the topic.
        QTest::addColumn<QStringList>("mappe"); // "category=topic"
        QTest::addColumn<QStringList>("atteso");
        QTest::newRow("last element")
            << QStringList{"cuore=cardiologia"}
            << QStringList{"Cardiologia|0|0|A|Uno?|a|b", "Neurologia|0|0|A|Due?|a|b"};
        // A mapping by whole path wins even when the category's last element, "Neurologia", is
        // itself a topic of the bank.
        QTest::newRow("whole path, over a topic of the bank")
            << QStringList{"$course$/top/Corso/Cuore=Cardiologia", "$course$/top/Neurologia=cardiologia"}
            << QStringList{"Cardiologia|0|0|A|Uno?|a|b", "Cardiologia|0|0|A|Due?|a|b"};
        QTest::newRow("a category left unmapped")
            << QStringList{"Altro=Cardiologia"} << QStringList{"errore 1: \"Cuore\" non è nella banca"};
        QTest::newRow("a mapping to a topic the bank lacks")
            << QStringList{"Cuore=Astrologia"} << QStringList{"errore 0: \"Astrologia\" non è nella banca"};
    }
    // section(u'=', 0, -2) keeps everything before the last '=' and section(u'=', -1) the part
    // after it, so "$course$/top/Corso/Cuore=Cardiologia" maps that path to Cardiologia.
    void mappaCategorie() {
        QFETCH(QStringList, mappe);
        QFETCH(QStringList, atteso);
        Opzioni o;
        for (const QString& m : mappe)
            o.categorie.append({m.section(u'=', 0, -2), m.section(u'=', -1)});
        Confronta(Importa(Formato::Gift,
                          "$CATEGORY: $course$/top/Corso/Cuore\n\nUno? {=a ~b}\n\n"
                          "$CATEGORY: $course$/top/Neurologia\n\nDue? {=a ~b}\n",
                          o),
                  atteso);
    }

    void csv_data() {
        QTest::addColumn<QByteArray>("sorgente");
        QTest::addColumn<QStringList>("atteso");
        // Doubled quotes inside a quoted cell stand for one quote, and a CR LF inside it is a line
        // break. A row of empty cells is passed over, the lower-case topic finds its topic, and
        // difficulty 9 is kept.
        QTest::newRow("semicolons, BOM, quotes, line break in a cell")
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\r\n"
                   "Neurologia;512;2;\"Quale; con \"\"virgolette\"\"\r\ne a capo?\";Uno;Due;Tre;;;c\r\n"
                   ";;;;;;;;;\r\n"
                   "cardiologia;7;9;Annullata;x;y;;;;A\r\n")
            << QStringList{"Neurologia|512|2|C|Quale; con \"virgolette\"\r\ne a capo?|Uno|Due|Tre",
                           "Cardiologia|7|9|A|Annullata|x|y"};
        // Columns may come in any order, the accented header "difficoltà" is accepted, and the
        // separator here is a comma. Empty cells take the topic from the mapping and difficulty 3
        // from csv()'s options, and an empty number gives 0.
        QTest::newRow("commas, columns in another order, defaults from the options")
            << QByteArray("domanda,esatta,A,B,C,D,E,argomento,numero,difficoltà\n"
                          "\"Uno, due?\",B,a,b,c,d,e,,,\n")
            << QStringList{"Cardiologia|0|3|B|Uno, due?|a|b|c|d|e"};
        // Empty unnamed columns after the last named one are accepted.
        QTest::newRow("unnamed empty columns after the last")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta;;\n;5;;D;a;b;;;;B;;\n")
            << QStringList{"Cardiologia|5|3|B|D|a|b"};
        QTest::newRow("texts shown as written, skipped character")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n"
                          ";1;1;\"<u>Sottolineato</u> &amp; <br>\";a;b;;;;A\n"
                          ";2;1;Costo in ₿?;a;b;;;;A\n")
            << QStringList{"saltato 3: U+20BF", "Cardiologia|1|1|A|<u>Sottolineato</u> &amp; <br>|a|b"};
        // A line break at the start of a cell stays and trailing blanks go. A cell of blanks and
        // line breaks only is an empty answer, so the question has two answers with B right.
        QTest::newRow("a line break at the start stays, white space alone is empty")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n"
                          ";1;1;\"\nDopo un a capo \";a;b;\" \n \";;;B\n")
            << QStringList{"Cardiologia|1|1|B|\r\nDopo un a capo|a|b"};
        // The "sep=;" line gives the separator, lone CRs end rows, and the bytes are read as
        // Windows-1252. A CR inside a quoted cell comes back as CR LF, and curly quotes come back
        // straight.
        QTest::newRow("Excel: sep= line, Windows-1252, CR line ends, difficulty 0")
            << QByteArray("sep=;\rargomento;numero;difficolta;domanda;A;B;C;D;E;esatta\r"
                          "Neurologia;4;0;\"Perch\xE9\r\x93"
                          "cos\xEC\x94?\";s\xEC;\x80 5;;;;B\r")
            << QStringList{"windows-1252", "Neurologia|4|0|B|Perché\r\n\"così\"?|sì|€ 5"};
        // Decomposed accents are joined into one letter first, so they pass the Windows-1252
        // check.
        QTest::newRow("decomposed accents become one letter before the Windows-1252 check")
            << QByteArray("argomento,numero,difficolta,domanda,A,B,C,D,E,esatta\n"
                          ",1,1,Perche\xCC\x81 cos\xC3\xAC?,pi\x75\xCC\x80,no,,,,A\n")
            << QStringList{"Cardiologia|1|1|A|Perché così?|più|no"};
        // With tabs as separators, commas and semicolons inside a cell are text.
        QTest::newRow("tabs between the columns")
            << QByteArray("argomento\tnumero\tdifficolta\tdomanda\tA\tB\tC\tD\tE\tesatta\n"
                          "\t2\t\tUno, due; tre?\ta\tb\t\t\t\tA\n")
            << QStringList{"Cardiologia|2|3|A|Uno, due; tre?|a|b"};
        QTest::newRow("a NUL in a cell refuses the file at its line")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;1;D;a;b;;;;A\n;2;1;D;a") +
                   '\0' + QByteArray("x;b;;;;A\n")
            << QStringList{"errore 3: carattere di controllo U+0000 alla colonna 9"};
        QTest::newRow("unclosed quote")
            << QByteArray(
                   "\r\nargomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;1;\"aperta;a;b;;;;A\n\n")
            << QStringList{"errore 3: virgolette"};
        QTest::newRow("text after a closing quote, after a good row")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;1;D;a;b;;;;A\n"
                          ";1;1;\"x\"y;a;b;;;;A\n")
            << QStringList{"errore 3: separatore"};
        QTest::newRow("text after a closing quote")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;1;\"x\"y;a;b;;;;A\n")
            << QStringList{"errore 2: separatore"};
        QTest::newRow("missing column, header after a blank line")
            << QByteArray("\nargomento;numero;difficolta;domanda;A;B;C;D;esatta\n")
            << QStringList{"errore 2: \"E\""};
        QTest::newRow("blank lines before the header")
            << QByteArray("\n \nargomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;5;;D;a;b;;;;B\n"
                          ";6;;D;a;b;;;;F\n")
            << QStringList{"errore 5: esatta \"F\""};
        // Any header name not known to the reader refuses the file at the header.
        QTest::newRow("unknown column")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta;note\n")
            << QStringList{"errore 1: \"note\""};
        QTest::newRow("too few fields")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;1;D;a;b;A\n")
            << QStringList{"errore 2: 7 campi"};
        // The reason lists every accepted difficulty.
        QTest::newRow("bad difficulty")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;4;D;a;b;;;;A\n")
            << QStringList{
                   "errore 2: difficoltà \"4\" non valida: 1, 2, 3, 9 (annullato), 0 (non valutato) o vuota"};
        QTest::newRow("bad number")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;n.1;1;D;a;b;;;;A\n")
            << QStringList{"errore 2: numero \"n.1\""};
        // An empty answer B before a filled C is a gap and refuses the row.
        QTest::newRow("gap among the answers")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;1;D;a;;c;;;A\n")
            << QStringList{"errore 2: risposta B vuota"};
        QTest::newRow("right letter without its answer")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;1;D;a;b;;;;C\n")
            << QStringList{"errore 2: esatta \"C\""};
        // An unknown topic refuses the whole file at its row, even after a good row.
        QTest::newRow("unknown topic, after a good row")
            << QByteArray("argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\n;1;1;D;a;b;;;;A\n"
                          "Astrologia;1;1;D;a;b;;;;A\n")
            << QStringList{"errore 3: \"Astrologia\""};
    }
    // The empty category mapped to Cardiologia gives a topic to rows without one, and difficolta 3
    // fills an empty difficulty.
    void csv() {
        QFETCH(QByteArray, sorgente);
        QFETCH(QStringList, atteso);
        // Rows without a topic go where "--map-category =Cardiologia" sends them.
        Opzioni o;
        o.difficolta = 3;
        o.categorie.append({QString(), QStringLiteral("Cardiologia")});
        Confronta(Importa(Formato::Csv, sorgente, o), atteso);
    }

    void argomenti_data() {
        QTest::addColumn<QString>("argomento");
        QTest::addColumn<QStringList>("atteso");
        QTest::newRow("no topic anywhere") << QString() << QStringList{"errore 1: --topic"};
        QTest::newRow("a topic the bank lacks")
            << QStringLiteral("Astrologia") << QStringList{"errore 0: \"Astrologia\""};
        // The topic in capitals finds "Neurologia", and the difficulty 2 given to Argomento shows
        // in the row.
        QTest::newRow("any letter case")
            << QStringLiteral("NEUROLOGIA") << QStringList{"Neurologia|0|2|A|D?|a|b"};
    }
    void argomenti() {
        QFETCH(QString, argomento);
        QFETCH(QStringList, atteso);
        Confronta(Importa(Formato::Aiken, "D?\nA. a\nB. b\nANSWER: A\n", Argomento(argomento, 2)), atteso);
    }

    // Export then import gives questions that show as the originals; what a format cannot hold
    // is left out and said.
    void esportaReimporta_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QStringList>("esclusi"); // reasons, in question order
        QTest::newRow("aiken") << int(Formato::Aiken)
                               << QStringList{"vuota, quelle dopo", "esatta", "opzione", "controllo U+0001"};
        QTest::newRow("gift") << int(Formato::Gift)
                              << QStringList{"vuota, quelle dopo", "esatta", "peso in percentuale",
                                             "controllo U+0001"};
        QTest::newRow("csv") << int(Formato::Csv)
                             << QStringList{"vuota, quelle dopo", "esatta", "controllo U+0001"};
    }
    // Builds eleven questions, exports them in one format, checks what was left out and why, then
    // reads the rest back with Rileggi.
    void esportaReimporta() {
        QFETCH(int, formato);
        QFETCH(QStringList, esclusi);
        cDocumento d;
        Banca(d);
        // The questions of Banca are removed, so codes start again from 1 while the topics stay.
        d.Quesiti().Clear();
        const cArgomentoPtr cardio = d.Argomenti().Item(1), neuro = d.Argomenti().Item(2);
        struct Sorgente {
            const char* domanda;
            QStringList risposte;
            int esatta, difficolta, gazzetta;
            cArgomentoPtr argomento;
        };
        // The second entry packs underline marks, written entities, curly quotes, an ellipsis, a
        // double blank, a line break and every character GIFT treats as special. The last four
        // entries, from "Buco" on, are the ones the formats are expected to leave out.
        const QList<Sorgente> sorgenti = {
            {"Semplice?", {"a", "b"}, 2, 1, 10, cardio},
            {"<u>NON</u> &amp;lt; x&amp;y &deg;C &#36; “q”…  doppio<br>riga 2 \\n {a} ~=#:",
             {"&lt;u&gt;", "&pi;", "a:b", "--> x", "\\"},
             3,
             9,
             11,
             neuro},
            {"Risposta a capo", {"a<br>b", "c"}, 1, 2, 12, cardio},
            {"Riga vuota<br><br>in mezzo", {"a", "b"}, 1, 2, 13, cardio},
            {"Domanda<br>A. sembra un'opzione", {"a", "b"}, 1, 2, 14, cardio},
            {"Buco", {"a", "", "c"}, 1, 2, 15, cardio},
            {"Esatta vuota", {"a", "b"}, 4, 2, 16, cardio},
            {"[html] non è un segno", {"a", "b", "c", "d", "e"}, 5, 0, 0, neuro},
            {"Percentuale", {"%50% dei casi", "%x"}, 2, 1, 17, cardio},
            {"A. comincia come un'opzione", {"a", "b"}, 1, 2, 18, cardio},
            {"Controllo \x01 qui", {"a", "b"}, 1, 2, 19, cardio},
        };
        QList<cQuesitoPtr> quesiti;
        for (const Sorgente& s : sorgenti) {
            // Each question gets the next code, so the codes run 1 to 11 in source order.
            const cQuesitoPtr q = d.Quesiti().Add(d.Quesiti().Count() + 1);
            // The text goes through ACp1252 and EncodeBytes, so it is kept in the same stored form
            // a bank keeps.
            q->Descrizione = ModEncoding::EncodeBytes(ModCodepage::ACp1252(QString::fromUtf8(s.domanda)));
            for (int k = 0; k < s.risposte.size(); ++k)
                q->SetRisposta(k + 1, ModEncoding::EncodeBytes(ModCodepage::ACp1252(s.risposte[k])));
            q->RispostaCorretta = s.esatta;
            q->Difficolta = s.difficolta;
            q->IDGazzetta = s.gazzetta;
            q->Argomento = s.argomento;
            quesiti.append(q);
        }
        const Esportazione e = Esporta(Formato(formato), quesiti);
        QStringList motivi;
        for (const Escluso& x : e.esclusi)
            motivi << x.motivo;
        // Reasons are compared in question order, each expected words being a part of the reason.
        QCOMPARE(motivi.size(), esclusi.size());
        for (qsizetype i = 0; i < esclusi.size(); ++i)
            QVERIFY2(motivi[i].contains(esclusi[i]), qPrintable(motivi.join(u'\n')));
        // With eleven questions, Aiken and GIFT must write 7 and CSV 8.
        QCOMPARE(e.scritti, int(quesiti.size() - esclusi.size()));

        QList<std::pair<cQuesitoPtr, cQuesitoPtr>> coppie;
        Rileggi(Formato(formato), d.Argomenti(), quesiti, e, coppie);
        // A failed check inside Rileggi returns only from that helper, so the test stops here
        // before using the pairs.
        if (QTest::currentTestFailed())
            return;
        for (const auto& [q, r] : coppie) {
            // Aiken carries neither topic nor number, so these are compared only for the other
            // formats.
            if (Formato(formato) != Formato::Aiken) {
                QCOMPARE(r->Argomento->Descrizione, q->Argomento->Descrizione);
                QCOMPARE(r->IDGazzetta, q->IDGazzetta);
            }
            // GIFT carries the difficulty and the annulled mark in its tags.
            if (Formato(formato) != Formato::Aiken)
                QCOMPARE(r->Difficolta, q->Difficolta);
        }
    }

    // A synthetic bank full of marks, entities, curly quotes, ellipses and line breaks goes out
    // and comes back showing the same.
    void bancaSintetica_data() {
        QTest::addColumn<int>("formato");
        QTest::newRow("aiken") << int(Formato::Aiken);
        QTest::newRow("gift") << int(Formato::Gift);
        QTest::newRow("csv") << int(Formato::Csv);
    }
    void bancaSintetica() {
        QFETCH(int, formato);
        cDocumento d;
        // Four hundred generated questions.
        BancaSintetica(d, 400);
        QList<cQuesitoPtr> quesiti(d.Quesiti().begin(), d.Quesiti().end());
        const Esportazione e = Esporta(Formato(formato), quesiti);
        // Every question goes out: Aiken writes a line break as a blank.
        QCOMPARE(e.scritti, d.Quesiti().Count());

        QList<std::pair<cQuesitoPtr, cQuesitoPtr>> coppie;
        Rileggi(Formato(formato), d.Argomenti(), quesiti, e, coppie);
        if (QTest::currentTestFailed())
            return;
        // At least one text must hold the ellipsis character U+2026, or the round trip would not
        // test ellipses at all.
        int ellissi = 0;
        for (const auto& coppia : coppie)
            ellissi += ModEncoding::DecodeText(coppia.first->Descrizione).contains(QChar(0x2026)) ? 1 : 0;
        QVERIFY(ellissi > 0);
    }

    // A reader hands each question over as soon as it ends, long before the end of a large file:
    // what the file costs is then only what the receiver keeps.
    void unQuesitoAllaVolta_data() { bancaSintetica_data(); }
    // Two thousand generated questions are exported into memory and read through a QBuffer with
    // Scorri, so the buffer's position shows how far the reader had read.
    void unQuesitoAllaVolta() {
        QFETCH(int, formato);
        cDocumento d;
        BancaSintetica(d, 2000);
        QByteArray dati =
            Esporta(Formato(formato), QList<cQuesitoPtr>(d.Quesiti().begin(), d.Quesiti().end())).dati;
        QBuffer file(&dati);
        QVERIFY(file.open(QIODevice::ReadOnly));

        // Keeps the buffer position at the first question and the text of the last one.
        struct Visitatore : IVisitatore {
            explicit Visitatore(const QBuffer& f) : file(f) {}
            void Quesito(QuesitoLetto&& q) override {
                if (quesiti++ == 0)
                    letti = file.pos();
                ultimo = q.domanda;
            }
            void Saltato(const Reperto&) override { ++saltati; }
            const QBuffer& file;
            qint64 letti = -1; // bytes read when the first question came
            int quesiti = 0, saltati = 0;
            QString ultimo;
        } v(file);
        const Scorsa scorsa = Scorri(Formato(formato), file, Codifica::Automatica, v);
        QVERIFY2(!scorsa.errore, qPrintable(scorsa.errore ? scorsa.errore->motivo : QString()));
        QCOMPARE(v.quesiti, d.Quesiti().Count());
        QCOMPARE(v.saltati, 0);
        // The first question must arrive before a quarter of the data is read, which shows the
        // reader hands questions over as it goes rather than after loading the file.
        QVERIFY2(v.letti > 0 && v.letti < dati.size() / 4,
                 qPrintable(QStringLiteral("%1 of %2 bytes").arg(v.letti).arg(dati.size())));
        // The last question found while scrolling must match the last one of a whole-file Leggi.
        QCOMPARE(v.ultimo, Leggi(Formato(formato), dati).quesiti.back().domanda);
    }

    // The expected bytes start with the UTF-8 byte-order mark and use semicolons and CR LF. The
    // cell holding ';' and '"' is quoted with its quotes doubled, the stored Windows-1252 bytes
    // are written as UTF-8, difficulty 7 becomes an empty cell, answer 2 becomes "B", and the
    // empty answers C to E stay as empty cells.
    void csvScrittoPerFogliDiCalcolo() {
        cDocumento d;
        Banca(d);
        const cQuesitoPtr q = d.Quesiti().Item(1);
        q->Descrizione = ModEncoding::EncodeBytes("Perch\xE9; \"cos\xEC\"?");
        q->SetRisposta(1, ModEncoding::EncodeBytes("s\xEC"));
        q->SetRisposta(2, ModEncoding::EncodeBytes("no"));
        q->RispostaCorretta = 2;
        q->Difficolta = 7; // not a rating the programs know
        q->IDGazzetta = 33;
        q->Argomento = d.Argomenti().Item(2);
        const Esportazione e = Esporta(Formato::Csv, {q});
        QCOMPARE(e.dati,
                 QByteArray("\xEF\xBB\xBF"
                            "argomento;numero;difficolta;domanda;A;B;C;D;E;esatta\r\n"
                            "Neurologia;33;;\"Perch\xC3\xA9; \"\"cos\xC3\xAC\"\"?\";s\xC3\xAC;no;;;;B\r\n"));
    }

    // Explanations and images go out and come back: CSV carries both, GIFT the explanation as its
    // general feedback and no image (counted, so that the caller can say so).
    void spiegazioniEImmagini_data() {
        QTest::addColumn<int>("formato");
        // An empty array means no explanation.
        QTest::addColumn<QByteArray>("commento"); // stored form, Windows-1252
        QTest::addColumn<QList<QByteArray>>("immagini");
        QTest::newRow("csv explanation")
            << int(Formato::Csv) << QByteArray("Perch\xE9; vedi \"figura\".") << QList<QByteArray>{};
        QTest::newRow("csv marks, line break, one image")
            << int(Formato::Csv) << QByteArray("riga 1<br>&lt;u&gt; x&amp;y \xB0")
            << QList<QByteArray>{"ecg.png"};
        QTest::newRow("csv two images, no explanation")
            << int(Formato::Csv) << QByteArray() << QList<QByteArray>{"a.png", "lesione cut\xE0nea.svg"};
        QTest::newRow("gift marks of the format")
            << int(Formato::Gift) << QByteArray("Vale {x} ~ = # : \\ e ####") << QList<QByteArray>{};
        QTest::newRow("gift line break and <")
            << int(Formato::Gift) << QByteArray("a<br>&lt;b &amp; c") << QList<QByteArray>{"ecg.png"};
        QTest::newRow("gift begins like a format mark")
            << int(Formato::Gift) << QByteArray("[html] non \xE8 un segno") << QList<QByteArray>{};
    }
    // The first question gets the row's explanation and images, and the second gets neither. Both
    // are exported, read back and compared.
    void spiegazioniEImmagini() {
        QFETCH(int, formato);
        QFETCH(QByteArray, commento);
        QFETCH(QList<QByteArray>, immagini);
        cDocumento d;
        Banca(d);
        d.Quesiti().Clear();
        QList<cQuesitoPtr> quesiti;
        for (int n = 1; n <= 2; ++n) {
            const cQuesitoPtr q = d.Quesiti().Add(n);
            q->Descrizione = ModEncoding::EncodeBytes("Domanda?");
            q->SetRisposta(1, ModEncoding::EncodeBytes("a"));
            q->SetRisposta(2, ModEncoding::EncodeBytes("b"));
            q->RispostaCorretta = 2;
            q->Argomento = d.Argomenti().Item(1);
            quesiti.append(q);
        }
        // The second question has neither, and must come back so.
        quesiti[0]->Commento = commento.isEmpty() ? QByteArray() : ModEncoding::EncodeBytes(commento);
        quesiti[0]->Immagini = immagini;
        const Esportazione e = Esporta(Formato(formato), quesiti);
        QCOMPARE(e.scritti, 2);
        // Neither format drops an explanation. Only GIFT drops images, each one counted.
        QCOMPARE(e.spiegazioniTolte, 0);
        QCOMPARE(e.immaginiTolte, Formato(formato) == Formato::Csv ? 0 : int(immagini.size()));

        const Lettura l = Leggi(Formato(formato), e.dati);
        QVERIFY2(!l.errore,
                 qPrintable(l.errore ? l.errore->motivo + "\n" + QString::fromUtf8(e.dati) : QString()));
        cDocumento vuota;
        Banca(vuota);
        // No options are given, so the topic must come from the exported file itself.
        const Importazione imp = Prepara(vuota, l, {});
        QVERIFY(!imp.errore);
        QVERIFY2(imp.saltati.isEmpty(), qPrintable(imp.saltati.value(0).motivo));
        QCOMPARE(imp.quesiti.size(), 2);
        // Makes sure a given explanation really shows as text, or the comparison below would prove
        // nothing.
        QVERIFY(!quesiti[0]->VisualCommento().isEmpty() || commento.isEmpty());
        QCOMPARE(imp.quesiti[0]->VisualCommento(), quesiti[0]->VisualCommento());
        QCOMPARE(imp.quesiti[1]->Commento, QByteArray());
        QCOMPARE(imp.quesiti[1]->Immagini, QList<QByteArray>{});
        QStringList percorsi, nomi;
        for (const ImmagineImportata& i : imp.immagini) {
            percorsi << i.percorso;
            nomi << i.nome;
        }
        // For CSV every image comes back with the path "immagini/" plus its name converted from
        // Windows-1252, and with the bare name beside it.
        if (Formato(formato) == Formato::Csv) {
            QCOMPARE(imp.quesiti[0]->Immagini, immagini);
            QStringList attesi, nomiAttesi;
            for (const QByteArray& nome : immagini) {
                attesi << QStringLiteral("immagini/") + ModCodepage::DaCp1252(nome);
                nomiAttesi << ModCodepage::DaCp1252(nome);
            }
            QCOMPARE(percorsi, attesi);
            QCOMPARE(nomi, nomiAttesi);
        } else {
            QCOMPARE(imp.quesiti[0]->Immagini, QList<QByteArray>{});
            QCOMPARE(percorsi, QStringList{});
        }
    }

    // The image column names files relative to the CSV file: never outside its folder, never a
    // name the bank would not open; the whole file is refused, at the row that says it.
    void csvImmagini_data() {
        QTest::addColumn<QString>("cella");
        QTest::addColumn<QStringList>("atteso"); // the paths read, or {"errore: words"}
        QTest::newRow("relative") << "immagini/ecg.png" << QStringList{"immagini/ecg.png"};
        QTest::newRow("backslashes") << "immagini\\ecg.png" << QStringList{"immagini/ecg.png"};
        QTest::newRow("plain name, current folder") << "./ecg.JPG" << QStringList{"./ecg.JPG"};
        // A quoted cell may hold several paths, one per line; the final line end adds no empty
        // path.
        QTest::newRow("two, one a line") << "\"a.png\nb/c.svg\n\"" << QStringList{"a.png", "b/c.svg"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("absolute") << "/etc/ecg.png" << QStringList{"errore: assoluto"};
        QTest::newRow("absolute, Windows") << "\\\\server\\share\\ecg.png" << QStringList{"errore: assoluto"};
        QTest::newRow("drive") << "C:\\ecg.png" << QStringList{"errore: unità"};
        QTest::newRow("scheme") << "file:ecg.png" << QStringList{"errore: schema"};
        QTest::newRow("parent folder") << "../ecg.png" << QStringList{"errore: \"..\""};
        QTest::newRow("parent folder inside") << "immagini/../../ecg.png" << QStringList{"errore: \"..\""};
        // A bad second path refuses the file even though the first is good.
        QTest::newRow("second of two") << "\"a.png\n../b.png\"" << QStringList{"errore: \"..\""};
        QTest::newRow("format") << "ecg.gif" << QStringList{"errore: formato"};
        QTest::newRow("no name") << "immagini/" << QStringList{"errore: vuoto"};
    }
    void csvImmagini() {
        QFETCH(QString, cella);
        QFETCH(QStringList, atteso);
        const QByteArray sorgente = "argomento;numero;difficolta;domanda;A;B;C;D;E;esatta;commento;immagine\n"
                                    "Cardiologia;;;Q?;a;b;;;;A;Spiegazione;" +
                                    cella.toUtf8() + "\n";
        const Lettura l = Leggi(Formato::Csv, sorgente);
        // mid(8) drops the "errore: " prefix, leaving the words to look for.
        if (atteso.value(0).startsWith(QLatin1String("errore: "))) {
            QVERIFY(l.errore);
            QCOMPARE(l.errore->riga, 2);
            QVERIFY2(l.errore->motivo.contains(atteso[0].mid(8)), qPrintable(l.errore->motivo));
            QVERIFY(l.quesiti.isEmpty());
            return;
        }
        QVERIFY2(!l.errore, qPrintable(l.errore ? l.errore->motivo : QString()));
        QCOMPARE(l.quesiti.size(), 1);
        QCOMPARE(l.quesiti[0].immagini, atteso);
        QCOMPARE(l.quesiti[0].commento, QStringLiteral("Spiegazione"));
    }

    // GIFT's general feedback is the explanation: after "####", in the question's format unless it
    // names its own; an escaped "#" is text, and the answers' own feedback is still dropped.
    void giftSpiegazione_data() {
        QTest::addColumn<QByteArray>("sorgente");
        QTest::addColumn<QString>("commento"); // or "saltato: words"
        QTest::addColumn<QString>("rispostaB");
        QTest::newRow("plain") << QByteArray("Q? { =a ~b ####Perché sì. }") << "Perché sì."
                               << "b";
        // Feedback after each answer is dropped, while the general feedback after "####" is kept.
        QTest::newRow("after answer feedback")
            << QByteArray("Q? {\n=a #giusto\n~b #no\n####Generale\n}") << "Generale"
            << "b";
        // Escaped hashes are text, so they stay in answer B and there is no explanation.
        QTest::newRow("escaped marks are text") << QByteArray("Q? { =a ~b \\#\\#\\#\\# no }") << ""
                                                << "b #### no";
        // Escapes decode inside the explanation, and "\n" gives a bare line feed in the read text.
        QTest::newRow("escapes inside")
            << QByteArray("Q? { =a ~b ####x \\= y \\{z\\} riga\\nseconda }") << "x = y {z} riga\nseconda"
            << "b";
        // The question's "[html]" mark applies to the explanation: paragraphs become lines and
        // "&amp;" becomes '&'.
        QTest::newRow("html from the question")
            << QByteArray("[html]Q? { =a ~b ####<p>uno</p><p>due &amp; tre</p> }") << "uno\ndue & tre"
            << "b";
        QTest::newRow("its own mark") << QByteArray("Q? { =a ~b ####[html]x &lt; y }") << "x < y"
                                      << "b";
        // GIFT has no escape for it: a text ending in one would not come back from an export.
        QTest::newRow("non-breaking space at the end")
            << QByteArray("[html]Q? { =a ~b ####<p>x\xC2\xA0</p> }") << "x"
            << "b";
        QTest::newRow("empty") << QByteArray("Q? { =a ~b #### }") << ""
                               << "b";
        // Feedback with no answers makes the question a skipped open one, not an error.
        QTest::newRow("feedback only") << QByteArray("Q? {####solo}") << "saltato: aperta"
                                       << "";
    }
    // Compares the explanation in its read form, and the answers to exactly two with B as given.
    void giftSpiegazione() {
        QFETCH(QByteArray, sorgente);
        QFETCH(QString, commento);
        QFETCH(QString, rispostaB);
        const Lettura l = Leggi(Formato::Gift, sorgente);
        QVERIFY2(!l.errore, qPrintable(l.errore ? l.errore->motivo : QString()));
        if (commento.startsWith(QLatin1String("saltato: "))) {
            QCOMPARE(l.quesiti.size(), 0);
            QCOMPARE(l.saltati.size(), 1);
            QVERIFY2(l.saltati[0].motivo.contains(commento.mid(9)), qPrintable(l.saltati[0].motivo));
            return;
        }
        QCOMPARE(l.quesiti.size(), 1);
        QCOMPARE(l.quesiti[0].commento, commento);
        QCOMPARE(l.quesiti[0].risposte, (QStringList{QStringLiteral("a"), rispostaB}));
    }

    void accodaLasciaLaBancaComEra_data() {
        QTest::addColumn<QByteArray>("banca");
        QTest::addColumn<QByteArray>("prima");
        QTest::newRow("ends with CR LF")
            << QByteArray("AM:X\r\nQI:1,1,1,1\r\n") << QByteArray("AM:X\r\nQI:1,1,1,1\r\n");
        QTest::newRow("ends with LF") << QByteArray("AM:X\nxx\n") << QByteArray("AM:X\nxx\n");
        // A bank whose last line has no end gets CR LF before the new records, so the last line is
        // not joined to them.
        QTest::newRow("no line end") << QByteArray("AM:X\r\nR5:") << QByteArray("AM:X\r\nR5:\r\n");
    }
    // The record starts "QI:" with number 8, topic code 3, difficulty 2 and right answer 1, then
    // "QD:" with the text and "R1:" to "R5:", with all five answers written even when empty.
    void accodaLasciaLaBancaComEra() {
        QFETCH(QByteArray, banca);
        QFETCH(QByteArray, prima);
        auto q = std::make_shared<cQuesito>();
        q->IDGazzetta = 8;
        q->Difficolta = 2;
        q->RispostaCorretta = 1;
        q->Argomento = std::make_shared<cArgomento>(cArgomento{3, QStringLiteral("X")});
        q->Descrizione = "ABCDE";
        q->SetRisposta(2, "FGHIJ");
        QCOMPARE(Accoda(banca, {q}),
                 prima + "QI:8,3,2,1\r\nQD:ABCDE\r\nR1:\r\nR2:FGHIJ\r\nR3:\r\nR4:\r\nR5:\r\n");
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(tst_interscambio)
#include "tst_interscambio.moc"
