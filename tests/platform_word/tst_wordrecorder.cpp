// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder's lines and the document model's positions, tables, selections and refusals.
#include "platform/core/cErrore.h"
#include "platform/word/DocxWriter.h"
#include "platform/word/WordRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace platform::word;

namespace {

// Drives the recording word processor through the document interface and checks two things: the
// lines it records and the document model it keeps. Each test makes a WordRecorder, adds a
// document and issues calls. The recorder writes one line per call, adding " -> value" for queries
// and " -> errore N" for refused calls. It answers queries such as Range().End from its model and
// turns tab-separated paragraphs into tables on ConvertToTable. The helpers append a filled
// paragraph, reach a document of the model and flatten a table's cells to text. Refused calls and
// injected failures are checked to leave the model as it was.
std::unique_ptr<IWordParagraph> Aggiungi(IWordDocument& doc, const QString& testo) {
    auto p = doc.ParagraphsAdd();
    p->InsertBefore(testo);
    return p;
}

// Reaches the i-th entry of the model's documents, the first by default; tests read it after their
// calls to see what the recorder actually applied.
const ModelloDocumento& Documento(const WordRecorder& r, int i = 0) {
    return *r.Modello().Documenti().at(i);
}

// The cells of a table as "a|b|c" per row.
QStringList Celle(const TabellaWord& t) {
    QStringList out;
    for (const auto& riga : t.righe) {
        QStringList c;
        for (const ParagrafoWord& p : riga)
            c << p.testo;
        // Empty cells still take a slot, so a padded row reads like "3|C||" and a row of three
        // empty cells reads "||".
        out << c.join(u'|');
    }
    return out;
}

// One value per refused call exercised by refusals(). The data rows pair each value with the
// expected error number and recorded line, and the switch in refusals() makes the call.
enum class Caso {
    StileDoppio,
    StileNormale,
    StileParagrafoIgnoto,
    ConversioneOltreFine,
    ConversioneSuTabella,
    ColonnaInesistente,
    RigaZero,
    IntestazioneOltre,
    SelezioneAssente,
    SelezioneStileIgnoto,
    BordoInesistente,
    SpessoreNonValido,
    CarattereNullo,
    PaginaNaN,
    ProprietaIgnota,
    InterruzioneIgnota,
};

} // namespace

// Registers Caso with Qt's metatype system so QTest::addColumn<Caso> and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(Caso)

