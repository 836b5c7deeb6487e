// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The .docx writer, checked by independent readers: python-docx (system interpreter) reads the
// paragraphs, styles, tables, properties and page set-up; LibreOffice converts the files to PDF and
// pdftotext shows the text a reader sees.
#include "LimiteFile.h"
#include "platform/core/cErrore.h"
#include "platform/ui/UiServices.h"
#include "platform/word/DocxWriter.h"

#include "LettoriDocx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using namespace platform::word;

namespace {

// A text no XML part can hold as it is: markup characters, control characters, a non-character,
// a lone surrogate, a tab, a line break, a character outside the basic plane.
QString TestoOstile() {
    // The markup characters come first: XML must escape them but keep them. The rest are
    // characters it cannot carry at all, each set between bars, so the removed ones leave the bars
    // adjacent.
    QString t = QStringLiteral("a < b & c > d \"e\" 'f'");
    t += QChar(1);
    t += QChar(0x1F);
    t += QChar(0xFFFE);
    t += u'|';
    t += QChar(0xD800); // lone high surrogate
    t += u'|';
    t += QChar(0xDC00); // lone low surrogate
    // The \r\n must come out as one break, while the emoji is a proper surrogate pair and must
    // stay.
    t += QStringLiteral("|tab\tqui riga\r\nnuova \U0001F600 \u20AC");
    return t;
}
// What a reader sees of it: what XML cannot carry is gone, the tab stays, the line break is one.
const QString TestoOstileLetto =
    QStringLiteral("a < b & c > d \"e\" 'f'|||tab\tqui riga\nnuova \U0001F600 \u20AC");

// The style is set only when one is named, so an unstyled paragraph keeps the default, which is
// read back as "Normal".
void Paragrafo(IWordDocument& doc, const QString& testo, const QString& stile = QString()) {
    auto p = doc.ParagraphsAdd();
    p->InsertBefore(testo);
    if (!stile.isEmpty())
        p->SetStyle(stile);
}

// One style's settings. A -1 in allineamento or corsivo and a NAN in any of the four lengths mean
// that setter is not called.
struct ValoriStile {
    const char* nome;
    int allineamento;
    double dimensione;
    bool grassetto;
    int corsivo;                             // -1 not set
    double sinistro, primaRiga, prima, dopo; // NAN: not set
};

// Every style gets Arial, its bold flag, its size and "Normal" as the next style. The rest are set
// only when given, so python-docx reads null for them, as styleValues expects.
void Stili(IWordApp& app, IWordDocument& doc, std::initializer_list<ValoriStile> stili) {
    for (const ValoriStile& v : stili) {
        auto s = doc.StylesAdd(QString::fromLatin1(v.nome));
        s->SetFontName(QStringLiteral("Arial"));
        s->SetFontBold(v.grassetto);
        s->SetFontSize(v.dimensione);
        if (v.corsivo >= 0)
            s->SetFontItalic(v.corsivo == 1);
        if (v.allineamento >= 0)
            s->SetAlignment(v.allineamento);
        if (!std::isnan(v.sinistro))
            s->SetLeftIndent(v.sinistro);
        if (!std::isnan(v.primaRiga))
            s->SetFirstLineIndent(v.primaRiga);
        if (!std::isnan(v.prima))
            s->SetSpaceBefore(v.prima);
        if (!std::isnan(v.dopo))
            s->SetSpaceAfter(v.dopo);
        s->SetNextParagraphStyle(wd::StyleNormal);
    }
    (void)app;
}

// Page set-up and document properties shared by both layouts; propertiesPageAndProofing reads the
// lengths back in twips.
void Pagina(IWordApp& app, IWordDocument& doc) {
    doc.SetPageSetup(PageSetupBool::LineNumberingActive, false);
    doc.SetPageSetup(PageSetupInt::Orientation, 0);
    doc.SetPageSetup(PageSetupLength::TopMargin, app.CentimetersToPoints(1.2));
    doc.SetPageSetup(PageSetupLength::BottomMargin, app.CentimetersToPoints(1.2));
    doc.SetPageSetup(PageSetupLength::LeftMargin, app.CentimetersToPoints(1));
    doc.SetPageSetup(PageSetupLength::RightMargin, app.CentimetersToPoints(1));
    doc.SetPageSetup(PageSetupLength::Gutter, app.CentimetersToPoints(0));
    doc.SetPageSetup(PageSetupLength::HeaderDistance, app.CentimetersToPoints(1.25));
    doc.SetPageSetup(PageSetupLength::FooterDistance, app.CentimetersToPoints(1.25));
    doc.SetPageSetup(PageSetupLength::PageWidth, app.CentimetersToPoints(21));
    doc.SetPageSetup(PageSetupLength::PageHeight, app.CentimetersToPoints(29.7));
    doc.SetPageSetup(PageSetupInt::SectionStart, 2);
    doc.SetBuiltInProperty(QStringLiteral("Subject"), QStringLiteral("Quiz a risposta multipla"));
    doc.SetBuiltInProperty(QStringLiteral("Author"), QStringLiteral("https://www.esempio.it"));
    doc.SetBuiltInProperty(QStringLiteral("Comments"), QStringLiteral("Documento di prova"));
    doc.SetShowGrammaticalErrors(false);
    doc.SetShowSpellingErrors(false);
}

// Maps 1 to "A" through 5 to "E"; k is expected from 1 up.
QChar Lettera(int k) {
    return QChar(u'A' + k - 1);
}

// The answer grid: pairs of number and letter, ten to a row, then a table with the grid's format.
void Griglia(IWordApp& app, IWordDocument& doc, int quante) {
    // The grid starts on a new page. A page-break paragraph and an empty one come before it, which
    // is why the readers see "\n" and an empty text there.
    auto pb = doc.ParagraphsAdd();
    pb->InsertBreak(wd::PageBreak);
    Paragrafo(doc, QString());
    // g0 marks where the grid's rows begin; the range handed to ConvertToTable starts one before
    // it.
    const int g0 = doc.RangeEnd();
    QString riga;
    int coppie = 0;
    for (int n = 1; n <= quante; ++n) {
        // Each question adds its number and a letter cycling from A to E: n = 7 gives (6 % 5) + 1
        // = 2, "B".
        riga += QString::number(n) + u'\t' + Lettera((n - 1) % 5 + 1) + u'\t';
        if (++coppie == 10) {
            // Dropping the last tab keeps a row of ten pairs at 20 cells rather than 21.
            Paragrafo(doc, riga.chopped(1));
            riga.clear();
            coppie = 0;
        }
    }
    // The last pairs, if fewer than ten. For 25 questions the rows hold 10, 10 and 5 pairs, and
    // gridOfTwentyFiveQuestions expects the short row padded to 20 cells.
    if (!riga.isEmpty())
        Paragrafo(doc, riga.chopped(1));
    auto t = doc.ConvertToTable(g0 - 1, doc.RangeEnd(), QStringLiteral("\t"));
    t->SetTopPadding(app.CentimetersToPoints(0.15));
    t->SetBottomPadding(app.CentimetersToPoints(0.15));
    t->SetLeftPadding(app.CentimetersToPoints(0.12));
    t->SetRightPadding(app.CentimetersToPoints(0.12));
    t->SetSpacing(0);
    t->SetRowsAllowBreakAcrossPages(true);
    // With automatic fit off, the layout is read as fixed, so the column widths set below hold.
    t->SetAllowAutoFit(false);
    const int colonne = t->ColumnsCount();
    for (int c = 1; c <= colonne; ++c) {
        t->ColumnSelect(c);
        // Columns count from 1, so the odd ones hold numbers (right-aligned, 32 pt) and the even
        // ones letters (left-aligned, 20 pt).
        const bool dispari = c % 2 == 1;
        app.SetSelectionStyle(dispari ? QStringLiteral("Griglia domanda")
                                      : QStringLiteral("Griglia risposta"));
        app.SetSelectionAlignment(dispari ? wd::AlignParagraphRight : wd::AlignParagraphLeft);
        t->ColumnSetWidth(c, dispari ? 32 : 20, wd::AdjustNone);
    }
}

// NAN marks an unset length in ValoriStile; Stili tests it with std::isnan.
const double X = NAN;

// Layout of one paragraph per question and answer, with 2 questions (the second with the hostile
// text) and a grid of 25.
void DocumentoRighe(IWordApp& app) {
    IWordDocument& doc = app.DocumentsAdd();
    // Risposta hangs its first line: the left indent is 24 pt and the first line is -11.5 pt.
    Stili(app, doc,
          {{"Titolo documento", -1, 16, false, -1, X, X, 0, 14},
           {"Domanda", wd::AlignParagraphJustify, 8, true, -1, 0, X, 6, 1},
           {"Risposta", wd::AlignParagraphLeft, 8, false, -1, 24, -11.5, X, 1},
           {"Griglia domanda", wd::AlignParagraphLeft, 8, false, -1, X, X, X, X},
           {"Griglia risposta", wd::AlignParagraphLeft, 8, false, 1, X, X, X, X}});
    Pagina(app, doc);
    // The hostile text also goes into the Title property, which propertiesPageAndProofing checks.
    doc.SetBuiltInProperty(QStringLiteral("Title"), TestoOstile());
    const QString domande[] = {QStringLiteral("1. Qual è la frequenza della banda dei 2 metri?"),
                               QStringLiteral("2. ") + TestoOstile()};
    // Each question is followed by its five answers, so the questions sit at paragraphs 0 and 6.
    for (const QString& d : domande) {
        Paragrafo(doc, d, QStringLiteral("Domanda"));
        for (int k = 1; k <= 5; ++k)
            Paragrafo(doc, QString(Lettera(k)) + QStringLiteral(") Risposta ") + QString::number(k),
                      QStringLiteral("Risposta"));
    }
    Griglia(app, doc, 25);
    doc.RangeSelect(0, 0);
    // Making the application visible is the step that writes and opens the document, as
    // initTestCase shows by counting the written files.
    app.SetVisible(true);
    doc.SetAttachedTemplateSaved(true);
}

// Layout of one table row per question: 3 questions, the third with an empty fifth answer.
void DocumentoColonne(IWordApp& app) {
    IWordDocument& doc = app.DocumentsAdd();
    Stili(app, doc,
          {{"Titolo documento", -1, 16, false, -1, X, X, 0, 14},
           {"HeaderTab", wd::AlignParagraphCenter, 10, true, -1, X, X, X, X},
           {"NumeroDom", wd::AlignParagraphLeft, 8, false, -1, X, X, X, X},
           {"Domanda", wd::AlignParagraphLeft, 8, false, -1, X, X, X, X},
           {"Risposta", wd::AlignParagraphLeft, 8, false, 1, X, X, X, X},
           {"Griglia domanda", wd::AlignParagraphLeft, 8, false, -1, X, X, X, X},
           {"Griglia risposta", wd::AlignParagraphLeft, 8, false, 1, X, X, X, X}});
    Pagina(app, doc);
    // e0 is taken before the header, so the table covers the header and the three question rows.
    const int e0 = doc.RangeEnd();
    Paragrafo(doc, QStringLiteral("N.\tDomanda\tA\tB\tC\tD\tE"));
    for (int n = 1; n <= 3; ++n) {
        QString riga = QString::number(n) + QStringLiteral("\tDomanda in colonna ") + QString::number(n);
        for (int k = 1; k <= 5; ++k)
            riga += u'\t' + (n == 3 && k == 5 ? QString() : QStringLiteral("R%1%2").arg(n).arg(Lettera(k)));
        Paragrafo(doc, riga);
    }
    auto t = doc.ConvertToTable(e0 - 1, doc.RangeEnd(), QStringLiteral("\t"));
    t->SetTopPadding(app.CentimetersToPoints(0.1));
    t->SetBottomPadding(app.CentimetersToPoints(0.1));
    t->SetLeftPadding(app.CentimetersToPoints(0.12));
    t->SetRightPadding(app.CentimetersToPoints(0.12));
    t->SetSpacing(0);
    // The rows here may not break across pages, which is read back as cantSplit true for every
    // row.
    t->SetRowsAllowBreakAcrossPages(false);
    const char* stili[] = {"NumeroDom", "Domanda",  "Risposta", "Risposta",
                           "Risposta",  "Risposta", "Risposta"};
    for (int c = 1; c <= 7; ++c) {
        t->ColumnSelect(c);
        app.SetSelectionStyle(QString::fromLatin1(stili[c - 1]));
    }
    // The header style is applied after the column styles, so it replaces them in the first row,
    // and that row is marked to repeat on each page.
    t->RowSelect(1);
    app.SetSelectionStyle(QStringLiteral("HeaderTab"));
    t->RowSetHeadingFormat(1, true);
    doc.RangeSelect(0, 0);
    // Fitting to content gives the autofit layout that the test expects, unlike the grid's fixed
    // one.
    t->AutoFitBehavior(wd::AutoFitContent);
    // All six sides get a single 0.5 pt automatic line. OOXML sizes borders in eighths of a point,
    // so the width is read back as sz 4.
    for (int b : {wd::BorderLeft, wd::BorderRight, wd::BorderTop, wd::BorderBottom, wd::BorderHorizontal,
                  wd::BorderVertical}) {
        t->SetBorderLineStyle(b, wd::LineStyleSingle);
        t->SetBorderLineWidth(b, wd::LineWidth050pt);
        t->SetBorderColor(b, wd::ColorAutomatic);
    }
    t->SetBorderLineStyle(wd::BorderDiagonalDown, wd::LineStyleNone);
    t->SetBorderLineStyle(wd::BorderDiagonalUp, wd::LineStyleNone);
    t->SetBordersShadow(false);
    // A grid of three questions makes one row of six cells.
    Griglia(app, doc, 3);
    doc.RangeSelect(0, 0);
    app.SetVisible(true);
    doc.SetAttachedTemplateSaved(true);
}

// Collects each paragraph's text in document order, the form the paragraph checks compare.
QStringList Testi(const QJsonArray& paragrafi) {
    QStringList out;
    for (const auto& p : paragrafi)
        out << p.toObject().value(QStringLiteral("text")).toString();
    return out;
}

// Collapses each run of whitespace into one space, so the column spacing that pdftotext -layout
// keeps does not matter.
QString Normalizza(QString s) {
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class TestDocxWriter : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Written once in initTestCase and shared by every test that reads them.
    QString m_righe, m_colonne; // the two documents, written once
    QJsonObject m_jsonRighe, m_jsonColonne;

    // Creates the folder under the temporary directory if it is missing and returns its path.
    QString Cartella(const QString& nome) {
        const QString c = m_dir.filePath(nome);
        QDir().mkpath(c);
        return c;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // From here on, opened documents and shown messages are read back through
        // platform::ui::test.
        platform::ui::test::Attiva();
        // As the printer's wizard does: open what is written, or say where it is.
        DocxWriter::SetApertura(
            [](const QString& p) { platform::ui::ApriOppureDiDove(p, QStringLiteral("Tessaro.QRV2027")); });
        // Documents with no explicit file name are written into this folder.
        DocxWriter::test::SetCartellaDocumenti(Cartella(QStringLiteral("Documenti")));
        // Both documents go through the whole path: made visible, written, opened.
        DocxWriter app;
        DocumentoRighe(app);
        DocumentoColonne(app);
        QCOMPARE(app.FileScritti().size(), 2);
        m_righe = app.FileScritti().at(0);
        m_colonne = app.FileScritti().at(1);
        QCOMPARE(platform::ui::test::DocumentiAperti(), app.FileScritti());
        // Read once here. Without python-docx the JSON stays empty, and each reader test checks
        // for the reader first through RICHIEDE_LETTORE.
        if (lettori::PythonDocx()) {
            m_jsonRighe = lettori::LeggiDocx(m_righe);
            m_jsonColonne = lettori::LeggiDocx(m_colonne);
        }
    }

    // Clears what the UI test services recorded, so each test compares only its own opened
    // documents and messages.
    void init() { platform::ui::test::Azzera(); }

    void paragraphsAndStylesOfTheLinesLayout() {
        RICHIEDE_LETTORE(lettori::PythonDocx(), "python3-docx (for /usr/bin/python3)");
        QVERIFY2(!m_jsonRighe.isEmpty(), "python-docx could not read the document");
        const QJsonArray par = m_jsonRighe.value(QStringLiteral("paragraphs")).toArray();
        QStringList attesi;
        attesi << QStringLiteral("1. Qual è la frequenza della banda dei 2 metri?");
        for (int k = 1; k <= 5; ++k)
            attesi << QString(Lettera(k)) + QStringLiteral(") Risposta ") + QString::number(k);
        attesi << QStringLiteral("2. ") + TestoOstileLetto;
        for (int k = 1; k <= 5; ++k)
            attesi << QString(Lettera(k)) + QStringLiteral(") Risposta ") + QString::number(k);
        // Then the page break, the empty paragraph before the grid, and the final paragraph.
        attesi << QStringLiteral("\n") << QString() << QString();
        // The whole list is compared exactly, so an extra or missing paragraph fails before the
        // indexed checks below.
        QCOMPARE(Testi(par), attesi);
        // Indices 0 and 6 are the questions; the other ten are answers.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(par[i].toObject().value(QStringLiteral("style")).toString(),
                     i % 6 == 0 ? QStringLiteral("Domanda") : QStringLiteral("Risposta"));
        // par[12] is the page-break paragraph, whose text python-docx reads as "\n".
        QVERIFY(par[12].toObject().value(QStringLiteral("pageBreak")).toBool());
        // The empty paragraph before the grid was given no style, so it reads as Normal.
        QCOMPARE(par[13].toObject().value(QStringLiteral("style")).toString(), QStringLiteral("Normal"));
    }

