// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The document builder against the recording word processor: the calls, their order and values,
// and the progress events.
#include "bank/ModCodepage.h"
#include "bank/ModEncoding.h"
#include "platform/core/cErrore.h"
#include "platform/word/WordApi.h"
#include "platform/word/WordRecorder.h"
#include "printer/logic/CTessaro.h"

#include <QtTest>

using namespace tessaro;
using platform::word::WordRecorder;

namespace {

// Builds documents with CTessaro over a WordRecorder and checks what the builder asks of the word
// processor. The checks cover the styles each layout adds and their values, page set-up and
// document properties, the heading, the question paragraphs or table, the answer grid, and the
// progress signals. Banco fills a printer object with generated questions and hands it the
// recorder as its word application. It notes each progress signal with the number of lines
// recorded so far, so the events can be merged back among the lines. Injected failures show which
// steps the build skips and which stop it, and the factory seam covers a missing word processor
// and reuse of one application.
QByteArray Codifica(const QString& testo) {
    return ModEncoding::EncodeBytes(ModCodepage::ACp1252(testo));
}

// Question n: text "Domanda n", answers "Risposta n.k", correct slot cycling through 1..5.
cQuesitoPtr Quesito(int n, const cArgomentoPtr& argomento) {
    auto q = std::make_shared<cQuesito>();
    q->Codice = n;
    q->Descrizione = Codifica(QStringLiteral("Domanda %1").arg(n));
    for (int k = 1; k <= 5; ++k)
        q->SetRisposta(k, Codifica(QStringLiteral("Risposta %1.%2").arg(n).arg(k)));
    // The correct slot is (n × 3) % 5 + 1. Question 1 gets 4 (D), question 2 gets 2 (B) and
    // question 3 gets 5 (E); RigheGriglia derives the same letters.
    q->RispostaCorretta = (n * 3) % 5 + 1;
    // The printed code is IDGazzetta, so question 1 shows as "n.1001".
    q->IDGazzetta = 1000 + n;
    q->Difficolta = n % 4;
    q->Argomento = argomento;
    return q;
}

// A printer object with a recorder, the events noted between the calls as "event:" lines.
struct Banco {
    // After SetWordApp the printer object owns the recorder; rec is a non-owning pointer used to
    // read the lines while tessaro lives.
    CTessaro tessaro;
    WordRecorder* rec = nullptr;
    QStringList eventi;
    cArgomentoPtr argomento = std::make_shared<cArgomento>();

    // All questions share the topic Cardiologia, which the heading then uses as its title, and the
    // fixed print date makes the heading's date line predictable.
    explicit Banco(int quesiti, int formato) {
        argomento->Codice = 3;
        argomento->Descrizione = QStringLiteral("Cardiologia");
        for (int n = 1; n <= quesiti; ++n)
            tessaro.Quesiti().AddObject(Quesito(n, argomento));
        tessaro.Formato = formato;
        tessaro.DataStampa = QDate(2026, 3, 14);
        auto r = std::make_unique<WordRecorder>();
        rec = r.get();
        tessaro.SetWordApp(std::move(r));
        // The signals are connected after rec is set, because Nota reads the recorder's line
        // count.
        QObject::connect(&tessaro, &CTessaro::OnSetMax,
                         [this](int n) { Nota(QStringLiteral("event:OnSetMax(%1)").arg(n)); });
        QObject::connect(&tessaro, &CTessaro::OnSetCurrent,
                         [this](int n) { Nota(QStringLiteral("event:OnSetCurrent(%1)").arg(n)); });
    }
    // Keeps the event together with the number of lines the recorder held when it fired; Tutto
    // inserts the event at that position.
    void Nota(const QString& e) {
        eventi << e;
        m_eventiInRighe.append({rec->Righe().size(), e});
    }
    // The recorder's lines with the events inserted where they happened.
    QStringList Tutto() const {
        QStringList righe = rec->Righe();
        // Inserting from the last event back keeps earlier positions valid. Events noted at the
        // same position keep the order they fired in, because each earlier one is inserted in
        // front of the later.
        for (qsizetype i = m_eventiInRighe.size() - 1; i >= 0; --i)
            righe.insert(m_eventiInRighe[i].first, m_eventiInRighe[i].second);
        return righe;
    }
    // Texts given to InsertBefore, in order.
    QStringList Testi() const {
        QStringList r;
        for (const QString& l : rec->Righe())
            if (l.startsWith(QLatin1String("InsertBefore(")))
                r << l;
        return r;
    }
    // Keeps the lines that start with the prefix, in recorded order; unlike QStringList::filter,
    // it does not match in the middle of a line.
    QStringList Filtra(const QString& prefisso) const {
        QStringList r;
        for (const QString& l : rec->Righe())
            if (l.startsWith(prefisso))
                r << l;
        return r;
    }

private:
    QList<std::pair<qsizetype, QString>> m_eventiInRighe;
};

// Gives the line the recorder writes for InsertBefore of this text, quoted and escaped by the
// recorder's own formatter.
QString Ins(const QString& testo) {
    return QStringLiteral("InsertBefore(") + WordRecorder::Testo(testo) + u')';
}

// The heading's texts, as Build writes them before the questions.
QStringList Intestazione(const QString& titolo, int quesiti) {
    return {Ins(titolo), Ins(QStringLiteral("Data: 14/03/2026")),
            Ins(QStringLiteral("Quesiti: %1").arg(quesiti)),
            Ins(QStringLiteral("Nome e cognome: ________________________________________"))};
}

// Grid rows as Build writes them for questions 1..count of Quesito().
QStringList RigheGriglia(int count) {
    // Each question adds its number and its correct letter, 'A' + (n × 3) % 5, and a row closes
    // after every tenth question or at the last, dropping its trailing tab. For 25 questions this
    // gives rows 1–10, 11–20 and 21–25, the first two with 20 cells. For 3 questions it gives
    // "1\tD\t2\tB\t3\tE", and for 0 it gives no row.
    QStringList righe;
    QString riga;
    for (int n = 1; n <= count; ++n) {
        riga += QString::number(n) + u'\t' + QChar(u'A' + (n * 3) % 5) + u'\t';
        if (n % 10 == 0 || n == count) {
            riga.chop(1);
            righe << riga;
            riga.clear();
        }
    }
    return righe;
}

} // namespace

