// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <functional>
#include <memory>

// The word-processor operations the printed-test builder uses, under Word's own names, as a small
// typed interface. Two implementations exist: the stand-alone .docx writer (DocxWriter.h), which is
// what CreaWordApp() gives on every system, and the recorder (WordRecorder.h) used by tests.
//
// Errors: any call may throw cErrore (platform/core/cErrore.h), as Word raises an error when it refuses an
// operation. Style, page set-up, property and border assignments throw only for a value the
// document cannot hold, so a caller that wraps each of them in its own try/catch can "skip a step
// that fails" and go on.
//
// Positions work like Word's character positions:
//  - every paragraph occupies its text plus one for its paragraph mark;
//  - a new document holds one empty paragraph, the final one, so Range().End of a new document
//    is 1;
//  - IWordDocument::ParagraphsAdd (Word's Range().Paragraphs.Add on the whole document) inserts a
//    new empty paragraph just before the final paragraph and returns it; InsertBefore puts text at
//    its start. The final paragraph therefore always stays last and empty, and every call adds its
//    paragraph after all paragraphs added before it;
//  - so with E = RangeEnd() noted before appending paragraphs, E - 1 is where the first of them
//    starts, and after appending, the range (E - 1, RangeEnd()) holds exactly those paragraphs
//    (and the final empty paragraph, which a conversion to a table leaves out);
//  - InsertBreak(wd::PageBreak) adds one character (a page break, code 12) to the paragraph;
//  - after ConvertToTable the paragraphs become rows: every cell occupies its text plus one (the
//    end-of-cell mark) and every row one more (the end-of-row mark), as in Word.
//
// Handles returned as unique_ptr (styles, paragraphs, tables) refer into their document: they must
// not outlive the application object that made it. Documents belong to the application.

namespace platform::word {

// Word's constant values the builder passes.
namespace wd {
constexpr int AlignParagraphLeft = 0;
constexpr int AlignParagraphCenter = 1;
constexpr int AlignParagraphRight = 2;
constexpr int AlignParagraphJustify = 3;

constexpr int StyleNormal = -1; // the built-in normal style, for NextParagraphStyle

constexpr int LineBreak = 6;
constexpr int PageBreak = 7;
constexpr int ColumnBreak = 8;

constexpr int BorderTop = -1;
constexpr int BorderLeft = -2;
constexpr int BorderBottom = -3;
constexpr int BorderRight = -4;
constexpr int BorderHorizontal = -5;
constexpr int BorderVertical = -6;
constexpr int BorderDiagonalDown = -7;
constexpr int BorderDiagonalUp = -8;

constexpr int LineStyleNone = 0;
constexpr int LineStyleSingle = 1;
constexpr int LineWidth050pt = 4; // line widths are in eighths of a point
constexpr int ColorAutomatic = -16777216;

constexpr int AutoFitFixed = 0;
constexpr int AutoFitContent = 1;
constexpr int AutoFitWindow = 2;

constexpr int AdjustNone = 0; // ruler style of SetWidth
} // namespace wd

// PageSetup properties, grouped by the type of their value. Lengths are in points.
enum class PageSetupBool {
    LineNumberingActive, // LineNumbering.Active
    OddAndEvenPagesHeaderFooter,
    DifferentFirstPageHeaderFooter,
    SuppressEndnotes,
    MirrorMargins,
    TwoPagesOnOne,
    BookFoldPrinting,
    BookFoldRevPrinting,
};
enum class PageSetupInt {
    Orientation, // 0 portrait, 1 landscape
    FirstPageTray,
    OtherPagesTray,
    SectionStart,      // 2 new page
    VerticalAlignment, // 0 top
    BookFoldPrintingSheets,
    GutterPos, // 0 left
};
enum class PageSetupLength {
    TopMargin,
    BottomMargin,
    LeftMargin,
    RightMargin,
    Gutter,
    HeaderDistance,
    FooterDistance,
    PageWidth,
    PageHeight,
};

// Word's name of a PageSetup property ("LineNumbering.Active", "TopMargin", ...).
QString NomeProprieta(PageSetupBool p);
QString NomeProprieta(PageSetupInt p);
QString NomeProprieta(PageSetupLength p);

// A paragraph style made by IWordDocument::StylesAdd. Sizes and measures in points.
class IWordStyle {
public:
    virtual ~IWordStyle() = default;
    virtual QString Name() const = 0;
    virtual void SetFontName(const QString& name) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontItalic(bool italic) = 0;
    virtual void SetAlignment(int wdAlign) = 0;                 // ParagraphFormat.Alignment
    virtual void SetLeftIndent(double points) = 0;              // ParagraphFormat.LeftIndent
    virtual void SetFirstLineIndent(double points) = 0;         // ParagraphFormat.FirstLineIndent
    virtual void SetSpaceBefore(double points) = 0;             // ParagraphFormat.SpaceBefore
    virtual void SetSpaceAfter(double points) = 0;              // ParagraphFormat.SpaceAfter
    virtual void SetNextParagraphStyle(int wdBuiltInStyle) = 0; // wd::StyleNormal
};

// A paragraph returned by IWordDocument::ParagraphsAdd (Word: the new paragraph's Range).
class IWordParagraph {
public:
    virtual ~IWordParagraph() = default;
    virtual int Start() const = 0;
    virtual int End() const = 0; // after the paragraph mark
    // Range.InsertBefore: the text goes at the start of the paragraph. A tab stays a tab; a
    // carriage return, line feed or vertical tab is a line break inside the paragraph; code 12 is
    // a page break.
    virtual void InsertBefore(const QString& text) = 0;
    // Range.ParagraphFormat.Style. An unknown name throws.
    virtual void SetStyle(const QString& styleName) = 0;
    // Range.InsertBreak: wd::PageBreak, wd::LineBreak or wd::ColumnBreak.
    virtual void InsertBreak(int wdBreakType) = 0;
    // Range.InlineShapes.AddPicture: the image file (PNG, JPEG or SVG) goes at the start of the
    // paragraph as one character, kept in the document, as wide as the image at 96 dots per inch
    // but never wider than maxWidthPoints (the height follows). An image that cannot be read
    // throws and changes nothing.
    virtual void InlineShapesAddPicture(const QString& fileName, double maxWidthPoints) = 0;
};

// A table made by IWordDocument::ConvertToTable. Rows and columns are numbered from 1.
class IWordTable {
public:
    virtual ~IWordTable() = default;
    virtual int Index() const = 0; // 1 for the document's first table, in order of creation
    virtual void SetTopPadding(double points) = 0;
    virtual void SetBottomPadding(double points) = 0;
    virtual void SetLeftPadding(double points) = 0;
    virtual void SetRightPadding(double points) = 0;
    virtual void SetSpacing(double points) = 0;
    virtual void SetRowsAllowBreakAcrossPages(bool allow) = 0;
    virtual void SetAllowAutoFit(bool allow) = 0;
    virtual void AutoFitBehavior(int wdAutoFit) = 0;
    virtual int ColumnsCount() const = 0; // Columns.Count
    virtual int RowsCount() const = 0;    // Rows.Count
    // Columns(i).Select / Rows(i).Select: the application's Selection becomes that column or row.
    // An index out of range throws.
    virtual void ColumnSelect(int column) = 0;
    virtual void RowSelect(int row) = 0;
    // Rows(i).HeadingFormat: a heading row is repeated at the top of every page the table runs
    // onto (the word processor repeats the table's leading heading rows only). An index out of
    // range throws.
    virtual void RowSetHeadingFormat(int row, bool heading) = 0;
    // Columns(i).SetWidth(width, rulerStyle).
    virtual void ColumnSetWidth(int column, double points, int wdRulerStyle) = 0;
    // Borders(i).LineStyle / LineWidth / Color, i one of the wd::Border values.
    virtual void SetBorderLineStyle(int wdBorder, int wdLineStyle) = 0;
    virtual void SetBorderLineWidth(int wdBorder, int wdLineWidth) = 0;
    virtual void SetBorderColor(int wdBorder, int wdColor) = 0;
    virtual void SetBordersShadow(bool shadow) = 0; // Borders.Shadow
};

class IWordDocument {
public:
    virtual ~IWordDocument() = default;