    void styleValues_data() {
        QTest::addColumn<QString>("stile");
        QTest::addColumn<QString>("atteso"); // JSON of the values python-docx reads
        QTest::newRow("Titolo documento")
            << "Titolo documento"
            << R"({"font":"Arial","size":16,"bold":false,"italic":null,"alignment":null,"leftIndent":null,
                 "firstLineIndent":null,"spaceBefore":0,"spaceAfter":14,"next":"Normal"})";
        // python-docx reads alignment as its enumeration (0 left, 3 justify). Sizes and indents
        // are in points, and null marks a value never set.
        QTest::newRow("Domanda")
            << "Domanda"
            << R"({"font":"Arial","size":8,"bold":true,"italic":null,"alignment":3,"leftIndent":0,
                 "firstLineIndent":null,"spaceBefore":6,"spaceAfter":1,"next":"Normal"})";
        QTest::newRow("Risposta")
            << "Risposta"
            << R"({"font":"Arial","size":8,"bold":false,"italic":null,"alignment":0,"leftIndent":24,
                 "firstLineIndent":-11.5,"spaceBefore":null,"spaceAfter":1,"next":"Normal"})";
        QTest::newRow("Griglia risposta")
            << "Griglia risposta"
            << R"({"font":"Arial","size":8,"bold":false,"italic":true,"alignment":0,"leftIndent":null,
                 "firstLineIndent":null,"spaceBefore":null,"spaceAfter":null,"next":"Normal"})";
    }
    void styleValues() {
        RICHIEDE_LETTORE(lettori::PythonDocx(), "python3-docx (for /usr/bin/python3)");
        QFETCH(QString, stile);
        QFETCH(QString, atteso);
        const QJsonObject letto =
            m_jsonRighe.value(QStringLiteral("styles")).toObject().value(stile).toObject();
        const QJsonObject voluto = QJsonDocument::fromJson(atteso.toUtf8()).object();
        // A mistyped JSON literal would parse to an empty object, and the loop below would then
        // check nothing.
        QVERIFY(!voluto.isEmpty());
        // Only the listed keys are compared. Each value is wrapped in an array for the message,
        // since a JSON document holds only an object or an array.
        for (auto it = voluto.begin(); it != voluto.end(); ++it)
            QVERIFY2(
                letto.value(it.key()) == it.value(),
                qPrintable(QStringLiteral("%1: expected %2, read %3")
                               .arg(it.key(),
                                    QString::fromUtf8(
                                        QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact)),
                                    QString::fromUtf8(QJsonDocument(QJsonArray{letto.value(it.key())})
                                                          .toJson(QJsonDocument::Compact)))));
    }

    // The grid of the lines layout, the only table in that document.
    void gridOfTwentyFiveQuestions() {
        RICHIEDE_LETTORE(lettori::PythonDocx(), "python3-docx (for /usr/bin/python3)");
        const QJsonArray tabelle = m_jsonRighe.value(QStringLiteral("tables")).toArray();
        QCOMPARE(tabelle.size(), 1);
        const QJsonObject g = tabelle[0].toObject();
        const QJsonArray righe = g.value(QStringLiteral("rows")).toArray();
        QCOMPARE(righe.size(), 3);
        // 25 questions at ten pairs a row make three rows of 20 cells.
        QCOMPARE(g.value(QStringLiteral("columns")).toInt(), 20);
        for (int r = 0; r < 3; ++r) {
            const QJsonArray celle = righe[r].toArray();
            QCOMPARE(celle.size(), 20);
            for (int c = 0; c < 20; ++c) {
                const QJsonObject cella = celle[c].toObject();
                // The question number of a cell: r = 2, c = 9 gives 20 + 4 + 1 = 25, a letter cell
                // holding "E"; c = 10 gives 26, an empty padding cell.
                const int n = r * 10 + c / 2 + 1;
                QString atteso;
                if (n <= 25)
                    atteso = c % 2 == 0 ? QString::number(n) : QString(Lettera((n - 1) % 5 + 1));
                QCOMPARE(cella.value(QStringLiteral("text")).toString(), atteso);
                QCOMPARE(cella.value(QStringLiteral("style")).toString(),
                         c % 2 == 0 ? QStringLiteral("Griglia domanda") : QStringLiteral("Griglia risposta"));
                // The default -1 makes a missing alignment fail instead of reading as 0.
                QCOMPARE(cella.value(QStringLiteral("alignment")).toInt(-1),
                         c % 2 == 0 ? wd::AlignParagraphRight : wd::AlignParagraphLeft);
            }
        }
        // 0.15 cm and 0.12 cm in twips; 32 and 20 points; the rows may break across pages.
        const QJsonObject mar = g.value(QStringLiteral("cellMargins")).toObject();
        // 0.15 cm is 0.15 / 2.54 x 1440 = 85.04 twips, and 0.12 cm gives 68.03; both are rounded.
        QCOMPARE(mar.value(QStringLiteral("top")).toInt(), 85);
        QCOMPARE(mar.value(QStringLiteral("bottom")).toInt(), 85);
        QCOMPARE(mar.value(QStringLiteral("left")).toInt(), 68);
        QCOMPARE(mar.value(QStringLiteral("right")).toInt(), 68);
        const QJsonArray larghezze = g.value(QStringLiteral("gridCols")).toArray();
        QCOMPARE(larghezze.size(), 20);
        for (int c = 0; c < 20; ++c)
            QCOMPARE(larghezze[c].toInt(), c % 2 == 0 ? 640 : 400);
        QCOMPARE(g.value(QStringLiteral("layout")).toString(), QStringLiteral("fixed"));
        // One flag per row, each row free to break.
        const QJsonArray divisibili = g.value(QStringLiteral("cantSplit")).toArray();
        // A non-empty list keeps the loop below from passing over no rows.
        QVERIFY(!divisibili.isEmpty());
        QCOMPARE(divisibili.size(), g.value(QStringLiteral("rows")).toArray().size());
        for (const auto& v : divisibili)
            QCOMPARE(v.toBool(), false);
    }

    // The columns layout: the question table first, then the grid.
    void questionTableOfTheColumnsLayout() {
        RICHIEDE_LETTORE(lettori::PythonDocx(), "python3-docx (for /usr/bin/python3)");
        QVERIFY2(!m_jsonColonne.isEmpty(), "python-docx could not read the document");
        // Nothing stands before the question table: the conversion took exactly the header and the
        // question paragraphs.
        QCOMPARE(Testi(m_jsonColonne.value(QStringLiteral("paragraphs")).toArray()),
                 (QStringList{QStringLiteral("\n"), QString(), QString()}));
        const QJsonArray tabelle = m_jsonColonne.value(QStringLiteral("tables")).toArray();
        QCOMPARE(tabelle.size(), 2);
        const QJsonObject t = tabelle[0].toObject();
        const QJsonArray righe = t.value(QStringLiteral("rows")).toArray();
        // The header row plus one row per question.
        QCOMPARE(righe.size(), 3 + 1);
        QCOMPARE(t.value(QStringLiteral("columns")).toInt(), 7);
        const QStringList intestazione = {"N.", "Domanda", "A", "B", "C", "D", "E"};
        const QStringList stili = {"NumeroDom", "Domanda",  "Risposta", "Risposta",
                                   "Risposta",  "Risposta", "Risposta"};
        for (int r = 0; r < 4; ++r) {
            const QJsonArray celle = righe[r].toArray();
            QCOMPARE(celle.size(), 7);
            for (int c = 0; c < 7; ++c) {
                const QJsonObject cella = celle[c].toObject();
                QString atteso;
                // The header row comes first. Then each row holds the number, the question text
                // and the answers, where column c holds letter c - 1 (c = 2 is "A").
                if (r == 0)
                    atteso = intestazione[c];
                else if (c == 0)
                    atteso = QString::number(r);
                else if (c == 1)
                    atteso = QStringLiteral("Domanda in colonna %1").arg(r);
                else if (!(r == 3 && c == 6))
                    atteso = QStringLiteral("R%1%2").arg(r).arg(Lettera(c - 1));
                QCOMPARE(cella.value(QStringLiteral("text")).toString(), atteso);
                QCOMPARE(cella.value(QStringLiteral("style")).toString(),
                         r == 0 ? QStringLiteral("HeaderTab") : stili[c]);
            }
        }
        // Every row, the header too, is kept whole.
        const QJsonArray intere = t.value(QStringLiteral("cantSplit")).toArray();
        QCOMPARE(intere.size(), righe.size());
        for (const auto& v : intere)
            QCOMPARE(v.toBool(), true);
        // The header row alone repeats at the top of every page; the grid repeats none.
        QCOMPARE(t.value(QStringLiteral("tblHeader")).toArray(), (QJsonArray{true, false, false, false}));
        for (const auto& v : tabelle[1].toObject().value(QStringLiteral("tblHeader")).toArray())
            QCOMPARE(v.toBool(), false);
        const QJsonObject mar = t.value(QStringLiteral("cellMargins")).toObject();
        // 0.1 cm is 56.69 twips, rounded to 57; the sides keep 0.12 cm, which is 68.
        QCOMPARE(mar.value(QStringLiteral("top")).toInt(), 57);
        QCOMPARE(mar.value(QStringLiteral("left")).toInt(), 68);
        const QJsonObject bordi = t.value(QStringLiteral("borders")).toObject();
        for (const char* lato : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            const QJsonObject b = bordi.value(QString::fromLatin1(lato)).toObject();
            QCOMPARE(b.value(QStringLiteral("val")).toString(), QStringLiteral("single"));
            QCOMPARE(b.value(QStringLiteral("sz")).toString(), QStringLiteral("4"));
            QCOMPARE(b.value(QStringLiteral("color")).toString(), QStringLiteral("auto"));
        }
        // Autofit here, against fixed for the grid, which turned automatic fit off.
        QCOMPARE(t.value(QStringLiteral("layout")).toString(), QStringLiteral("autofit"));
        // The grid of three questions: one short row, padded to its six cells.
        const QJsonArray griglia = tabelle[1].toObject().value(QStringLiteral("rows")).toArray();
        QCOMPARE(griglia.size(), 1);
        QStringList celle;
        for (const auto& c : griglia[0].toArray())
            celle << c.toObject().value(QStringLiteral("text")).toString();
        // Three pairs with no trailing tab make six cells, so no padding is needed.
        QCOMPARE(celle, (QStringList{"1", "A", "2", "B", "3", "C"}));
    }

    void propertiesPageAndProofing() {
        RICHIEDE_LETTORE(lettori::PythonDocx(), "python3-docx (for /usr/bin/python3)");
        const QJsonObject core = m_jsonRighe.value(QStringLiteral("core")).toObject();
        QCOMPARE(core.value(QStringLiteral("subject")).toString(),
                 QStringLiteral("Quiz a risposta multipla"));
        QCOMPARE(core.value(QStringLiteral("author")).toString(), QStringLiteral("https://www.esempio.it"));
        QCOMPARE(core.value(QStringLiteral("comments")).toString(), QStringLiteral("Documento di prova"));
        // The hostile title lost only what XML cannot carry (the line break there is a character).
        QCOMPARE(core.value(QStringLiteral("title")).toString().remove(u'\r'), TestoOstileLetto);
        const QJsonObject s = m_jsonRighe.value(QStringLiteral("section")).toObject();
        // A4 and the margins, in twips: 21 x 29.7 cm, 1.2 cm top and bottom, 1 cm sides, 1.25 cm.
        QCOMPARE(s.value(QStringLiteral("pageWidth")).toInt(), 11906);
        // Twips are cm / 2.54 x 1440: 21 cm gives 11905.5, 29.7 gives 16837.8, 1.2 gives 680.3, 1
        // gives 566.9 and 1.25 gives 708.7, each rounded to the nearest.
        QCOMPARE(s.value(QStringLiteral("pageHeight")).toInt(), 16838);
        QCOMPARE(s.value(QStringLiteral("top")).toInt(), 680);
        QCOMPARE(s.value(QStringLiteral("bottom")).toInt(), 680);
        QCOMPARE(s.value(QStringLiteral("left")).toInt(), 567);
        QCOMPARE(s.value(QStringLiteral("right")).toInt(), 567);
        QCOMPARE(s.value(QStringLiteral("header")).toInt(), 709);
        QCOMPARE(s.value(QStringLiteral("footer")).toInt(), 709);
        QCOMPARE(s.value(QStringLiteral("gutter")).toInt(), 0);
        QCOMPARE(s.value(QStringLiteral("orientation")).toInt(), 0);
        QCOMPARE(s.value(QStringLiteral("start")).toInt(), 2); // WD_SECTION.NEW_PAGE
        const QJsonObject st = m_jsonRighe.value(QStringLiteral("settings")).toObject();
        // Both are true because Pagina turned off the display of spelling and grammar errors.
        QCOMPARE(st.value(QStringLiteral("hideSpellingErrors")).toBool(), true);
        QCOMPARE(st.value(QStringLiteral("hideGrammaticalErrors")).toBool(), true);
    }

    void libreOfficeConvertsBothDocuments() {
        // Needs LibreOffice to make the PDFs and pdftotext to read them.
        RICHIEDE_LETTORE(lettori::LibreOffice(), "LibreOffice (soffice) or pdftotext");
        QString log;
        // Both documents are converted in one call. value() gives an empty text for a missing
        // result, so a failed conversion fails the next checks and prints the log.
        const QStringList testi =
            lettori::TestiPdf({m_righe, m_colonne}, m_dir.path(), {QStringLiteral("-layout")}, &log);
        const QString righe = Normalizza(testi.value(0));
        const QString colonne = Normalizza(testi.value(1));
        QVERIFY2(!righe.isEmpty(), qPrintable(log));
        QVERIFY2(!colonne.isEmpty(), qPrintable(log));
        QVERIFY2(righe.contains(QStringLiteral("1. Qual è la frequenza della banda dei 2 metri?")),
                 qPrintable(righe));
        // The markup characters of the hostile question reach the page as text.
        QVERIFY2(righe.contains(QStringLiteral("a < b & c > d")), qPrintable(righe));
        // The grid read row by row across its cells: the first ten pairs, then the last short row.
        QVERIFY2(righe.contains(QStringLiteral("1 A 2 B 3 C 4 D 5 E 6 A 7 B 8 C 9 D 10 E")),
                 qPrintable(righe));
        QVERIFY2(righe.contains(QStringLiteral("21 A 22 B 23 C 24 D 25 E")), qPrintable(righe));
        QVERIFY2(colonne.contains(QStringLiteral("Domanda in colonna 1")), qPrintable(colonne));
        QVERIFY2(colonne.contains(QStringLiteral("R1A R1B R1C R1D R1E")), qPrintable(colonne));
        QVERIFY2(colonne.contains(QStringLiteral("1 A 2 B 3 C")), qPrintable(colonne));
    }

    // Every UTF-16 code unit, in one paragraph: the part stays well-formed XML and keeps exactly the
    // characters XML can carry, tabs and breaks as their elements.
    void everyCodeUnitLandsInWellFormedXml() {
        QString testo;
        // Every code unit in ascending order, surrogates included. Each high surrogate from U+D800
        // to U+DBFE is therefore followed by another high one and stands alone.
        for (char32_t u = 0; u <= 0xFFFF; ++u)
            testo += QChar(char16_t(u));
        testo += QStringLiteral("\U0001F600"); // a proper pair survives
        QString atteso;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            if (u == 9)
                atteso += QStringLiteral("<tab>");
            else if (u == 10 || u == 11 || u == 13)
                atteso += QStringLiteral("<br>");
            else if (u == 12)
                atteso += QStringLiteral("<page>");
            else if (u == 14)
                atteso += QStringLiteral("<column>");
            else if (u == 0xDBFF) // followed by U+DC00: the one well-formed pair in the run
                atteso += QStringLiteral("\U0010FC00");
            else if (u >= 0x20 && (u < 0xD800 || u > 0xDFFF) && u != 0xFFFE && u != 0xFFFF)
                atteso += QChar(char16_t(u));
        }
        atteso += QStringLiteral("\U0001F600");
        const QString file = m_dir.filePath(QStringLiteral("tutti.docx"));
        DocxWriter app;
        Paragrafo(app.DocumentsAdd(), testo);
        // Saved without being shown; the archive is then opened directly to read the document
        // part.
        app.SalvaCome(file);

        QuaZip zip(file);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        QVERIFY(zip.setCurrentFile(QStringLiteral("word/document.xml")));
        QuaZipFile parte(&zip);
        QVERIFY(parte.open(QIODevice::ReadOnly));
        QXmlStreamReader x(&parte);
        QString letto;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            // Text runs add their text. Tabs and breaks are rebuilt as markers: a break's w:type
            // names it (page, column), and a plain break becomes "<br>".
            if (x.qualifiedName() == u"w:t")
                letto += x.readElementText();
            else if (x.qualifiedName() == u"w:tab")
                letto += QStringLiteral("<tab>");
            else if (x.qualifiedName() == u"w:br")
                letto += u'<' +
                         (x.attributes().hasAttribute(QStringLiteral("w:type"))
                              ? x.attributes().value(QStringLiteral("w:type")).toString()
                              : QStringLiteral("br")) +
                         u'>';
        }
        // A malformed part stops the reader early, so this is checked before any comparison.
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        // Comparing lengths first gives a short message before the long full comparison.
        QCOMPARE(letto.size(), atteso.size());
        QCOMPARE(letto, atteso);
    }

    void newNameNeverOverwrites_data() {
        QTest::addColumn<QStringList>("esistenti");
        QTest::addColumn<QString>("atteso");
        // The name takes the date and the minute but not the seconds: 10:15:42 gives "10.15".
        QTest::newRow("free") << QStringList() << "Test 2026-12-13 10.15.docx";
        // A taken name gets " (2)", and " (3)" when that is taken too.
        QTest::newRow("taken") << QStringList{"Test 2026-12-13 10.15.docx"}
                               << "Test 2026-12-13 10.15 (2).docx";
        QTest::newRow("taken twice") << QStringList{"Test 2026-12-13 10.15.docx",
                                                    "Test 2026-12-13 10.15 (2).docx"}
                                     << "Test 2026-12-13 10.15 (3).docx";
        QTest::newRow("other minute")
            << QStringList{"Test 2026-12-13 10.14.docx"} << "Test 2026-12-13 10.15.docx";
    }
    void newNameNeverOverwrites() {
        QFETCH(QStringList, esistenti);
        QFETCH(QString, atteso);
        QTemporaryDir dir;
        for (const QString& e : esistenti) {
            // Opening for writing creates an empty file, which is enough to take the name.
            QFile f(dir.filePath(e));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QDateTime quando(QDate(2026, 12, 13), QTime(10, 15, 42));
        // Only the file name is compared, since the folder is temporary.
        QCOMPARE(QFileInfo(DocxWriter::NuovoNome(dir.path(), quando)).fileName(), atteso);
    }

    void secondDocumentGetsItsOwnFile() {
        const QString cartella = Cartella(QStringLiteral("Secondo"));
        // A folder of its own, so the final count of files belongs to this test alone.
        DocxWriter::test::SetCartellaDocumenti(cartella);
        DocxWriter app;
        IWordDocument& a = app.DocumentsAdd();
        Paragrafo(a, QStringLiteral("primo"));
        app.SetVisible(true);
        QCOMPARE(app.FileScritti().size(), 1);
        QFile primo(app.FileScritti().at(0));
        QVERIFY(primo.open(QIODevice::ReadOnly));
        const QByteArray contenuto = primo.readAll();
        primo.close();
        // Shown again unchanged: nothing new is written.
        app.SetVisible(true);
        QCOMPARE(app.FileScritti().size(), 1);
        IWordDocument& b = app.DocumentsAdd();
        Paragrafo(b, QStringLiteral("secondo"));
        app.SetVisible(true);
        QCOMPARE(app.FileScritti().size(), 2);
        // Both file names are printed if they are the same.
        QVERIFY2(app.FileScritti().at(0) != app.FileScritti().at(1),
                 qPrintable(app.FileScritti().join(u',')));
        QVERIFY(QFileInfo(app.FileScritti().at(1)).fileName().startsWith(QStringLiteral("Test ")));
        QVERIFY(primo.open(QIODevice::ReadOnly));
        // Writing the second document leaves the first one's bytes as they were.
        QCOMPARE(primo.readAll(), contenuto);
        QCOMPARE(platform::ui::test::DocumentiAperti(), app.FileScritti());
        QCOMPARE(QDir(cartella).entryList(QDir::Files).size(), 2);
        // Restores the folder set in initTestCase, for the tests that follow.
        DocxWriter::test::SetCartellaDocumenti(m_dir.filePath(QStringLiteral("Documenti")));
    }

    void nothingOpensItSoTheUserIsToldWhere() {
        DocxWriter app;
        Paragrafo(app.DocumentsAdd(), QStringLiteral("testo"));
        // The next opening is made to fail, so the writer must tell the user where the file is
        // instead.
        platform::ui::test::AccodaEsitoDocumento(false);
        app.SetVisible(true);
        QCOMPARE(app.FileScritti().size(), 1);
        const auto messaggi = platform::ui::test::Messaggi();
        QCOMPARE(messaggi.size(), 1);
        // The title given to ApriOppureDiDove in initTestCase; the text names the file with native
        // separators.
        QCOMPARE(messaggi[0].titolo, QStringLiteral("Tessaro.QRV2027"));
        QCOMPARE(messaggi[0].icona, platform::ui::Icona::Informazione);
        QVERIFY2(messaggi[0].testo.contains(QDir::toNativeSeparators(app.FileScritti().at(0))),
                 qPrintable(messaggi[0].testo));
        QVERIFY(QFileInfo::exists(app.FileScritti().at(0)));
    }

    void explicitFileWithoutOpening() {
        const QString file = m_dir.filePath(QStringLiteral("uscita.docx"));
        {
            QFile vecchio(file);
            QVERIFY(vecchio.open(QIODevice::WriteOnly));
            vecchio.write("vecchio");
        }
        // An explicit file, and false for opening: the old content is replaced and nothing is
        // opened.
        DocxWriter app(DocxWriter::Opzioni{file, false});
        Paragrafo(app.DocumentsAdd(), QStringLiteral("riga"));
        app.SetVisible(true);
        QCOMPARE(app.FileScritti(), QStringList{file});
        QVERIFY(platform::ui::test::DocumentiAperti().isEmpty());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A .docx is a ZIP archive, and those start with "PK"; the old "vecchio" is gone.
        QCOMPARE(f.read(2), QByteArray("PK"));
    }

    void unwritablePlaceOrNoDocumentIsAnError() {
        // A path under a regular file cannot be created.
        const QString blocco = m_dir.filePath(QStringLiteral("non-una-cartella"));
        {
            QFile f(blocco);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        DocxWriter app;
        Paragrafo(app.DocumentsAdd(), QStringLiteral("riga"));
        try {
            app.SalvaCome(blocco + QStringLiteral("/x.docx"));
            // Reached only if SalvaCome returned without throwing.
            QFAIL("writing under a file succeeded");
        } catch (const cErrore& e) {
            // A path under a regular file fails as a path or file access error.
            QCOMPARE(e.Numero(), int(Err::PathFileAccess));
        }
        // A writer with no document added.
        DocxWriter vuota;
        try {
            vuota.SalvaCome(m_dir.filePath(QStringLiteral("niente.docx")));
            QFAIL("saving without a document succeeded");
        } catch (const cErrore& e) {
            // Saving with no document fails as a missing object.
            QCOMPARE(e.Numero(), int(Err::ObjectRequired));
        }
        // The failed save left no file behind.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("niente.docx"))));
    }

    // A write the system cuts short (a size limit here, as a full disk would) keeps the old
    // document and says the system's reason, not the archive's error number.
    void writeCutShortKeepsTheOldDocument() {
#ifdef Q_OS_UNIX
        const QString file = m_dir.filePath(QStringLiteral("troncato.docx"));
        {
            QFile vecchio(file);
            QVERIFY(vecchio.open(QIODevice::WriteOnly));
            vecchio.write("vecchio");
        }
        DocxWriter app(DocxWriter::Opzioni{file, false});
        Paragrafo(app.DocumentsAdd(), QStringLiteral("riga"));
        QString errore;
        {
            // 512 bytes: the old 7-byte file fits, but the test expects the new archive not to.
            prova::LimiteFile limite(512);
            QVERIFY(limite.Attivo());
            try {
                app.SalvaCome(file);
            } catch (const cErrore& e) {
                // Only the description is kept; the check below wants the system's reason at its
                // end.
                errore = e.Descrizione();
            }
        }
        // The description ends with the system's reason after a colon, in Italian.
        QVERIFY2(errore.endsWith(QStringLiteral(": file troppo grande")), qPrintable(errore));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old bytes still stand after the failed save.
        QCOMPARE(f.readAll(), QByteArray("vecchio"));
#else
        QSKIP("needs a file size limit");
#endif
    }

    void factoryGivesTheWriterOrError429() {
        // An empty factory gives the default, the DOCX writer.
        test::SetFabbrica({});
        auto app = CreaWordApp();
        QVERIFY(dynamic_cast<DocxWriter*>(app.get()) != nullptr);
        // A factory that returns no application makes CreaWordApp throw error 429.
        test::SetFabbrica([] { return std::unique_ptr<IWordApp>(); });
        try {
            CreaWordApp();
            QFAIL("no implementation, yet an application came");
        } catch (const cErrore& e) {
            QCOMPARE(e.Numero(), 429);
        }
        // Restored, so that later tests get the writer again.
        test::SetFabbrica({});
    }
};

QTEST_GUILESS_MAIN(TestDocxWriter)
#include "tst_docxwriter.moc"