class TestWordRecorder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Replays a run of style, page, paragraph, table and selection calls and compares the
    // recorder's lines one by one. Enumeration arguments are recorded by their numeric value, so
    // the expected lines also pin those values: AlignParagraphJustify as 3, StyleNormal as -1,
    // AlignParagraphRight as 2 and PageBreak as 7.
    void linesOfATypicalSequence() {
        QTemporaryDir cartella;
        // Points the writer's document folder at an empty temporary folder, so the check at the
        // end can see that recording creates nothing there.
        DocxWriter::test::SetCartellaDocumenti(cartella.path());
        WordRecorder r;
        IWordDocument& d = r.DocumentsAdd();
        auto s = d.StylesAdd(QStringLiteral("Domanda"));
        s->SetFontName(QStringLiteral("Arial"));
        s->SetFontBold(true);
        s->SetFontSize(8);
        s->SetFontItalic(false);
        s->SetAlignment(wd::AlignParagraphJustify);
        s->SetLeftIndent(24);
        s->SetFirstLineIndent(-11.5);
        s->SetSpaceBefore(6);
        s->SetSpaceAfter(1);
        s->SetNextParagraphStyle(wd::StyleNormal);
        d.SetPageSetup(PageSetupBool::LineNumberingActive, false);
        d.SetPageSetup(PageSetupInt::Orientation, 0);
        // CentimetersToPoints is itself recorded as a query with its result: 1.2 × 72 / 2.54 =
        // 34.01574..., printed to four decimals as 34.0157.
        d.SetPageSetup(PageSetupLength::TopMargin, r.CentimetersToPoints(1.2));
        d.SetBuiltInProperty(QStringLiteral("Subject"), QStringLiteral("Quiz a risposta multipla"));
        d.SetShowGrammaticalErrors(false);
        d.SetShowSpellingErrors(false);
        // An empty document reports End 1, because its single empty paragraph counts just its
        // mark.
        const int e0 = d.RangeEnd();
        auto p = Aggiungi(d, QStringLiteral("N.\tDomanda"));
        p->SetStyle(QStringLiteral("Domanda"));
        // The range starts at e0 - 1, where the final empty paragraph stood before the append.
        // Here that gives 0 to 12: "N.\tDomanda" is 10 characters, plus one for its mark, plus one
        // for the final paragraph.
        auto t = d.ConvertToTable(e0 - 1, d.RangeEnd(), QStringLiteral("\t"));
        t->SetTopPadding(r.CentimetersToPoints(0.1));
        t->SetSpacing(0);
        t->SetRowsAllowBreakAcrossPages(false);
        t->SetAllowAutoFit(false);
        // The table appears as Table[1] in the lines, being the document's first, and has two
        // columns because its one paragraph holds one tab.
        const int colonne = t->ColumnsCount();
        // Selecting a column makes its cells the target of the Selection calls that follow.
        t->ColumnSelect(colonne);
        r.SetSelectionStyle(QStringLiteral("Domanda"));
        r.SetSelectionAlignment(wd::AlignParagraphRight);
        t->ColumnSetWidth(1, 32, wd::AdjustNone);
        t->RowSelect(1);
        t->AutoFitBehavior(wd::AutoFitContent);
        t->SetBorderLineStyle(wd::BorderLeft, wd::LineStyleSingle);
        t->SetBorderLineWidth(wd::BorderLeft, wd::LineWidth050pt);
        t->SetBorderColor(wd::BorderLeft, wd::ColorAutomatic);
        t->SetBordersShadow(false);
        auto pb = d.ParagraphsAdd();
        pb->InsertBreak(wd::PageBreak);
        d.RangeSelect(0, 0);
        r.SetVisible(true);
        d.SetAttachedTemplateSaved(true);

        const QStringList attese = {
            "Documents.Add",
            "Styles.Add(\"Domanda\")",
            "Style[Domanda].Font.Name=\"Arial\"",
            "Style[Domanda].Font.Bold=true",
            "Style[Domanda].Font.Size=8",
            "Style[Domanda].Font.Italic=false",
            "Style[Domanda].ParagraphFormat.Alignment=3",
            "Style[Domanda].ParagraphFormat.LeftIndent=24",
            "Style[Domanda].ParagraphFormat.FirstLineIndent=-11.5",
            "Style[Domanda].ParagraphFormat.SpaceBefore=6",
            "Style[Domanda].ParagraphFormat.SpaceAfter=1",
            "Style[Domanda].NextParagraphStyle=-1",
            "PageSetup.LineNumbering.Active=false",
            "PageSetup.Orientation=0",
            "CentimetersToPoints(1.2) -> 34.0157",
            "PageSetup.TopMargin=34.0157",
            "BuiltInDocumentProperties(\"Subject\")=\"Quiz a risposta multipla\"",
            "ShowGrammaticalErrors=false",
            "ShowSpellingErrors=false",
            "Range().End -> 1",
            "Paragraphs.Add",
            "InsertBefore(\"N.\\tDomanda\")",
            "ParagraphFormat.Style=\"Domanda\"",
            "Range().End -> 12",
            "Range(0,12).ConvertToTable(\"\\t\")",
            "CentimetersToPoints(0.1) -> 2.8346",
            "Table[1].TopPadding=2.8346",
            "Table[1].Spacing=0",
            "Table[1].Rows.AllowBreakAcrossPages=false",
            "Table[1].AllowAutoFit=false",
            "Table[1].Columns.Count -> 2",
            "Table[1].Columns(2).Select",
            "Selection.ParagraphFormat.Style=\"Domanda\"",
            "Selection.ParagraphFormat.Alignment=2",
            "Table[1].Columns(1).SetWidth(32,0)",
            "Table[1].Rows(1).Select",
            "Table[1].AutoFitBehavior(1)",
            "Table[1].Borders(-2).LineStyle=1",
            "Table[1].Borders(-2).LineWidth=4",
            "Table[1].Borders(-2).Color=-16777216",
            "Table[1].Borders.Shadow=false",
            "Paragraphs.Add",
            "InsertBreak(7)",
            "Range(0,0).Select",
            "Visible=true",
            "AttachedTemplate.Saved=true",
        };
        const QStringList righe = r.Righe();
        // Comparing up to the shorter list reports the first line that differs; the size check
        // after it then catches missing or extra lines.
        for (int i = 0; i < std::min(righe.size(), attese.size()); ++i)
            QCOMPARE(righe[i], attese[i]);
        QCOMPARE(righe.size(), attese.size());
        // The recorder writes no file.
        QVERIFY(QDir(cartella.path()).isEmpty());
        // Clears the folder so that later tests do not inherit it.
        DocxWriter::test::SetCartellaDocumenti(QString());
    }

    // Numbers print without an exponent and with at most four decimals, and a value that rounds to
    // zero prints as 0 with no sign. Texts are quoted, with backslash escapes for quote,
    // backslash, tab, newline and carriage return. Other control characters print as \x and two
    // lowercase hex digits, and non-ASCII characters are kept as they are.
    void valueForms_data() {
        QTest::addColumn<bool>("numero");
        QTest::addColumn<double>("valore");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("atteso");
        QTest::newRow("integer") << true << 8.0 << QString() << "8";
        QTest::newRow("negative half") << true << -11.5 << QString() << "-11.5";
        QTest::newRow("rounded to four decimals") << true << 34.015748031 << QString() << "34.0157";
        QTest::newRow("tiny negative is zero") << true << -0.00001 << QString() << "0";
        QTest::newRow("large") << true << 1e6 << QString() << "1000000";
        QTest::newRow("plain") << false << 0.0 << "Domanda"
                               << "\"Domanda\"";
        QTest::newRow("escapes") << false << 0.0 << "a\"b\\c\td\ne\rf"
                                 << "\"a\\\"b\\\\c\\td\\ne\\rf\"";
        QTest::newRow("control") << false << 0.0 << QString(QChar(1)) + QChar(0x1F) << "\"\\x01\\x1f\"";
        QTest::newRow("accents kept") << false << 0.0 << "più €"
                                      << "\"più €\"";
    }
    void valueForms() {
        QFETCH(bool, numero);
        QFETCH(double, valore);
        QFETCH(QString, testo);
        QFETCH(QString, atteso);
        // numero picks which formatter the row tests; the other input column is ignored.
        QCOMPARE(numero ? WordRecorder::Numero(valore) : WordRecorder::Testo(testo), atteso);
    }

    // Worked example for "short last row padded". "titolo" gives 7 and the two rows give 8 and 4;
    // with the final paragraph's 1, End is 20. After conversion the cells give 2+2+2+2 plus one
    // for the row, that is 9, and 2+2+1+1 plus one, that is 7. The total is 7 + 9 + 7 + 1 = 24.
    void positionsAndConversion_data() {
        QTest::addColumn<QStringList>("prima");     // paragraphs before the range is noted
        QTest::addColumn<QStringList>("paragrafi"); // paragraphs converted
        QTest::addColumn<int>("fineAttesa");        // Range().End before the conversion
        QTest::addColumn<QStringList>("celle");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<int>("fineDopo");
        // Every cell its text plus one, every row one more.
        QTest::newRow("one row") << QStringList() << QStringList{"a\tb"} << 5 << QStringList{"a|b"} << 2 << 6;
        QTest::newRow("short last row padded") << QStringList{"titolo"} << QStringList{"1\tA\t2\tB", "3\tC"}
                                               << 20 << QStringList{"1|A|2|B", "3|C||"} << 4 << 24;
        QTest::newRow("no separator")
            << QStringList() << QStringList{"x", "yy"} << 6 << QStringList{"x", "yy"} << 1 << 8;
        QTest::newRow("empty cells kept")
            << QStringList{"p"} << QStringList{"\t\t"} << 6 << QStringList{"||"} << 3 << 7;
        // With nothing appended, the range 2..3 holds only the final empty paragraph. The
        // conversion still returns a table of no rows and no columns and adds no block to the
        // body.
        QTest::newRow("nothing to convert")
            << QStringList{"p"} << QStringList() << 3 << QStringList() << 0 << 3;
    }
    void positionsAndConversion() {
        QFETCH(QStringList, prima);
        QFETCH(QStringList, paragrafi);
        QFETCH(int, fineAttesa);
        QFETCH(QStringList, celle);
        QFETCH(int, colonne);
        QFETCH(int, fineDopo);
        WordRecorder r;
        IWordDocument& d = r.DocumentsAdd();
        // A new document already holds one empty paragraph, so End starts at 1.
        QCOMPARE(d.RangeEnd(), 1);
        for (const QString& p : prima)
            Aggiungi(d, p);
        const int e0 = d.RangeEnd();
        std::unique_ptr<IWordParagraph> primo;
        for (const QString& p : paragrafi) {
            auto nuovo = Aggiungi(d, p);
            if (!primo)
                primo = std::move(nuovo);
        }
        if (primo) // the first appended paragraph starts where the noted end minus one points
            QCOMPARE(primo->Start(), e0 - 1);
        QCOMPARE(d.RangeEnd(), fineAttesa);
        // The range includes the final empty paragraph, yet that paragraph stays out of the table
        // and remains the body's last block, as checked below.
        auto t = d.ConvertToTable(e0 - 1, d.RangeEnd(), QStringLiteral("\t"));
        QCOMPARE(t->ColumnsCount(), colonne);
        // There is one row per converted paragraph, and the column count is the widest row's cell
        // count.
        QCOMPARE(t->RowsCount(), int(celle.size()));
        QCOMPARE(d.RangeEnd(), fineDopo);
        const ModelloDocumento& m = Documento(r);
        // What stood before stays outside; the final empty paragraph stays last.
        for (int i = 0; i < prima.size(); ++i) {
            QVERIFY(m.Corpo()[i].paragrafo);
            QCOMPARE(m.Corpo()[i].paragrafo->testo, prima[i]);
        }
        QVERIFY(m.Corpo().last().paragrafo);
        QCOMPARE(m.Corpo().last().paragrafo->testo, QString());
        // Without cells, the body is the earlier paragraphs plus the final one; otherwise the
        // table sits between them as a single block.
        if (celle.isEmpty()) {
            QCOMPARE(m.Corpo().size(), prima.size() + 1);
        } else {
            QCOMPARE(m.Corpo().size(), prima.size() + 2);
            QCOMPARE(Celle(*m.Corpo()[prima.size()].tabella), celle);
        }
    }

    // Checks three things: a paragraph's style passes to every cell made from it, a break
    // paragraph before the range stays outside the table, and the converted paragraph's handle
    // afterwards refuses calls with ObjectRequired.
    void breaksAndStylesCarryIntoCells() {
        WordRecorder r;
        IWordDocument& d = r.DocumentsAdd();
        d.StylesAdd(QStringLiteral("Riga"));
        auto pb = d.ParagraphsAdd();
        pb->InsertBreak(wd::PageBreak);
        // A page break counts as one character, so the paragraph holding it ends at 2 and the
        // document at 3.
        QCOMPARE(d.RangeEnd(), 3);
        QCOMPARE(pb->End(), 2);
        const int e0 = d.RangeEnd();
        auto p = Aggiungi(d, QStringLiteral("a\tb"));
        p->SetStyle(QStringLiteral("Riga"));
        d.ConvertToTable(e0 - 1, d.RangeEnd(), QStringLiteral("\t"));
        // Block 1 is the table because the break paragraph is block 0.
        const TabellaWord& t = *Documento(r).Corpo()[1].tabella;
        QCOMPARE(t.righe[0][0].stile, QStringLiteral("Riga"));
        QCOMPARE(t.righe[0][1].stile, QStringLiteral("Riga"));
        // The paragraph now lives on only as cells.
        try {
            p->InsertBefore(QStringLiteral("x"));
            QFAIL("a paragraph turned into a table took text");
        } catch (const cErrore& e) {
            QCOMPARE(e.Numero(), int(Err::ObjectRequired));
        }
    }

    // Each selection call reaches only what is selected at that moment. Row 1 takes style H over
    // the S that column 2 gave it, but keeps column 2's right alignment because only the style was
    // set again. After Range(0,0).Select the center alignment lands on the "fuori" paragraph at
    // position 0 and on no cell.
    void selectionReachesOnlyItsCells() {
        WordRecorder r;
        IWordDocument& d = r.DocumentsAdd();
        d.StylesAdd(QStringLiteral("S"));
        d.StylesAdd(QStringLiteral("H"));
        auto fuori = Aggiungi(d, QStringLiteral("fuori"));
        const int e0 = d.RangeEnd();
        for (const char* riga : {"1\t2\t3", "4\t5\t6", "7\t8\t9"})
            Aggiungi(d, QString::fromLatin1(riga));
        auto t = d.ConvertToTable(e0 - 1, d.RangeEnd(), QStringLiteral("\t"));
        t->ColumnSelect(2);
        r.SetSelectionStyle(QStringLiteral("S"));
        r.SetSelectionAlignment(wd::AlignParagraphRight);
        t->RowSelect(1);
        r.SetSelectionStyle(QStringLiteral("H"));
        d.RangeSelect(0, 0);
        r.SetSelectionAlignment(wd::AlignParagraphCenter);
        const ModelloDocumento& m = Documento(r);
        QCOMPARE(m.Corpo()[0].paragrafo->allineamento, std::optional<int>(wd::AlignParagraphCenter));
        QCOMPARE(m.Corpo()[0].paragrafo->stile, QString());
        const TabellaWord& tab = *m.Corpo()[1].tabella;
        QStringList stili, allineamenti;
        for (const auto& riga : tab.righe)
            for (const ParagrafoWord& c : riga) {
                stili << (c.stile.isEmpty() ? QStringLiteral("-") : c.stile);
                allineamenti << (c.allineamento ? QString::number(*c.allineamento) : QStringLiteral("-"));
            }
        // Cells are listed in row order; "-" marks a cell with no style or no alignment.
        QCOMPARE(stili, (QStringList{"H", "H", "H", "-", "S", "-", "-", "S", "-"}));
        QCOMPARE(allineamenti, (QStringList{"-", "2", "-", "-", "2", "-", "-", "2", "-"}));
    }

    // The error numbers are those the recorder raises for each case. The recorded line repeats the
    // call with its values as given, followed by " -> errore" and the number.
    void refusals_data() {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<int>("errore");
        QTest::addColumn<QString>("riga"); // the failing call's line, as recorded
        QTest::newRow("style twice") << Caso::StileDoppio << 5 << "Styles.Add(\"Domanda\") -> errore 5";
        QTest::newRow("style named like normal")
            << Caso::StileNormale << 5 << "Styles.Add(\"Normal\") -> errore 5";
        QTest::newRow("unknown paragraph style")
            << Caso::StileParagrafoIgnoto << 5 << "ParagraphFormat.Style=\"Ignoto\" -> errore 5";
        // After the set-up the document ends at 6, so 99 lies past the end and Range(0,6) covers
        // the whole table.
        QTest::newRow("range past the end")
            << Caso::ConversioneOltreFine << 5 << "Range(0,99).ConvertToTable(\"\\t\") -> errore 5";
        QTest::newRow("range over a table")
            << Caso::ConversioneSuTabella << 5 << "Range(0,6).ConvertToTable(\"\\t\") -> errore 5";
        // The set-up table has two columns and one row, both numbered from 1, so column 3, row 0
        // and row 2 do not exist.
        QTest::newRow("column out of range")
            << Caso::ColonnaInesistente << 9 << "Table[1].Columns(3).Select -> errore 9";
        QTest::newRow("row zero") << Caso::RigaZero << 9 << "Table[1].Rows(0).Select -> errore 9";
        QTest::newRow("heading row past the last")
            << Caso::IntestazioneOltre << 9 << "Table[1].Rows(2).HeadingFormat=true -> errore 9";
        QTest::newRow("nothing selected")
            << Caso::SelezioneAssente << 5 << "Selection.ParagraphFormat.Style=\"Domanda\" -> errore 5";
        QTest::newRow("selection unknown style")
            << Caso::SelezioneStileIgnoto << 5 << "Selection.ParagraphFormat.Style=\"Ignoto\" -> errore 5";
        QTest::newRow("no such border")
            << Caso::BordoInesistente << 9 << "Table[1].Borders(-9).LineStyle=1 -> errore 9";
        QTest::newRow("line width") << Caso::SpessoreNonValido << 5
                                    << "Table[1].Borders(-1).LineWidth=5 -> errore 5";
        QTest::newRow("font size zero")
            << Caso::CarattereNullo << 5 << "Style[Domanda].Font.Size=0 -> errore 5";
        QTest::newRow("page width NaN") << Caso::PaginaNaN << 5 << "PageSetup.PageWidth=nan -> errore 5";
        QTest::newRow("unknown property")
            << Caso::ProprietaIgnota << 5 << "BuiltInDocumentProperties(\"Pippo\")=\"x\" -> errore 5";
        QTest::newRow("unknown break") << Caso::InterruzioneIgnota << 5 << "InsertBreak(99) -> errore 5";
    }
    // Every case starts from the same set-up: a style, then one paragraph "a\tb" turned into a
    // one-row, two-column table, which leaves End at 6.
    void refusals() {
        QFETCH(Caso, caso);
        QFETCH(int, errore);
        QFETCH(QString, riga);
        WordRecorder r;
        IWordDocument& d = r.DocumentsAdd();
        auto stile = d.StylesAdd(QStringLiteral("Domanda"));
        auto p = Aggiungi(d, QStringLiteral("a\tb"));
        // Starting at 0 is the same as End - 1 before the append, since the document was empty.
        auto t = d.ConvertToTable(0, d.RangeEnd(), QStringLiteral("\t"));
        const int fine = d.RangeEnd();
        // A copy of the styles, kept to compare with the model after the refused call.
        const QList<StileWord> stili = Documento(r).Stili();
        try {
            switch (caso) {
            case Caso::StileDoppio:
                d.StylesAdd(QStringLiteral("Domanda"));
                break;
            case Caso::StileNormale:
                d.StylesAdd(QStringLiteral("Normal"));
                break;
            case Caso::StileParagrafoIgnoto:
                d.ParagraphsAdd()->SetStyle(QStringLiteral("Ignoto"));
                break;
            case Caso::ConversioneOltreFine:
                d.ConvertToTable(0, 99, QStringLiteral("\t"));
                break;
            case Caso::ConversioneSuTabella:
                d.ConvertToTable(0, fine, QStringLiteral("\t"));
                break;
            case Caso::ColonnaInesistente:
                t->ColumnSelect(3);
                break;
            case Caso::RigaZero:
                t->RowSelect(0);
                break;
            case Caso::IntestazioneOltre:
                t->RowSetHeadingFormat(2, true);
                break;
            // No selection has been made since the document was added, so setting the selection's
            // style is refused.
            case Caso::SelezioneAssente:
                r.SetSelectionStyle(QStringLiteral("Domanda"));
                break;
            case Caso::SelezioneStileIgnoto:
                d.RangeSelect(0, 0);
                r.SetSelectionStyle(QStringLiteral("Ignoto"));
                break;
            case Caso::BordoInesistente:
                t->SetBorderLineStyle(-9, wd::LineStyleSingle);
                break;
            case Caso::SpessoreNonValido:
                t->SetBorderLineWidth(wd::BorderTop, 5);
                break;
            case Caso::CarattereNullo:
                stile->SetFontSize(0);
                break;
            case Caso::PaginaNaN:
                d.SetPageSetup(PageSetupLength::PageWidth, std::nan(""));
                break;
            case Caso::ProprietaIgnota:
                d.SetBuiltInProperty(QStringLiteral("Pippo"), QStringLiteral("x"));
                break;
            case Caso::InterruzioneIgnota:
                d.ParagraphsAdd()->InsertBreak(99);
                break;
            }
            // This is reached only if the call returned instead of throwing.
            QFAIL("the call was accepted");
        } catch (const cErrore& e) {
            QCOMPARE(e.Numero(), errore);
        }
        // The refused call is still recorded, as the last line.
        QCOMPARE(r.Righe().last(), riga);
        // A refused call leaves the document as it was.
        QCOMPARE(Documento(r).Stili().size(), stili.size());
        // Font size is the field the CarattereNullo case would have changed.
        QCOMPARE(Documento(r).Stili().front().dimensione, stili.front().dimensione);
        QVERIFY(d.RangeEnd() == fine || d.RangeEnd() == fine + 1); // + 1: a paragraph added first
    }

    // FallisciSe makes matching calls fail with the given error, or 5 when none is given. A
    // failing call is recorded with " -> errore N" and not applied, while other calls go on as
    // usual.
    void injectedFailureIsRecordedAndSkipsTheCall() {
        WordRecorder r;
        IWordDocument& d = r.DocumentsAdd();
        r.FallisciSe(QStringLiteral("Style[Domanda].Font.Size"));
        // The text "Range(0," matches the conversion line but not the "Range().End" queries, so
        // those keep answering.
        r.FallisciSe(QStringLiteral("Range(0,"), 4608);
        auto s = d.StylesAdd(QStringLiteral("Domanda"));
        try {
            s->SetFontSize(8);
            QFAIL("the injected failure did not happen");
        } catch (const cErrore& e) {
            QCOMPARE(e.Numero(), 5);
        }
        s->SetFontBold(true);
        Aggiungi(d, QStringLiteral("a\tb"));
        const int fine = d.RangeEnd();
        try {
            d.ConvertToTable(0, fine, QStringLiteral("\t"));
            QFAIL("the injected failure did not happen");
        } catch (const cErrore& e) {
            QCOMPARE(e.Numero(), 4608);
        }
        // The refused conversion left the paragraph in place, so End is unchanged.
        QCOMPARE(d.RangeEnd(), fine);
        const StileWord& st = Documento(r).Stili().front();
        QVERIFY(!st.dimensione.has_value());
        QCOMPARE(st.grassetto, std::optional<bool>(true));
        const QStringList righe = r.Righe();
        QVERIFY(righe.contains(QStringLiteral("Style[Domanda].Font.Size=8 -> errore 5")));
        QVERIFY(righe.contains(QStringLiteral("Style[Domanda].Font.Bold=true")));
        // The conversion line is second to last because the RangeEnd query just above was recorded
        // after it.
        QCOMPARE(righe.at(righe.size() - 2),
                 QStringLiteral("Range(0,5).ConvertToTable(\"\\t\") -> errore 4608"));
    }
};

QTEST_GUILESS_MAIN(TestWordRecorder)
#include "tst_wordrecorder.moc"