class tst_builder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and clears the word-processor factory that senzaWord and secondaBuild
    // install, so later tests do not use it.
    void cleanup() { platform::word::test::SetFabbrica({}); }

    void stiliPerFormato_data() {
        // Layout 2 adds HeaderTab and NumeroDom, and format 0 adds no question or answer style at
        // all.
        QTest::addColumn<int>("formato");
        QTest::addColumn<QStringList>("stili");
        QTest::newRow("layout 1") << 1
                                  << QStringList{"Titolo documento", "Intestazione",    "Domanda",
                                                 "Risposta",         "Griglia domanda", "Griglia risposta"};
        QTest::newRow("layout 2") << 2 << QStringList{"Titolo documento", "Intestazione",    "HeaderTab",
                                                      "NumeroDom",        "Domanda",         "Risposta",
                                                      "Griglia domanda",  "Griglia risposta"};
        QTest::newRow("no layout") << 0
                                   << QStringList{"Titolo documento", "Intestazione", "Griglia domanda",
                                                  "Griglia risposta"};
    }
    void stiliPerFormato() {
        QFETCH(int, formato);
        QFETCH(QStringList, stili);
        Banco b(3, formato);
        b.tessaro.Build();
        QStringList attese;
        for (const QString& s : stili)
            attese << QStringLiteral("Styles.Add(\"%1\")").arg(s);
        // The list holds only Styles.Add lines, so the check fixes both which styles are added and
        // in what order.
        QCOMPARE(b.Filtra(QStringLiteral("Styles.Add(")), attese);
    }

    // The exact values of every style, in the order they are set.
    void valoriStili_data() {
        // Each row names the layout whose build is inspected; a style that exists in both layouts
        // is checked only in that one.
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("stile");
        QTest::addColumn<QStringList>("valori");
        const QString f = QStringLiteral("Font.Name=\"Arial\"");
        QTest::newRow("title") << 1 << "Titolo documento"
                               << QStringList{f,
                                              "Font.Bold=false",
                                              "Font.Size=16",
                                              "ParagraphFormat.SpaceBefore=0",
                                              "ParagraphFormat.SpaceAfter=14",
                                              "NextParagraphStyle=-1"};
        QTest::newRow("heading lines") << 2 << "Intestazione"
                                       << QStringList{f,
                                                      "Font.Bold=false",
                                                      "Font.Size=10",
                                                      "ParagraphFormat.Alignment=0",
                                                      "ParagraphFormat.SpaceBefore=0",
                                                      "ParagraphFormat.SpaceAfter=4",
                                                      "NextParagraphStyle=-1"};
        QTest::newRow("question, layout 1") << 1 << "Domanda"
                                            << QStringList{f,
                                                           "Font.Bold=true",
                                                           "Font.Size=8",
                                                           "ParagraphFormat.Alignment=3",
                                                           "ParagraphFormat.LeftIndent=0",
                                                           "ParagraphFormat.SpaceBefore=6",
                                                           "ParagraphFormat.SpaceAfter=1",
                                                           "NextParagraphStyle=-1"};
        QTest::newRow("answer, layout 1") << 1 << "Risposta"
                                          << QStringList{f,
                                                         "Font.Bold=false",
                                                         "Font.Size=8",
                                                         "ParagraphFormat.Alignment=0",
                                                         "ParagraphFormat.LeftIndent=24",
                                                         "ParagraphFormat.FirstLineIndent=-11.5",
                                                         "ParagraphFormat.SpaceBefore=0",
                                                         "ParagraphFormat.SpaceAfter=1",
                                                         "NextParagraphStyle=-1"};
        QTest::newRow("header row") << 2 << "HeaderTab"
                                    << QStringList{f, "Font.Bold=true", "Font.Size=10",
                                                   "ParagraphFormat.Alignment=1", "NextParagraphStyle=-1"};
        QTest::newRow("number column") << 2 << "NumeroDom"
                                       << QStringList{f, "Font.Bold=false", "Font.Size=8",
                                                      "ParagraphFormat.Alignment=0", "NextParagraphStyle=-1"};
        QTest::newRow("question, layout 2")
            << 2 << "Domanda"
            << QStringList{f, "Font.Bold=false", "Font.Size=8", "ParagraphFormat.Alignment=0",
                           "NextParagraphStyle=-1"};
        QTest::newRow("answer, layout 2") << 2 << "Risposta"
                                          << QStringList{f,
                                                         "Font.Bold=false",
                                                         "Font.Size=8",
                                                         "Font.Italic=true",
                                                         "ParagraphFormat.Alignment=0",
                                                         "NextParagraphStyle=-1"};
        QTest::newRow("grid question") << 2 << "Griglia domanda"
                                       << QStringList{f, "Font.Bold=false", "Font.Size=8",
                                                      "ParagraphFormat.Alignment=0", "NextParagraphStyle=-1"};
        QTest::newRow("grid answer") << 1 << "Griglia risposta"
                                     << QStringList{f,
                                                    "Font.Bold=false",
                                                    "Font.Size=8",
                                                    "Font.Italic=true",
                                                    "ParagraphFormat.Alignment=0",
                                                    "NextParagraphStyle=-1"};
    }
    void valoriStili() {
        QFETCH(int, formato);
        QFETCH(QString, stile);
        QFETCH(QStringList, valori);
        Banco b(1, formato);
        b.tessaro.Build();
        const QString prefisso = QStringLiteral("Style[%1].").arg(stile);
        QStringList attese;
        for (const QString& v : valori)
            attese << prefisso + v;
        // Every line under the Style[name]. prefix must appear, in this order, and no other line
        // may, so an extra or reordered setting fails.
        QCOMPARE(b.Filtra(prefisso), attese);
    }

    void pagina() {
        Banco b(1, 1);
        b.tessaro.Build();
        // Expected lengths are centimetres × 72 / 2.54, passed through Numero so the rounding
        // matches the recorder: 1.2 cm gives 34.0157 points and 1 cm gives 28.3465.
        const QString cm12 = WordRecorder::Numero(1.2 * 72 / 2.54);
        const QString cm1 = WordRecorder::Numero(72 / 2.54);
        const QString cm125 = WordRecorder::Numero(1.25 * 72 / 2.54);
        const QStringList attese{
            "PageSetup.LineNumbering.Active=false",
            "PageSetup.Orientation=0",
            "PageSetup.TopMargin=" + cm12,
            "PageSetup.BottomMargin=" + cm12,
            "PageSetup.LeftMargin=" + cm1,
            "PageSetup.RightMargin=" + cm1,
            "PageSetup.Gutter=0",
            "PageSetup.HeaderDistance=" + cm125,
            "PageSetup.FooterDistance=" + cm125,
            "PageSetup.PageWidth=" + WordRecorder::Numero(21 * 72 / 2.54),
            "PageSetup.PageHeight=" + WordRecorder::Numero(29.7 * 72 / 2.54),
            "PageSetup.FirstPageTray=0",
            "PageSetup.OtherPagesTray=0",
            "PageSetup.SectionStart=2",
            "PageSetup.OddAndEvenPagesHeaderFooter=false",
            "PageSetup.DifferentFirstPageHeaderFooter=false",
            "PageSetup.VerticalAlignment=0",
            "PageSetup.SuppressEndnotes=false",
            "PageSetup.MirrorMargins=false",
            "PageSetup.TwoPagesOnOne=false",
            "PageSetup.BookFoldPrinting=false",
            "PageSetup.BookFoldRevPrinting=false",
            "PageSetup.BookFoldPrintingSheets=1",
            "PageSetup.GutterPos=0",
        };
        // Any page set-up line missing from this list, added to it or in another order fails the
        // comparison.
        QCOMPARE(b.Filtra(QStringLiteral("PageSetup.")), attese);

        const QStringList proprieta = b.Filtra(QStringLiteral("BuiltInDocumentProperties("));
        QCOMPARE(proprieta.size(), 3);
        QCOMPARE(proprieta[0],
                 QStringLiteral("BuiltInDocumentProperties(\"Subject\")=\"Quiz a risposta multipla\""));
        // The Author and Comments properties carry the site address CTessaro reports, so the test
        // reads it from there.
        const QString sito = CTessaro::IndirizzoSito();
        QCOMPARE(proprieta[1], QStringLiteral("BuiltInDocumentProperties(\"Author\")=\"%1\"").arg(sito));
        QCOMPARE(proprieta[2],
                 QStringLiteral("BuiltInDocumentProperties(\"Comments\")=\"Documento creato con Tessaro, "
                                "scaricabile dal sito %1, il portale gratuito per la preparazione ai "
                                "concorsi pubblici\"")
                     .arg(sito));
        QCOMPARE(b.Filtra(QStringLiteral("Show")),
                 (QStringList{"ShowGrammaticalErrors=false", "ShowSpellingErrors=false"}));
    }

    // Progress as the wizard sees it: per question, per grid row of ten, and the totals.
    void progresso_data() {
        // griglia lists the OnSetCurrent values the grid emits at each tenth question: 10 and 20
        // for 20 or 25 questions, and none for 9.
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("quesiti");
        QTest::addColumn<QList<int>>("griglia"); // OnSetCurrent values during the grid rows
        QTest::newRow("25, layout 1") << 1 << 25 << QList<int>{10, 20};
        QTest::newRow("25, layout 2") << 2 << 25 << QList<int>{10, 20};
        QTest::newRow("20, layout 1") << 1 << 20 << QList<int>{10, 20};
        QTest::newRow("9, layout 2") << 2 << 9 << QList<int>{};
        QTest::newRow("empty, layout 1") << 1 << 0 << QList<int>{};
    }
    // The expected order has two phases. First come OnSetMax and OnSetCurrent(0), one OnSetCurrent
    // per question, then the total again. Then the grid repeats OnSetMax and OnSetCurrent(0), adds
    // the tenths and ends on the total. With 20 questions the grid thus reports 20 twice, and an
    // empty list reports only zeros.
    void progresso() {
        QFETCH(int, formato);
        QFETCH(int, quesiti);
        QFETCH(QList<int>, griglia);
        Banco b(quesiti, formato);
        b.tessaro.Build();
        QStringList attesi{QStringLiteral("event:OnSetMax(%1)").arg(quesiti),
                           QStringLiteral("event:OnSetCurrent(0)")};
        for (int n = 1; n <= quesiti; ++n)
            attesi << QStringLiteral("event:OnSetCurrent(%1)").arg(n);
        attesi << QStringLiteral("event:OnSetCurrent(%1)").arg(quesiti)
               << QStringLiteral("event:OnSetMax(%1)").arg(quesiti)
               << QStringLiteral("event:OnSetCurrent(0)");
        for (int n : griglia)
            attesi << QStringLiteral("event:OnSetCurrent(%1)").arg(n);
        attesi << QStringLiteral("event:OnSetCurrent(%1)").arg(quesiti);
        QCOMPARE(b.eventi, attesi);
    }

    // Layout 1: a heading and five answers per question, then the grid on a new page.
    void formatoRighe() {
        Banco b(25, 1);
        // Topics and codes are both on, so question 1's line reads "1. Domanda 1  (Cardiologia,
        // n.1001)".
        b.tessaro.MostraArgomenti = true;
        b.tessaro.MostraCodici = true;
        b.tessaro.Build();
        const QStringList tutto = b.Tutto();

        // Question 1: the event before its paragraphs, each paragraph added, filled, styled.
        const qsizetype i = tutto.indexOf(QStringLiteral("event:OnSetCurrent(1)"));
        QVERIFY(i > 0);
        QStringList attese{"event:OnSetCurrent(1)", "Paragraphs.Add",
                           Ins(QStringLiteral("1. Domanda 1  (Cardiologia, n.1001)")),
                           "ParagraphFormat.Style=\"Domanda\""};
        for (int k = 1; k <= 5; ++k)
            attese << "Paragraphs.Add"
                   << Ins(QStringLiteral("%1) Risposta 1.%2").arg(QChar(u'A' + k - 1)).arg(k))
                   << "ParagraphFormat.Style=\"Risposta\"";
        attese << "event:OnSetCurrent(2)";
        QCOMPARE(tutto.mid(i, attese.size()), attese);

        // The heading, 25 questions, 125 answers, then the page break, the grid's label and its rows.
        const QStringList testi = b.Testi();
        QCOMPARE(testi.mid(0, 4), Intestazione(QStringLiteral("Cardiologia"), 25));
        // The count is 4 heading lines, 6 paragraphs per question (the question and five answers),
        // the grid label and 3 grid rows: 158 texts.
        QCOMPARE(testi.size(), 4 + 25 * 6 + 1 + 3);
        QCOMPARE(testi[4 + 25 * 6], Ins(QStringLiteral("Griglia delle risposte")));
        QStringList righe;
        for (const QString& r : RigheGriglia(25))
            righe << Ins(r);
        QCOMPARE(testi.mid(4 + 25 * 6 + 1), righe);
        QCOMPARE(righe.size(), 3);
        QVERIFY(tutto.contains(QStringLiteral("InsertBreak(7)")));
        // Only 4 + 150 + 1 lines set ParagraphFormat.Style. The grid rows get no paragraph style,
        // since their columns are styled through Selection lines, which this prefix does not
        // match.
        QCOMPARE(b.Filtra(QStringLiteral("ParagraphFormat.Style=")).size(), 4 + 25 * 6 + 1);
    }

    // The grid: one conversion from the end noted before the rows, 20 cells in a full row, every
    // column styled, aligned and sized; then the cursor, visibility and the template.
    void griglia_data() {
        // With no question the grid conversion yields no columns and no rows.
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("quesiti");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<int>("righe");
        QTest::newRow("25 questions") << 1 << 25 << 20 << 3;
        QTest::newRow("20 questions") << 2 << 20 << 20 << 2;
        QTest::newRow("3 questions") << 1 << 3 << 6 << 1;
        QTest::newRow("no question") << 2 << 0 << 0 << 0;
    }
    void griglia() {
        QFETCH(int, formato);
        QFETCH(int, quesiti);
        QFETCH(int, colonne);
        QFETCH(int, righe);
        Banco b(quesiti, formato);
        b.tessaro.Build();
        const QStringList tutto = b.Tutto();
        // In layout 2 the question table comes first, so the grid is Table[2]; in layout 1 it is
        // Table[1].
        const int tabella = formato == 2 ? 2 : 1;
        const QString t = QStringLiteral("Table[%1].").arg(tabella);

        // G0 is read right after the grid's OnSetCurrent(0).
        const qsizetype inizio = tutto.lastIndexOf(QStringLiteral("event:OnSetCurrent(0)"));
        QVERIFY(tutto.value(inizio + 1).startsWith(QLatin1String("Range().End -> ")));
        // mid(15) drops the 15 characters of "Range().End -> ", leaving the number.
        const int g0 = tutto[inizio + 1].mid(15).toInt();
        const qsizetype conv = tutto.indexOf(
            QRegularExpression(QStringLiteral("^Range\\(\\d+,\\d+\\)\\.ConvertToTable.*")), inizio);
        QVERIFY(conv > inizio);
        QVERIFY(tutto[conv - 1].startsWith(QLatin1String("Range().End -> ")));
        const int g1 = tutto[conv - 1].mid(15).toInt();
        // The conversion starts one before G0, where the final empty paragraph stood, and ends at
        // G1, the end read just before it.
        QCOMPARE(tutto[conv], QStringLiteral("Range(%1,%2).ConvertToTable(\"\\t\")").arg(g0 - 1).arg(g1));

        const QString c15 = WordRecorder::Numero(0.15 * 72 / 2.54);
        const QString c12 = WordRecorder::Numero(0.12 * 72 / 2.54);
        // Cells get 0.15 cm padding above and below and 0.12 cm at the sides, and grid rows may
        // break across pages.
        QStringList attese{t + "TopPadding=" + c15,  t + "BottomPadding=" + c15,
                           t + "LeftPadding=" + c12, t + "RightPadding=" + c12,
                           t + "Spacing=0",          t + "Rows.AllowBreakAcrossPages=true",
                           t + "AllowAutoFit=false", t + "Columns.Count -> " + QString::number(colonne)};
        // Odd columns hold question numbers and even columns hold letters. Numbers get Griglia
        // domanda, alignment 2 and width 32; letters get Griglia risposta, alignment 0 and width
        // 20.
        for (int c = 1; c <= colonne; ++c) {
            const bool dispari = c % 2 == 1;
            attese << t + QStringLiteral("Columns(%1).Select").arg(c)
                   << QStringLiteral("Selection.ParagraphFormat.Style=\"%1\"")
                          .arg(dispari ? "Griglia domanda" : "Griglia risposta")
                   << QStringLiteral("Selection.ParagraphFormat.Alignment=%1").arg(dispari ? 2 : 0)
                   << t + QStringLiteral("Columns(%1).SetWidth(%2,0)").arg(c).arg(dispari ? 32 : 20);
        }
        attese << "Range(0,0).Select"
               << "Visible=true"
               << "AttachedTemplate.Saved=true";
        QStringList dopo = tutto.mid(conv + 1);
        // The CentimetersToPoints queries interleave with the padding lines, so they are dropped
        // before comparing.
        dopo.removeIf([](const QString& l) { return l.startsWith(QLatin1String("CentimetersToPoints(")); });
        QCOMPARE(dopo, attese);

        // The rows written between G0 and G1.
        QStringList scritte;
        // Only the grid rows are written between the grid's OnSetCurrent(0) and the conversion;
        // the "Griglia delle risposte" label comes before that point.
        for (int k = int(inizio); k < conv; ++k)
            if (tutto[k].startsWith(QLatin1String("InsertBefore(")))
                scritte << tutto[k];
        QCOMPARE(scritte.size(), righe);
        QStringList previste;
        for (const QString& r : RigheGriglia(quesiti))
            previste << Ins(r);
        QCOMPARE(scritte, previste);

        // The model agrees: a grid of that many rows and columns.
        const auto& corpo = b.rec->Modello().Documenti().back()->Corpo();
        int trovate = 0;
        for (const auto& blocco : corpo)
            if (blocco.tabella && blocco.tabella->indice == tabella) {
                ++trovate;
                QCOMPARE(blocco.tabella->colonne, colonne);
                QCOMPARE(int(blocco.tabella->righe.size()), righe);
            }
        // An empty conversion adds no table block, so with no rows no block carries this index.
        QCOMPARE(trovate, righe > 0 ? 1 : 0);
    }

    // Layout 2: header row, one row per question, one conversion, column styles, borders.
    void formatoColonne() {
        Banco b(25, 2);
        // Topics are off and codes on, so the question cell reads "Domanda 1  (n.1001)". The
        // number sits in a column of its own rather than as a "1. " prefix.
        b.tessaro.MostraArgomenti = false;
        b.tessaro.MostraCodici = true;
        b.tessaro.Build();
        const QStringList tutto = b.Tutto();
        const QStringList testi = b.Testi();
        QCOMPARE(testi.mid(0, 4), Intestazione(QStringLiteral("Cardiologia"), 25));
        QCOMPARE(testi[4], Ins(QStringLiteral("N.\tDomanda\tA\tB\tC\tD\tE")));
        QCOMPARE(testi[5],
                 Ins(QStringLiteral("1\tDomanda 1  (n.1001)\tRisposta 1.1\tRisposta 1.2\tRisposta 1.3\t"
                                    "Risposta 1.4\tRisposta 1.5")));
        QCOMPARE(testi[29],
                 Ins(QStringLiteral("25\tDomanda 25  (n.1025)\tRisposta 25.1\tRisposta 25.2\tRisposta "
                                    "25.3\tRisposta 25.4\tRisposta 25.5")));
        // No style is given to the question paragraphs: only the heading and the grid's label have one.
        QCOMPARE(b.Filtra(QStringLiteral("ParagraphFormat.Style=")).size(), 4 + 1);

        // E0 read before the header, E1 after the last row: the range from E0 - 1 to E1.
        const qsizetype max = tutto.indexOf(QStringLiteral("event:OnSetCurrent(0)"));
        QVERIFY(tutto[max + 1].startsWith(QLatin1String("Range().End -> ")));
        const int e0 = tutto[max + 1].mid(15).toInt();
        // The first conversion in the lines is the question table's; the grid's comes later.
        const qsizetype conv = tutto.indexOf(QRegularExpression(QStringLiteral(".*ConvertToTable.*")));
        const int e1 = tutto[conv - 1].mid(15).toInt();
        QCOMPARE(tutto[conv], QStringLiteral("Range(%1,%2).ConvertToTable(\"\\t\")").arg(e0 - 1).arg(e1));

        const QString c1 = WordRecorder::Numero(0.1 * 72 / 2.54);
        const QString c12 = WordRecorder::Numero(0.12 * 72 / 2.54);
        // This table has 0.1 cm padding above and below, unlike the grid's 0.15 cm, and its rows
        // may not break across pages.
        QStringList attese{"Table[1].TopPadding=" + c1,   "Table[1].BottomPadding=" + c1,
                           "Table[1].LeftPadding=" + c12, "Table[1].RightPadding=" + c12,
                           "Table[1].Spacing=0",          "Table[1].Rows.AllowBreakAcrossPages=false",
                           "Table[1].Columns(1).Select",  "Selection.ParagraphFormat.Style=\"NumeroDom\"",
                           "Table[1].Columns(2).Select",  "Selection.ParagraphFormat.Style=\"Domanda\""};
        for (int c = 3; c <= 7; ++c)
            attese << QStringLiteral("Table[1].Columns(%1).Select").arg(c)
                   << "Selection.ParagraphFormat.Style=\"Risposta\"";
        // Row 1, the header, gets its own style and is marked as a heading row; the selection then
        // returns to position 0 before autofit.
        attese << "Table[1].Rows(1).Select"
               << "Selection.ParagraphFormat.Style=\"HeaderTab\""
               << "Table[1].Rows(1).HeadingFormat=true"
               << "Range(0,0).Select"
               << "Table[1].AutoFitBehavior(1)";
        // Six borders get a single line of width 4 in automatic colour, and the two listed after
        // them, -7 and -8, get line style 0.
        for (int bordo : {-2, -4, -1, -3, -5, -6})
            attese << QStringLiteral("Table[1].Borders(%1).LineStyle=1").arg(bordo)
                   << QStringLiteral("Table[1].Borders(%1).LineWidth=4").arg(bordo)
                   << QStringLiteral("Table[1].Borders(%1).Color=-16777216").arg(bordo);
        // Table formatting ends with the shadow, and only then comes the closing OnSetCurrent(25)
        // that repeats the total.
        attese << "Table[1].Borders(-7).LineStyle=0"
               << "Table[1].Borders(-8).LineStyle=0"
               << "Table[1].Borders.Shadow=false"
               << "event:OnSetCurrent(25)";
        // Taking four lines more than expected leaves room for the CentimetersToPoints queries
        // removed next, so enough lines remain to compare.
        QStringList dopo = tutto.mid(conv + 1, attese.size() + 4);
        dopo.removeIf([](const QString& l) { return l.startsWith(QLatin1String("CentimetersToPoints(")); });
        QCOMPARE(dopo.mid(0, attese.size()), attese);

        // The model: 26 rows of 7 cells, answer k in column k + 2.
        const auto& corpo = b.rec->Modello().Documenti().back()->Corpo();
        const auto it =
            std::find_if(corpo.begin(), corpo.end(), [](const auto& bl) { return bl.tabella != nullptr; });
        QVERIFY(it != corpo.end());
        QCOMPARE(it->tabella->colonne, 7);
        QCOMPARE(int(it->tabella->righe.size()), 26);
        // Row 3 is question 3, since row 0 is the header. Column index 4 holds its third answer,
        // because answer k sits in column k + 2 counted from 1.
        QCOMPARE(it->tabella->righe[3][4].testo, QStringLiteral("Risposta 3.3"));
        // righeIntestazione records the row marked with HeadingFormat, the header.
        QCOMPARE(it->tabella->righeIntestazione, QList<int>{1});
    }

    // The heading comes before any question and any progress: the topic of the questions as the
    // title, then the date, the number of questions and a line for the name.
    void intestazione_data() {
        // The title follows the distinct topics. One topic gives its name, and two or three give
        // their names in first-seen order joined by ", ". Four give "Argomenti vari", and none
        // gives "Test a risposta multipla".
        QTest::addColumn<int>("formato");
        QTest::addColumn<QStringList>("argomenti"); // each question's topic, in test order
        QTest::addColumn<QString>("titolo");
        QTest::newRow("one topic, layout 1")
            << 1 << QStringList{"Cardiologia", "Cardiologia"} << "Cardiologia";
        QTest::newRow("two topics, layout 2")
            << 2 << QStringList{"Pediatria", "Cardiologia", "Pediatria"} << "Pediatria, Cardiologia";
        QTest::newRow("three topics") << 1 << QStringList{"Anatomia", "Igiene", "Anatomia", "Fisiologia"}
                                      << "Anatomia, Igiene, Fisiologia";
        QTest::newRow("four topics") << 2
                                     << QStringList{"Anatomia", "Igiene", "Fisiologia", "Igiene", "Chirurgia"}
                                     << "Argomenti vari";
        QTest::newRow("no question") << 1 << QStringList{} << "Test a risposta multipla";
    }
    void intestazione() {
        QFETCH(int, formato);
        QFETCH(QStringList, argomenti);
        QFETCH(QString, titolo);
        // Starts with no questions, so each question's topic can be set by the row.
        Banco b(0, formato);
        QMap<QString, cArgomentoPtr> perNome;
        for (const QString& nome : argomenti) {
            if (!perNome.contains(nome)) {
                // One cArgomento per name, shared by every question with that topic.
                perNome[nome] = std::make_shared<cArgomento>();
                perNome[nome]->Descrizione = nome;
            }
            b.tessaro.Quesiti().AddObject(Quesito(int(b.tessaro.Quesiti().Count()) + 1, perNome[nome]));
        }
        b.tessaro.Build();
        const QStringList tutto = b.Tutto();
        // OnSetMax(count) is the first progress event, so everything written before it is the
        // heading.
        const qsizetype inizio = tutto.indexOf(QStringLiteral("event:OnSetMax(%1)").arg(argomenti.size()));
        QVERIFY(inizio > 0);
        QStringList scritte;
        for (const QString& l : tutto.mid(0, inizio))
            if (l.startsWith(QLatin1String("InsertBefore(")) ||
                l.startsWith(QLatin1String("ParagraphFormat.Style=")))
                scritte << l;
        const QStringList testi = Intestazione(titolo, int(argomenti.size()));
        // Each heading text is followed by its style: the title takes Titolo documento and the
        // other three lines take Intestazione.
        const QStringList attese{testi[0], "ParagraphFormat.Style=\"Titolo documento\"",
                                 testi[1], "ParagraphFormat.Style=\"Intestazione\"",
                                 testi[2], "ParagraphFormat.Style=\"Intestazione\"",
                                 testi[3], "ParagraphFormat.Style=\"Intestazione\""};
        QCOMPARE(scritte, attese);
    }

    // Without a date of its own the heading prints the day of the build.
    void dataDelGiorno() {
        // A null DataStampa makes the builder print the current day. Reading the date before and
        // after Build accepts either day if midnight passes during the build.
        Banco b(1, 1);
        b.tessaro.DataStampa = QDate();
        const QDate prima = QDate::currentDate();
        b.tessaro.Build();
        const QDate dopo = QDate::currentDate();
        // Text 1 is the date line, written after the title.
        const QString letta = b.Testi().value(1);
        QVERIFY2(letta == Ins(QStringLiteral("Data: ") + prima.toString(QStringLiteral("dd/MM/yyyy"))) ||
                     letta == Ins(QStringLiteral("Data: ") + dopo.toString(QStringLiteral("dd/MM/yyyy"))),
                 qPrintable(letta));
    }

    // An empty list still gets the page break, the empty paragraph and the grid conversion.
    void listaVuota_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QStringList>("testi");
        const QStringList intestazione = Intestazione(QStringLiteral("Test a risposta multipla"), 0);
        const QString etichetta = Ins(QStringLiteral("Griglia delle risposte"));
        // Layout 1 writes the heading and the grid label; layout 2 also writes the table's header
        // row between them.
        QTest::newRow("layout 1") << 1 << intestazione + QStringList{etichetta};
        QTest::newRow("layout 2") << 2
                                  << intestazione +
                                         QStringList{Ins(QStringLiteral("N.\tDomanda\tA\tB\tC\tD\tE")),
                                                     etichetta};
    }
    void listaVuota() {
        QFETCH(int, formato);
        QFETCH(QStringList, testi);
        Banco b(0, formato);
        b.tessaro.Build();
        QCOMPARE(b.Testi(), testi);
        QCOMPARE(b.Filtra(QStringLiteral("InsertBreak(")), QStringList{QStringLiteral("InsertBreak(7)")});
        // Layout 2 converts twice, for the header-only question table and the empty grid, while
        // layout 1 converts only the grid.
        QCOMPARE(b.Filtra(QStringLiteral("Range(")).filter(QStringLiteral("ConvertToTable")).size(),
                 formato == 2 ? 2 : 1);
        // The build still completes, so the last recorded line is the template being saved.
        QCOMPARE(b.rec->Righe().last(), QStringLiteral("AttachedTemplate.Saved=true"));
    }

    // The expected texts are for question 7. "7. " appears only when numbered, followed by the
    // text. When any switch is on, two blanks follow, then a parenthesised list joined by ", " of
    // the topic, "n." with IDGazzetta, and one star per difficulty level from 1 to 3. Levels 0 and
    // 9 print no stars but keep their place, giving "()" alone or a trailing ", ".
    void getQuestionText_data() {
        QTest::addColumn<bool>("argomenti");
        QTest::addColumn<bool>("codici");
        QTest::addColumn<bool>("difficolta");
        QTest::addColumn<int>("livello");
        QTest::addColumn<bool>("numerato");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("all off") << false << false << false << 2 << true << "7. Testo";
        QTest::newRow("all off, not numbered") << false << false << false << 2 << false << "Testo";
        QTest::newRow("wizard defaults")
            << true << true << false << 2 << true << "7. Testo  (Anatomia, n.507)";
        QTest::newRow("only the number") << false << true << false << 2 << true << "7. Testo  (n.507)";
        QTest::newRow("only the topic") << true << false << false << 2 << false << "Testo  (Anatomia)";
        QTest::newRow("all on") << true << true << true << 2 << true << "7. Testo  (Anatomia, n.507, **)";
        QTest::newRow("difficulty 1 alone") << false << false << true << 1 << true << "7. Testo  (*)";
        QTest::newRow("difficulty 3 with number")
            << false << true << true << 3 << false << "Testo  (n.507, ***)";
        QTest::newRow("difficulty unrated alone") << false << false << true << 0 << true << "7. Testo  ()";
        QTest::newRow("annulled with topic")
            << true << false << true << 9 << true << "7. Testo  (Anatomia, )";
        QTest::newRow("annulled with all")
            << true << true << true << 9 << false << "Testo  (Anatomia, n.507, )";
    }
    void getQuestionText() {
        QFETCH(bool, argomenti);
        QFETCH(bool, codici);
        QFETCH(bool, difficolta);
        QFETCH(int, livello);
        QFETCH(bool, numerato);
        CTessaro t;
        t.MostraArgomenti = argomenti;
        t.MostraCodici = codici;
        t.MostraDifficolta = difficolta;
        cQuesito q;
        q.Descrizione = Codifica(QStringLiteral("Testo"));
        q.IDGazzetta = 507;
        q.Difficolta = livello;
        q.Argomento = std::make_shared<cArgomento>();
        q.Argomento->Descrizione = QStringLiteral("Anatomia");
        // QTEST fetches the "atteso" column and compares it with the call's result.
        QTEST(t.GetQuestionText(7, q, numerato), "atteso");
    }

    // A rendered line break prints as two blanks; an empty fifth answer keeps its place.
    void testiParticolari_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("atteso");
        // Layout 1 writes six paragraphs, the question and then answers A to E; layout 2 writes
        // one row whose last cell stays empty for the missing fifth answer.
        QTest::newRow("layout 1") << 1
                                  << QStringList{Ins("1. Prima riga  seconda riga"),
                                                 Ins("A) uno  due"),
                                                 Ins("B) b"),
                                                 Ins("C) c"),
                                                 Ins("D) d"),
                                                 Ins("E) ")}
                                         .join(u'|');
        QTest::newRow("layout 2") << 2 << Ins("1\tPrima riga  seconda riga\tuno  due\tb\tc\td\t");
    }
    void testiParticolari() {
        QFETCH(int, formato);
        QFETCH(QString, atteso);
        // Starts with no questions, so the one question added by hand is question 1.
        Banco b(0, formato);
        auto q = std::make_shared<cQuesito>();
        q->Codice = 1;
        q->Descrizione = Codifica(QStringLiteral("Prima riga<br>seconda riga"));
        q->SetRisposta(1, Codifica(QStringLiteral("uno<BR>due")));
        q->SetRisposta(2, Codifica(QStringLiteral("b")));
        q->SetRisposta(3, Codifica(QStringLiteral("c")));
        q->SetRisposta(4, Codifica(QStringLiteral("d")));
        q->RispostaCorretta = 4;
        b.tessaro.Quesiti().AddObject(q);
        b.tessaro.Build();
        const QStringList testi = b.Testi();
        // The slice skips the four heading texts, and in layout 2 also the header row.
        const QStringList domanda = formato == 1 ? testi.mid(4, 6) : testi.mid(5, 1);
        QCOMPARE(domanda.join(u'|'), atteso);
        // The grid's only row shows the correct answer 4 as the letter D.
        QCOMPARE(testi.last(), Ins(QStringLiteral("1\tD")));
    }

    // A tab inside a text would split its cell and move the answers under other letters.
    void tabNelTesto() {
        Banco b(0, 2);
        auto q = std::make_shared<cQuesito>();
        q->Codice = 1;
        q->Descrizione = Codifica(QStringLiteral("Prima\tdopo"));
        for (int k = 1; k <= 5; ++k)
            q->SetRisposta(k, Codifica(QStringLiteral("r%1\tx").arg(k)));
        q->RispostaCorretta = 1;
        b.tessaro.Quesiti().AddObject(q);
        b.tessaro.Build();
        const auto& corpo = b.rec->Modello().Documenti().back()->Corpo();
        const auto it =
            std::find_if(corpo.begin(), corpo.end(), [](const auto& bl) { return bl.tabella != nullptr; });
        QVERIFY(it != corpo.end());
        QCOMPARE(it->tabella->colonne, 7);
        // Row 1 is the question after the header. Each tab in the texts came back as a blank, so
        // the row still fills exactly seven columns.
        QCOMPARE(it->tabella->righe[1][1].testo, QStringLiteral("Prima dopo"));
        QCOMPARE(it->tabella->righe[1][6].testo, QStringLiteral("r5 x"));
    }

    // Formatting that fails is skipped; everything else still happens.
    void passiSaltati_data() {
        // prefisso is the text of the call made to fail. assente, when not empty, is a prefix of
        // lines that must then be missing, such as a style's settings after its Styles.Add was
        // refused.
        QTest::addColumn<QString>("prefisso");
        QTest::addColumn<QString>("assente");
        QTest::newRow("style refused") << "Styles.Add(\"Titolo documento\")"
                                       << "Style[Titolo documento].";
        QTest::newRow("font refused") << "Style[Risposta].Font.Name"
                                      << "";
        QTest::newRow("margin refused") << "PageSetup.TopMargin"
                                        << "";
        QTest::newRow("property refused") << "BuiltInDocumentProperties(\"Author\")"
                                          << "";
        QTest::newRow("border refused") << "Table[1].Borders(-2)"
                                        << "";
    }
    void passiSaltati() {
        QFETCH(QString, prefisso);
        QFETCH(QString, assente);
        // The grid sets no borders, so a Table[1].Borders line exists only in layout 2, where
        // Table[1] is the question table.
        Banco b(12, prefisso.startsWith(QLatin1String("Table")) ? 2 : 1);
        b.rec->FallisciSe(prefisso, 5);
        b.tessaro.Build();
        const QStringList righe = b.rec->Righe();
        // QStringList::filter matches anywhere in a line, and each matching line must carry the
        // injected error, so every attempt was refused.
        QVERIFY2(!righe.filter(prefisso).isEmpty(), "the failing call was never made");
        for (const QString& l : righe.filter(prefisso))
            QVERIFY2(l.endsWith(QLatin1String(" -> errore 5")), qPrintable(l));
        if (!assente.isEmpty())
            QCOMPARE(b.Filtra(assente), QStringList());
        // The build went on to its end: the template is saved and the last progress event reports
        // all 12 questions.
        QCOMPARE(righe.last(), QStringLiteral("AttachedTemplate.Saved=true"));
        QCOMPARE(b.eventi.last(), QStringLiteral("event:OnSetCurrent(12)"));
    }

    // Any other failure ends the build there; the document is never shown.
    void erroreInterrompe_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("prefisso");
        QTest::newRow("column selection") << 2 << "Table[1].Columns(2).Select";
        QTest::newRow("paragraph") << 1 << "Paragraphs.Add";
        QTest::newRow("end position") << 1 << "Range().End";
    }
    void erroreInterrompe() {
        QFETCH(int, formato);
        QFETCH(QString, prefisso);
        Banco b(5, formato);
        // Error 4198, unlike the refusals in passiSaltati, propagates out of Build.
        b.rec->FallisciSe(prefisso, 4198);
        try {
            b.tessaro.Build();
            QFAIL("the build should have failed");
        } catch (const cErrore& e) {
            QCOMPARE(e.Numero(), 4198);
        }
        // The failing call is the last recorded line, so nothing ran after it.
        QVERIFY(b.rec->Righe().last().startsWith(prefisso));
        QVERIFY(!b.rec->Righe().contains(QStringLiteral("Visible=true")));
    }

    // Without a word processor the build ends before any document or event, with error 429.
    void senzaWord() {
        // The factory returns an empty pointer, so Build finds no word processor to use.
        platform::word::test::SetFabbrica([] { return std::unique_ptr<platform::word::IWordApp>(); });
        CTessaro t;
        t.Formato = 1;
        int eventi = 0;
        // Counting both signals shows that no progress was reported before the failure.
        connect(&t, &CTessaro::OnSetMax, this, [&] { ++eventi; });
        connect(&t, &CTessaro::OnSetCurrent, this, [&] { ++eventi; });
        try {
            t.Build();
            QFAIL("the build should have failed");
        } catch (const cErrore& e) {
            QCOMPARE(e.Numero(), 429);
        }
        QCOMPARE(eventi, 0);
    }

    // One application per printer object: a second build reuses it with a new document.
    void secondaBuild() {
        // The factory counts how often an application is asked for and keeps a pointer to the
        // recorder it made; CTessaro owns that recorder.
        int create = 0;
        WordRecorder* rec = nullptr;
        platform::word::test::SetFabbrica([&] {
            ++create;
            auto r = std::make_unique<WordRecorder>();
            rec = r.get();
            return std::unique_ptr<platform::word::IWordApp>(std::move(r));
        });
        CTessaro t;
        t.Formato = 2;
        t.Build();
        t.Build();
        // One creation over two builds, two Documents.Add lines and two documents in the model
        // show that the second build added a document to the same application.
        QCOMPARE(create, 1);
        QCOMPARE(rec->Righe().count(QStringLiteral("Documents.Add")), 2);
        QCOMPARE(rec->Modello().Documenti().size(), size_t(2));
    }
};

QTEST_GUILESS_MAIN(tst_builder)
#include "tst_builder.moc"