    // Styles.Add(name): a new paragraph style. A name the document already holds throws and
    // changes nothing.
    virtual std::unique_ptr<IWordStyle> StylesAdd(const QString& name) = 0;

    // PageSetup.<property> = value.
    virtual void SetPageSetup(PageSetupBool property, bool value) = 0;
    virtual void SetPageSetup(PageSetupInt property, int value) = 0;
    virtual void SetPageSetup(PageSetupLength property, double points) = 0;

    // BuiltInDocumentProperties(name).Value = value. Names: "Title", "Subject", "Author",
    // "Keywords", "Comments", "Category", "Company", "Manager"; another name throws.
    virtual void SetBuiltInProperty(const QString& name, const QString& value) = 0;
    virtual void SetShowGrammaticalErrors(bool show) = 0;
    virtual void SetShowSpellingErrors(bool show) = 0;

    // Range().End: the character position of the end of the document.
    virtual int RangeEnd() const = 0;
    // Range().Paragraphs.Add: a new empty paragraph after all the others (see positions above).
    virtual std::unique_ptr<IWordParagraph> ParagraphsAdd() = 0;
    // Range(start, end).ConvertToTable(separator): the paragraphs the range touches (the final
    // empty paragraph excepted) become the rows of one table, each split into cells at the
    // separator; rows with fewer cells are filled with empty ones. Cells keep the style of their
    // paragraph. A range that touches no paragraph but the final one gives an empty table (no row,
    // no column) that the document does not show. A range outside the document, or one that
    // touches a table, throws.
    virtual std::unique_ptr<IWordTable> ConvertToTable(int start, int end, const QString& separator) = 0;
    // Range(start, end).Select: the application's Selection becomes that range.
    virtual void RangeSelect(int start, int end) = 0;
    // AttachedTemplate.Saved = value.
    virtual void SetAttachedTemplateSaved(bool saved) = 0;
};

class IWordApp {
public:
    virtual ~IWordApp() = default;
    // Visible = value. Each time it is set to true the .docx writer writes every document changed
    // since it was last written, and opens it.
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual double CentimetersToPoints(double centimetres) = 0;
    // Documents.Add: a new empty document; it belongs to the application.
    virtual IWordDocument& DocumentsAdd() = 0;
    // Selection.ParagraphFormat.Style / Alignment: applies to every paragraph of the selection
    // (the selected column's or row's cells, or the paragraphs a selected range touches).
    // With nothing selected it throws.
    virtual void SetSelectionStyle(const QString& styleName) = 0;
    virtual void SetSelectionAlignment(int wdAlign) = 0;
    // Where the document last shown was saved, for an application that saves what it shows (the
    // .docx writer); empty when nothing was saved.
    virtual QString DocumentoSalvato() const { return {}; }
};

// The application the printer uses: the .docx writer. Throws cErrore(429) ("object cannot be
// created") when no implementation can be made.
std::unique_ptr<IWordApp> CreaWordApp();

namespace test {
// Makes CreaWordApp call the given factory instead (for instance one that returns a recorder, or
// nullptr to make it fail with error 429). An empty function restores the .docx writer.
void SetFabbrica(std::function<std::unique_ptr<IWordApp>()> fabbrica);
} // namespace test

} // namespace platform::word
