// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/word/DocxWriter.h"

#include "platform/core/SafeFile.h"
#include "platform/core/cErrore.h"
#include "platform/word/MisuraTesto.h"
#include "platform/word/ScrittoreXml.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

namespace platform::word {

namespace {

// W is the main document namespace (prefix w), R_DOC the relationships inside parts (prefix r, and
// the base of each relationship type), R_PKG the relationship parts themselves; WP, DRAWING and
// PICTURE serve inline pictures.
const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString R_DOC = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString R_PKG = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString WP = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString DRAWING = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString PICTURE = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");

// Defaults of the built-in template: A4, 2.5 cm margins, 1.25 cm header and footer.
constexpr double LarghezzaA4 = 595.3;
// In points, like every length here; Twips turns 595.3 by 841.9 into a page of 11906 by 16838
// twips and the margin of 70.85 into 1417.
constexpr double AltezzaA4 = 841.9;
constexpr double MargineStandard = 70.85;
constexpr double DistanzaStandard = 35.4;

// When not empty, the folder CartellaDocumenti returns in place of the user's documents folder;
// set by test::SetCartellaDocumenti.
QString& CartellaTest() {
    static QString cartella;
    return cartella;
}

// What Mostra calls with each written path when its options ask to open it; an empty function
// means nothing is opened.
std::function<void(const QString&)>& Apertura() {
    static std::function<void(const QString&)> apertura;
    return apertura;
}

// Points to twentieths of a point, rounded: 12.5 pt gives "250", 5.4 pt gives "108".
QString Twips(double points) {
    return QString::number(qRound64(points * 20));
}

// A character XML 1.0 can carry.
bool XmlValido(char32_t c) {
    // Tab, line feed and carriage return are the only control characters allowed; the surrogate
    // block and U+FFFE, U+FFFF fall outside every range.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Any value not listed comes out as "left"; 4 is written as "distribute".
QString Allineamento(int wdAlign) {
    switch (wdAlign) {
    case wd::AlignParagraphCenter:
        return QStringLiteral("center");
    case wd::AlignParagraphRight:
        return QStringLiteral("right");
    case wd::AlignParagraphJustify:
        return QStringLiteral("both");
    case 4:
        return QStringLiteral("distribute");
    default:
        return QStringLiteral("left");
    }
}

// The line style is the index into this table, clamped: a negative style writes "nil", one above 7
// writes "double".
QString StileLinea(int wdLineStyle) {
    static const char* const nomi[] = {"nil",    "single",  "dotted",     "dashSmallGap",
                                       "dashed", "dotDash", "dotDotDash", "double"};
    return QString::fromLatin1(nomi[std::clamp(wdLineStyle, 0, 7)]);
}

// The automatic colour is written as "auto" rather than as hex digits.
QString Colore(int wdColor) {
    if (wdColor == wd::ColorAutomatic)
        return QStringLiteral("auto");
    // Word's colours are blue-green-red; the package wants red, green, blue.
    const int r = wdColor & 0xFF, g = (wdColor >> 8) & 0xFF, b = (wdColor >> 16) & 0xFF;
    // 0x0080FF gives red FF, green 80, blue 00, so "FF8000"; bits above the blue byte are ignored.
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// An empty element whose only attribute is w:val.
void Val(ScrittoreXml& x, const QString& elemento, const QString& valore) {
    x.writeEmptyElement(elemento);
    x.writeAttribute(QStringLiteral("w:val"), valore);
}

// An on/off property: the element alone means on, so w:val="0" is written only to switch it off.
void Vero(ScrittoreXml& x, const QString& elemento, bool valore) {
    x.writeEmptyElement(elemento);
    if (!valore)
        x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("0"));
}

// The text of a paragraph as one run: tabs, line, page and column breaks become their elements;
// everything else XML cannot hold is dropped.
// immagine: how many images the document holds, and how to draw image k where its mark stands.
void ScriviTesto(ScrittoreXml& x, QStringView testo, int immagini = 0,
                 const std::function<void(int)>& immagine = {}) {
    // An empty text writes no run at all, not even an empty w:r.
    if (testo.isEmpty())
        return;
    x.writeStartElement(u"w:r");
    // The text between two breaks goes out as it stands: the XML writer drops the same characters.
    qsizetype inizio = 0;
    bool qualcosa = false; // the piece holds a character XML can carry
    // Writes the piece from inizio up to fine as one w:t with its blanks kept, but only if it
    // holds a character XML can carry; it never moves inizio, which each caller sets past the
    // character it handled.
    auto svuota = [&](qsizetype fine) {
        if (qualcosa) {
            x.writeStartElement(u"w:t");
            x.writeAttribute(u"xml:space", u"preserve");
            x.writeCharacters(testo.sliced(inizio, fine - inizio));
            x.writeEndElement();
        }
        qualcosa = false;
    };
    // Flushes the text before the break; an empty type writes a plain line break.
    auto interruzione = [&](qsizetype i, QStringView tipo) {
        svuota(i);
        x.writeEmptyElement(u"w:br");
        if (!tipo.isEmpty())
            x.writeAttribute(u"w:type", tipo);
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        // The mark of an image of the document, drawn inside the run where it stands; a character of
        // that range that marks no image of this document is text like any other.
        if (immagine && c.unicode() >= kPrimaImmagine && c.unicode() - kPrimaImmagine < immagini) {
            // With two images, kPrimaImmagine and kPrimaImmagine + 1 become drawings and
            // kPrimaImmagine + 2 stays text; without a drawing function no character is a mark.
            svuota(i);
            immagine(c.unicode() - kPrimaImmagine);
            inizio = i + 1;
            continue;
        }
        switch (c.unicode()) {
        case 9:
            svuota(i);
            x.writeEmptyElement(u"w:tab");
            inizio = i + 1;
            continue;
        // Carriage return and line feed together make one break, not two: "a\r\nb" writes a, one
        // w:br, then b.
        case 13:
            interruzione(i, {});
            if (i + 1 < testo.size() && testo[i + 1] == u'\n')
                ++i;
            inizio = i + 1;
            continue;
        // A lone line feed and a vertical tab each break the line.
        case 10:
        case 11:
            interruzione(i, {});
            inizio = i + 1;
            continue;
        case 12:
            interruzione(i, u"page");
            inizio = i + 1;
            continue;
        case 14:
            interruzione(i, u"column");
            inizio = i + 1;
            continue;
        default:
            break;
        }
        // The check runs only until the piece holds one carryable character: a lone surrogate does
        // not count, a high surrogate followed by a low one does.
        if (!qualcosa)
            qualcosa = (!c.isSurrogate() && XmlValido(c.unicode())) ||
                       (c.isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate());
    }
    // The last piece, after the final break or mark.
    svuota(testo.size());
    x.writeEndElement();
}

// Writes the XML of each package part from one document model; it keeps a reference to the model,
// which must outlive it.
class Scrittore {
public:
    explicit Scrittore(const ModelloDocumento& doc) : m_doc(doc) {}

    // A Default entry covers every part with an extension, an Override names one part; an image
    // type is declared only when an image of that kind exists.
    void ContentTypes(ScrittoreXml& x) const {
        x.writeStartElement(QStringLiteral("Types"));
        x.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        auto def = [&](const char* ext, const char* tipo) {
            x.writeEmptyElement(QStringLiteral("Default"));
            x.writeAttribute(QStringLiteral("Extension"), QString::fromLatin1(ext));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tipo));
        };
        auto over = [&](const char* parte, const char* tipo) {
            x.writeEmptyElement(QStringLiteral("Override"));
            x.writeAttribute(QStringLiteral("PartName"), QString::fromLatin1(parte));
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(tipo));
        };
        def("rels", "application/vnd.openxmlformats-package.relationships+xml");
        def("xml", "application/xml");
        bool png = false, jpeg = false;
        for (const ImmagineWord& im : m_doc.Immagini())
            (im.estensione == u"png" ? png : jpeg) = true;
        if (png)
            def("png", "image/png");
        if (jpeg)
            def("jpeg", "image/jpeg");
        over("/word/document.xml",
             "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
        over("/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
        over("/word/settings.xml",
             "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml");
        over("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
        over("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
        x.writeEndElement();
    }

    // Ids are numbered from rId1 in list order, so a relation's id depends on its place:
    // IdRelazioneImmagine relies on the document's list starting with styles and settings.
    static void Relazioni(ScrittoreXml& x, const QList<std::pair<QString, QString>>& relazioni) {
        x.writeStartElement(QStringLiteral("Relationships"));
        x.writeDefaultNamespace(R_PKG);
        int n = 0;
        for (const auto& [tipo, destinazione] : relazioni) {
            x.writeEmptyElement(QStringLiteral("Relationship"));
            x.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(++n));
            x.writeAttribute(QStringLiteral("Type"), tipo);
            x.writeAttribute(QStringLiteral("Target"), destinazione);
        }
        x.writeEndElement();
    }

    // Each descriptive property is written only when it has a value.
    void Core(ScrittoreXml& x) const {
        const auto& p = m_doc.Proprieta();
        x.writeStartElement(QStringLiteral("cp:coreProperties"));
        x.writeNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties"),
            QStringLiteral("cp"));
        x.writeNamespace(QStringLiteral("http://purl.org/dc/elements/1.1/"), QStringLiteral("dc"));
        x.writeNamespace(QStringLiteral("http://purl.org/dc/terms/"), QStringLiteral("dcterms"));
        x.writeNamespace(QStringLiteral("http://purl.org/dc/dcmitype/"), QStringLiteral("dcmitype"));
        x.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
        auto voce = [&](const char* elemento, const char* proprieta) {
            const QString valore = p.value(QString::fromLatin1(proprieta));
            if (!valore.isEmpty())
                x.writeTextElement(QString::fromLatin1(elemento), valore);
        };
        voce("dc:title", "Title");
        voce("dc:subject", "Subject");
        voce("dc:creator", "Author");
        voce("cp:keywords", "Keywords");
        voce("dc:description", "Comments");
        voce("cp:category", "Category");
        // Created and modified both carry the document's creation time, in UTC with a trailing Z.
        const QString quando = m_doc.Creazione().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
        for (const char* e : {"dcterms:created", "dcterms:modified"}) {
            x.writeStartElement(QString::fromLatin1(e));
            x.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("dcterms:W3CDTF"));
            x.writeCharacters(quando);
            x.writeEndElement();
        }
        x.writeEndElement();
    }

    void App(ScrittoreXml& x) const {
        const auto& p = m_doc.Proprieta();
        x.writeStartElement(QStringLiteral("Properties"));
        x.writeDefaultNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"));
        x.writeNamespace(
            QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"),
            QStringLiteral("vt"));
        x.writeTextElement(QStringLiteral("Template"), QStringLiteral("Normal.dotm"));
        if (!p.value(QStringLiteral("Manager")).isEmpty())
            x.writeTextElement(QStringLiteral("Manager"), p.value(QStringLiteral("Manager")));
        if (!p.value(QStringLiteral("Company")).isEmpty())
            x.writeTextElement(QStringLiteral("Company"), p.value(QStringLiteral("Company")));
        // The count of body blocks, each table counting as one.
        x.writeTextElement(QStringLiteral("Paragraphs"), QString::number(m_doc.Corpo().size()));
        x.writeTextElement(QStringLiteral("Application"), QStringLiteral("Tessaro"));
        x.writeEndElement();
    }

    // The elements follow the order the settings schema sets, so a new one goes in its place
    // rather than at the end.
    void Impostazioni(ScrittoreXml& x) const {
        const auto& b = m_doc.Pagina().booleani;
        const auto& n = m_doc.Pagina().interi;
        x.writeStartElement(QStringLiteral("w:settings"));
        x.writeNamespace(W, QStringLiteral("w"));
        if (b.value(PageSetupBool::MirrorMargins))
            Vero(x, QStringLiteral("w:mirrorMargins"), true);
        // A gutter position of 1 puts the gutter at the top; 2 is written in the section as a
        // right-hand gutter.
        if (n.value(PageSetupInt::GutterPos) == 1)
            Vero(x, QStringLiteral("w:gutterAtTop"), true);
        if (!m_doc.MostraErroriOrtografia())
            Vero(x, QStringLiteral("w:hideSpellingErrors"), true);
        if (!m_doc.MostraErroriGrammatica())
            Vero(x, QStringLiteral("w:hideGrammaticalErrors"), true);
        // Default tab stops every 708 twips, 35.4 points.
        Val(x, QStringLiteral("w:defaultTabStop"), QStringLiteral("708"));
        if (b.value(PageSetupBool::OddAndEvenPagesHeaderFooter))
            Vero(x, QStringLiteral("w:evenAndOddHeaders"), true);
        if (b.value(PageSetupBool::BookFoldRevPrinting))
            Vero(x, QStringLiteral("w:bookFoldRevPrinting"), true);
        if (b.value(PageSetupBool::BookFoldPrinting))
            Vero(x, QStringLiteral("w:bookFoldPrinting"), true);
        // The sheet count is written only with book-fold printing on.
        if (n.contains(PageSetupInt::BookFoldPrintingSheets) && b.value(PageSetupBool::BookFoldPrinting))
            Val(x, QStringLiteral("w:bookFoldPrintingSheets"),
                QString::number(n.value(PageSetupInt::BookFoldPrintingSheets)));
        Val(x, QStringLiteral("w:characterSpacingControl"), QStringLiteral("doNotCompress"));
        if (b.value(PageSetupBool::TwoPagesOnOne))
            Vero(x, QStringLiteral("w:printTwoOnOne"), true);
        x.writeStartElement(QStringLiteral("w:compat"));
        x.writeEmptyElement(QStringLiteral("w:compatSetting"));
        x.writeAttribute(QStringLiteral("w:name"), QStringLiteral("compatibilityMode"));
        x.writeAttribute(QStringLiteral("w:uri"), QStringLiteral("http://schemas.microsoft.com/office/word"));
        x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("15"));
        x.writeEndElement();
        x.writeEndElement();
    }

    // The defaults every style falls back on: Times New Roman at 12 pt (24 half-points), Italian,
    // no space after and single line spacing (240 with the auto rule).
    void Stili(ScrittoreXml& x) const {
        x.writeStartElement(QStringLiteral("w:styles"));
        x.writeNamespace(W, QStringLiteral("w"));
        x.writeStartElement(QStringLiteral("w:docDefaults"));
        x.writeStartElement(QStringLiteral("w:rPrDefault"));
        x.writeStartElement(QStringLiteral("w:rPr"));
        Caratteri(x, QStringLiteral("Times New Roman"));
        Val(x, QStringLiteral("w:sz"), QStringLiteral("24"));
        Val(x, QStringLiteral("w:szCs"), QStringLiteral("24"));
        x.writeEmptyElement(QStringLiteral("w:lang"));
        x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("it-IT"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("w:pPrDefault"));
        x.writeStartElement(QStringLiteral("w:pPr"));
        x.writeEmptyElement(QStringLiteral("w:spacing"));
        x.writeAttribute(QStringLiteral("w:after"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("w:line"), QStringLiteral("240"));
        x.writeAttribute(QStringLiteral("w:lineRule"), QStringLiteral("auto"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();

        // InizioStile leaves each w:style open; the writeEndElement after its children closes it.
        InizioStile(x, QStringLiteral("paragraph"), QStringLiteral("Normal"), QStringLiteral("Normal"), true);
        x.writeEmptyElement(QStringLiteral("w:qFormat"));
        x.writeEndElement();

        InizioStile(x, QStringLiteral("character"), QStringLiteral("DefaultParagraphFont"),
                    QStringLiteral("Default Paragraph Font"), true);
        Val(x, QStringLiteral("w:uiPriority"), QStringLiteral("1"));
        x.writeEmptyElement(QStringLiteral("w:semiHidden"));
        x.writeEmptyElement(QStringLiteral("w:unhideWhenUsed"));
        x.writeEndElement();

        InizioStile(x, QStringLiteral("table"), QStringLiteral("TableNormal"), QStringLiteral("Normal Table"),
                    true);
        x.writeEmptyElement(QStringLiteral("w:semiHidden"));
        x.writeEmptyElement(QStringLiteral("w:unhideWhenUsed"));
        x.writeStartElement(QStringLiteral("w:tblPr"));
        // Table indent 0, cell margins 0 above and below and 5.4 pt (108 twips) left and right.
        Misura(x, QStringLiteral("w:tblInd"), 0);
        x.writeStartElement(QStringLiteral("w:tblCellMar"));
        Misura(x, QStringLiteral("w:top"), 0);
        Misura(x, QStringLiteral("w:left"), 5.4);
        Misura(x, QStringLiteral("w:bottom"), 0);
        Misura(x, QStringLiteral("w:right"), 5.4);
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();

        // A converted table has single half-point borders all round and inside, as in Word.
        InizioStile(x, QStringLiteral("table"), QStringLiteral("TableGrid"), QStringLiteral("Table Grid"),
                    false);
        Val(x, QStringLiteral("w:basedOn"), QStringLiteral("TableNormal"));
        x.writeStartElement(QStringLiteral("w:tblPr"));
        x.writeStartElement(QStringLiteral("w:tblBorders"));
        for (const char* lato : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
            Bordo(x, QString::fromLatin1(lato), wd::LineStyleSingle, wd::LineWidth050pt, wd::ColorAutomatic,
                  false);
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();

        // The document's own styles come after the built-in ones they are based on.
        for (const StileWord& s : m_doc.Stili())
            Stile(x, s);
        x.writeEndElement();
    }

    void Documento(ScrittoreXml& x) const {
        x.writeStartElement(QStringLiteral("w:document"));
        x.writeNamespace(W, QStringLiteral("w"));
        x.writeNamespace(R_DOC, QStringLiteral("r"));
        // The wp prefix is declared only when there are images; the a and pic prefixes are
        // declared inside each drawing.
        if (!m_doc.Immagini().isEmpty())
            x.writeNamespace(WP, QStringLiteral("wp"));
        x.writeStartElement(QStringLiteral("w:body"));
        // Each block is a paragraph or a table; a block with no paragraph is read as a table.
        for (const BloccoWord& b : m_doc.Corpo()) {
            if (b.paragrafo)
                Paragrafo(x, *b.paragrafo);
            else
                Tabella(x, *b.tabella);
        }
        // The section properties go after the last block, as the body's final child.
        Sezione(x);
        x.writeEndElement();
        x.writeEndElement();
    }

private:
    // Lengths in points are turned to twips; the "dxa" type marks twentieths of a point.
    static void Misura(ScrittoreXml& x, const QString& elemento, double points) {
        Misura(x, elemento, Twips(points));
    }
    static void Misura(ScrittoreXml& x, const QString& elemento, const QString& twips) {
        x.writeEmptyElement(elemento);
        x.writeAttribute(QStringLiteral("w:w"), twips);
        x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
    }

    // One face for ASCII, high ANSI, East Asian and complex script text alike.
    static void Caratteri(ScrittoreXml& x, const QString& font) {
        x.writeEmptyElement(QStringLiteral("w:rFonts"));
        for (const char* a : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
            x.writeAttribute(QString::fromLatin1(a), font);
    }

    // Type and id go in attributes, the display name in a w:name child; the caller writes the rest
    // and closes the element.
    static void InizioStile(ScrittoreXml& x, const QString& tipo, const QString& id, const QString& nome,
                            bool predefinito) {
        x.writeStartElement(QStringLiteral("w:style"));
        x.writeAttribute(QStringLiteral("w:type"), tipo);
        if (predefinito)
            x.writeAttribute(QStringLiteral("w:default"), QStringLiteral("1"));
        x.writeAttribute(QStringLiteral("w:styleId"), id);
        Val(x, QStringLiteral("w:name"), nome);
    }

    // A style of none writes only w:val, with no size, space or colour; spessore is written as it
    // stands.
    static void Bordo(ScrittoreXml& x, const QString& lato, int stile, int spessore, int colore, bool ombra) {
        x.writeEmptyElement(lato);
        x.writeAttribute(QStringLiteral("w:val"), StileLinea(stile));
        if (stile == wd::LineStyleNone)
            return;
        x.writeAttribute(QStringLiteral("w:sz"), QString::number(spessore));
        x.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("w:color"), Colore(colore));
        if (ombra)
            x.writeAttribute(QStringLiteral("w:shadow"), QStringLiteral("1"));
    }

    // Each caller style is a custom paragraph style based on Normal; only the properties set in
    // the model are written.
    void Stile(ScrittoreXml& x, const StileWord& s) const {
        x.writeStartElement(QStringLiteral("w:style"));
        x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
        x.writeAttribute(QStringLiteral("w:customStyle"), QStringLiteral("1"));
        x.writeAttribute(QStringLiteral("w:styleId"), s.id);
        Val(x, QStringLiteral("w:name"), s.nome);
        Val(x, QStringLiteral("w:basedOn"), QStringLiteral("Normal"));
        // The only next style a caller can name is the normal one; a new style goes on with itself.
        Val(x, QStringLiteral("w:next"), s.stileSuccessivo ? QStringLiteral("Normal") : s.id);
        x.writeEmptyElement(QStringLiteral("w:qFormat"));

        x.writeStartElement(QStringLiteral("w:pPr"));
        // One w:spacing element carries before and after, each only if set.
        if (s.spazioPrima || s.spazioDopo) {
            x.writeEmptyElement(QStringLiteral("w:spacing"));
            if (s.spazioPrima)
                x.writeAttribute(QStringLiteral("w:before"), Twips(*s.spazioPrima));
            if (s.spazioDopo)
                x.writeAttribute(QStringLiteral("w:after"), Twips(*s.spazioDopo));
        }
        if (s.rientroSinistro || s.rientroPrimaRiga) {
            x.writeEmptyElement(QStringLiteral("w:ind"));
            if (s.rientroSinistro)
                x.writeAttribute(QStringLiteral("w:left"), Twips(*s.rientroSinistro));
            if (s.rientroPrimaRiga) {
                // A negative first-line indent is a hanging one: -18 pt becomes w:hanging="360".
                if (*s.rientroPrimaRiga < 0)
                    x.writeAttribute(QStringLiteral("w:hanging"), Twips(-*s.rientroPrimaRiga));
                else
                    x.writeAttribute(QStringLiteral("w:firstLine"), Twips(*s.rientroPrimaRiga));
            }
        }
        if (s.allineamento)
            Val(x, QStringLiteral("w:jc"), Allineamento(*s.allineamento));
        x.writeEndElement();

        x.writeStartElement(QStringLiteral("w:rPr"));
        if (s.font)
            Caratteri(x, *s.font);
        if (s.grassetto) {
            Vero(x, QStringLiteral("w:b"), *s.grassetto);
            Vero(x, QStringLiteral("w:bCs"), *s.grassetto);
        }
        if (s.corsivo) {
            Vero(x, QStringLiteral("w:i"), *s.corsivo);
            Vero(x, QStringLiteral("w:iCs"), *s.corsivo);
        }
        if (s.dimensione) {
            // Font sizes are in half-points: 10.5 pt gives "21".
            const QString mezzi = QString::number(qRound(*s.dimensione * 2));
            Val(x, QStringLiteral("w:sz"), mezzi);
            Val(x, QStringLiteral("w:szCs"), mezzi);
        }
        x.writeEndElement();
        x.writeEndElement();
    }

    // An empty or unknown style name gives "", so the paragraph gets no pStyle.
    QString IdStile(const QString& nome) const {
        const StileWord* s = nome.isEmpty() ? nullptr : m_doc.Stile(nome);
        return s ? s->id : QString();
    }

    void Paragrafo(ScrittoreXml& x, const ParagrafoWord& p) const {
        x.writeStartElement(QStringLiteral("w:p"));
        const QString id = IdStile(p.stile);
        // The paragraph properties are written only when there is a style or an alignment to put
        // in them.
        if (!id.isEmpty() || p.allineamento) {
            x.writeStartElement(QStringLiteral("w:pPr"));
            if (!id.isEmpty())
                Val(x, QStringLiteral("w:pStyle"), id);
            if (p.allineamento)
                Val(x, QStringLiteral("w:jc"), Allineamento(*p.allineamento));
            x.writeEndElement();
        }
        // The number of images is passed so that a mark beyond the last image stays text.
        ScriviTesto(x, p.testo, int(m_doc.Immagini().size()), [&](int k) { Disegno(x, k); });
        x.writeEndElement();
    }

    // An inline picture: the document's image k, its part named by relation k of the images.
    void Disegno(ScrittoreXml& x, int k) const {
        // An index outside the images draws nothing, leaving the run without a picture.
        if (k < 0 || k >= m_doc.Immagini().size())
            return;
        const ImmagineWord& im = m_doc.Immagini()[k];
        // Sizes in EMU, 12700 per point: an image 100 pt wide gives cx 1270000.
        const QString cx = QString::number(qint64(std::llround(im.larghezza * 12700)));
        const QString cy = QString::number(qint64(std::llround(im.altezza * 12700)));
        // The same id, k + 1, serves docPr and cNvPr, so each image has one number unique in the
        // document.
        const QString id = QString::number(k + 1);
        const QString nome = QStringLiteral("Immagine %1").arg(k + 1);
        x.writeStartElement(QStringLiteral("w:drawing"));
        x.writeStartElement(QStringLiteral("wp:inline"));
        for (const char* d : {"distT", "distB", "distL", "distR"})
            x.writeAttribute(QString::fromLatin1(d), QStringLiteral("0"));
        x.writeEmptyElement(QStringLiteral("wp:extent"));
        x.writeAttribute(QStringLiteral("cx"), cx);
        x.writeAttribute(QStringLiteral("cy"), cy);
        x.writeEmptyElement(QStringLiteral("wp:docPr"));
        x.writeAttribute(QStringLiteral("id"), id);
        x.writeAttribute(QStringLiteral("name"), nome);
        x.writeStartElement(QStringLiteral("a:graphic"));
        x.writeNamespace(DRAWING, QStringLiteral("a"));
        x.writeStartElement(QStringLiteral("a:graphicData"));
        x.writeAttribute(QStringLiteral("uri"), PICTURE);
        x.writeStartElement(QStringLiteral("pic:pic"));
        x.writeNamespace(PICTURE, QStringLiteral("pic"));
        x.writeStartElement(QStringLiteral("pic:nvPicPr"));
        x.writeEmptyElement(QStringLiteral("pic:cNvPr"));
        x.writeAttribute(QStringLiteral("id"), id);
        x.writeAttribute(QStringLiteral("name"), NomeImmagine(k));
        x.writeEmptyElement(QStringLiteral("pic:cNvPicPr"));
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("pic:blipFill"));
        x.writeEmptyElement(QStringLiteral("a:blip"));
        x.writeAttribute(QStringLiteral("r:embed"), IdRelazioneImmagine(k));
        x.writeStartElement(QStringLiteral("a:stretch"));
        x.writeEmptyElement(QStringLiteral("a:fillRect"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("pic:spPr"));
        x.writeStartElement(QStringLiteral("a:xfrm"));
        x.writeEmptyElement(QStringLiteral("a:off"));
        x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        x.writeEmptyElement(QStringLiteral("a:ext"));
        x.writeAttribute(QStringLiteral("cx"), cx);
        x.writeAttribute(QStringLiteral("cy"), cy);
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("a:prstGeom"));
        x.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        x.writeEmptyElement(QStringLiteral("a:avLst"));
        x.writeEndElement();
        x.writeEndElement(); // spPr
        x.writeEndElement(); // pic
        x.writeEndElement(); // graphicData
        x.writeEndElement(); // graphic
        x.writeEndElement(); // inline
        x.writeEndElement(); // drawing
    }

public:
    // The part of the document's image k and the relation that names it: after the document's
    // two fixed relations (styles, settings).
    QString NomeImmagine(int k) const {
        // Images are numbered from 1: image 0 with extension png is "image1.png".
        return QStringLiteral("image%1.%2").arg(k + 1).arg(m_doc.Immagini()[k].estensione);
    }
    // After rId1 and rId2 of styles and settings: image 0 is rId3.
    static QString IdRelazioneImmagine(int k) { return QStringLiteral("rId%1").arg(k + 3); }

private:
    // The widest image whose mark the text holds, 0 with none; used as the narrowest a cell can
    // be.
    double LarghezzaImmagini(QStringView testo) const {
        double larghezza = 0;
        if (m_doc.Immagini().isEmpty())
            return larghezza;
        for (const QChar c : testo) {
            const int k = c.unicode() - kPrimaImmagine;
            if (k >= 0 && k < m_doc.Immagini().size())
                larghezza = std::max(larghezza, m_doc.Immagini()[k].larghezza);
        }
        return larghezza;
    }

    // Page width less both margins and the gutter, never below 72 pt; A4 with the standard margins
    // leaves 595.3 - 70.85 - 70.85 = 453.6 pt.
    double LarghezzaTesto() const {
        const auto& l = m_doc.Pagina().lunghezze;
        const double larghezza = l.value(PageSetupLength::PageWidth, LarghezzaA4) -
                                 l.value(PageSetupLength::LeftMargin, MargineStandard) -
                                 l.value(PageSetupLength::RightMargin, MargineStandard) -
                                 l.value(PageSetupLength::Gutter, 0);
        return std::max(larghezza, 72.0);
    }

    // Column widths in points: those set, and for the others what a word processor gives when it
    // fits a table to its contents, so that a reader that keeps the stored widths shows the same.
    // Each column has a minimum (its longest word) and a preferred width (its longest paragraph on
    // one line), measured with the metrics of the cell's face and size. Every column gets its
    // minimum; the rest of the page goes in proportion to what each still wants (preferred minus
    // minimum), never past the preferred width. When even the minimums do not fit, each column
    // gets a share of the page in proportion to its minimum.
    QList<double> Larghezze(const TabellaWord& t) const {
        QList<double> out(t.colonne, 0.0);
        QList<double> minimo(t.colonne, 0.0), preferita(t.colonne, 0.0);
        // The cell's margins, and a point and a half for its borders and the rounding of widths.
        const double margini = t.margineSinistro.value_or(5.4) + t.margineDestro.value_or(5.4) + 1.5;
        double fisse = 0, sommaMin = 0, sommaPref = 0;
        for (int c = 0; c < t.colonne; ++c) {
            // A column with a stored width keeps it and takes no part in sharing the rest.
            if (t.larghezze.value(c)) {
                out[c] = *t.larghezze[c];
                fisse += out[c];
                continue;
            }
            // The cells of a column nearly always share a style: its face and indent are looked up
            // once per change.
            std::optional<MisuraTesto> misura;
            QString stile;
            double rientro = 0;
            for (const auto& riga : t.righe) {
                const ParagrafoWord& p = riga[c];
                // The measure and indent are rebuilt only when the style changes from the cell
                // above.
                if (!misura || p.stile != stile) {
                    stile = p.stile;
                    misura = Misura(stile);
                    const StileWord* s = stile.isEmpty() ? nullptr : m_doc.Stile(stile);
                    // A negative left indent is taken as 0.
                    rientro = s ? std::max(0.0, s->rientroSinistro.value_or(0)) : 0.0;
                }
                const MisuraTesto::Estremi e = misura->Misure(p.testo);
                // A picture is a word as wide as itself.
                const double figura = LarghezzaImmagini(p.testo);
                // Both widths grow by the style's indent, and a picture sets a floor for each.
                minimo[c] = std::max({minimo[c], e.parola + rientro, figura + rientro});
                preferita[c] = std::max({preferita[c], e.riga + rientro, figura + rientro});
            }
            minimo[c] += margini;
            // The preferred width never falls below the minimum.
            preferita[c] = std::max(preferita[c] + margini, minimo[c]);
            sommaMin += minimo[c];
            sommaPref += preferita[c];
        }
        // The room left after the fixed columns, 0 when they already fill the text width.
        const double libera = std::max(LarghezzaTesto() - fisse, 0.0);
        for (int c = 0; c < t.colonne; ++c) {
            if (t.larghezze.value(c))
                continue;
            // With 400 pt free, minimums 50 and 100 and preferred widths 150 and 300: the
            // preferred sum 450 does not fit but the minimums (150) do, so each gets its minimum
            // plus 250/300 of what it still wants, 133.3 and 266.7; with 120 pt free they get 40
            // and 80.
            if (sommaPref <= libera)
                out[c] = preferita[c];
            else if (sommaMin >= libera)
                out[c] = libera * minimo[c] / sommaMin;
            else
                out[c] =
                    minimo[c] + (preferita[c] - minimo[c]) * (libera - sommaMin) / (sommaPref - sommaMin);
        }
        return out;
    }

    // The face and size a paragraph of the given style is written in.
    MisuraTesto Misura(const QString& nomeStile) const {
        // Without a style, or without face or size in it, Times New Roman at 12 pt, the same as
        // the document defaults in Stili.
        const StileWord* s = nomeStile.isEmpty() ? nullptr : m_doc.Stile(nomeStile);
        const QString font = s && s->font ? *s->font : QStringLiteral("Times New Roman");
        return MisuraTesto(font, s && s->dimensione ? *s->dimensione : 12.0,
                           s && s->grassetto.value_or(false), s && s->corsivo.value_or(false));
    }

    void Tabella(ScrittoreXml& x, const TabellaWord& t) const {
        // Widths are computed for every table, whatever its layout, and go to the grid and to
        // every cell.
        const QList<double> larghezze = Larghezze(t);
        // Fixed layout when fitting is set off or the fixed behaviour is asked for; otherwise
        // autofit.
        const bool fissa = t.adattamentoConsentito == false || t.adattamento == wd::AutoFitFixed;
        const bool ombra = t.ombra.value_or(false);
        x.writeStartElement(QStringLiteral("w:tbl"));
        x.writeStartElement(QStringLiteral("w:tblPr"));
        // Every table is based on TableGrid, so it has its borders unless tblBorders below
        // overrides them.
        Val(x, QStringLiteral("w:tblStyle"), QStringLiteral("TableGrid"));
        x.writeEmptyElement(QStringLiteral("w:tblW"));
        // Fit to window: 5000 fiftieths of a percent, the full text width; otherwise the width is
        // left automatic.
        if (t.adattamento == wd::AutoFitWindow) {
            x.writeAttribute(QStringLiteral("w:w"), QStringLiteral("5000"));
            x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("pct"));
        } else {
            x.writeAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
            x.writeAttribute(QStringLiteral("w:type"), QStringLiteral("auto"));
        }
        // Word's spacing is the gap between cells; the package holds half of it, on each side.
        if (t.spaziatura.value_or(0) > 0)
            Misura(x, QStringLiteral("w:tblCellSpacing"), *t.spaziatura / 2);
        // Once any border or the shadow is set, all six sides are written, each side not set
        // taking a single half-point automatic line.
        if (!t.bordi.isEmpty() || ombra) {
            x.writeStartElement(QStringLiteral("w:tblBorders"));
            static const std::pair<const char*, int> lati[] = {{"w:top", wd::BorderTop},
                                                               {"w:left", wd::BorderLeft},
                                                               {"w:bottom", wd::BorderBottom},
                                                               {"w:right", wd::BorderRight},
                                                               {"w:insideH", wd::BorderHorizontal},
                                                               {"w:insideV", wd::BorderVertical}};
            for (const auto& [lato, numero] : lati) {
                const BordoWord b = t.bordi.value(numero);
                Bordo(x, QString::fromLatin1(lato), b.stileLinea.value_or(wd::LineStyleSingle),
                      b.spessore.value_or(wd::LineWidth050pt), b.colore.value_or(wd::ColorAutomatic), ombra);
            }
            x.writeEndElement();
        }
        x.writeEmptyElement(QStringLiteral("w:tblLayout"));
        x.writeAttribute(QStringLiteral("w:type"),
                         fissa ? QStringLiteral("fixed") : QStringLiteral("autofit"));
        // Cell margins are written as a group when any is set; those not set take 0 above and
        // below and 5.4 pt at the sides.
        if (t.margineSopra || t.margineSotto || t.margineSinistro || t.margineDestro) {
            x.writeStartElement(QStringLiteral("w:tblCellMar"));
            Misura(x, QStringLiteral("w:top"), t.margineSopra.value_or(0));
            Misura(x, QStringLiteral("w:left"), t.margineSinistro.value_or(5.4));
            Misura(x, QStringLiteral("w:bottom"), t.margineSotto.value_or(0));
            Misura(x, QStringLiteral("w:right"), t.margineDestro.value_or(5.4));
            x.writeEndElement();
        }
        x.writeEmptyElement(QStringLiteral("w:tblLook"));
        // No conditional formatting of the table style is switched on.
        x.writeAttribute(QStringLiteral("w:val"), QStringLiteral("0000"));
        x.writeEndElement(); // tblPr

        x.writeStartElement(QStringLiteral("w:tblGrid"));
        for (double l : larghezze) {
            x.writeEmptyElement(QStringLiteral("w:gridCol"));
            x.writeAttribute(QStringLiteral("w:w"), Twips(l));
        }
        x.writeEndElement();

        // Diagonal borders are written on every cell when either diagonal has a style other than
        // none; an unset style is read as 0.
        const BordoWord giu = t.bordi.value(wd::BorderDiagonalDown);
        const BordoWord su = t.bordi.value(wd::BorderDiagonalUp);
        const bool diagonali =
            giu.stileLinea.value_or(0) != wd::LineStyleNone || su.stileLinea.value_or(0) != wd::LineStyleNone;
        QStringList twips; // each column's width, as every one of its cells gives it
        for (double l : larghezze)
            twips.append(Twips(l));
        for (qsizetype r = 0; r < t.righe.size(); ++r) {
            const auto& riga = t.righe[r];
            x.writeStartElement(QStringLiteral("w:tr"));
            // Header rows are numbered from 1, so row index r is looked up as r + 1.
            const bool intestazione = t.righeIntestazione.contains(int(r) + 1);
            // A trPr is written only when the row cannot split or is a header row.
            if (!t.righeDivisibili || intestazione) {
                x.writeStartElement(QStringLiteral("w:trPr"));
                if (!t.righeDivisibili)
                    x.writeEmptyElement(QStringLiteral("w:cantSplit"));
                if (intestazione)
                    x.writeEmptyElement(QStringLiteral("w:tblHeader"));
                x.writeEndElement();
            }
            for (int c = 0; c < riga.size(); ++c) {
                x.writeStartElement(QStringLiteral("w:tc"));
                x.writeStartElement(QStringLiteral("w:tcPr"));
                // The cell's width is its column's grid width, taken by the cell's index.
                Misura(x, QStringLiteral("w:tcW"), twips[c]);
                if (diagonali) {
                    x.writeStartElement(QStringLiteral("w:tcBorders"));
                    Bordo(x, QStringLiteral("w:tl2br"), giu.stileLinea.value_or(0),
                          giu.spessore.value_or(wd::LineWidth050pt), giu.colore.value_or(wd::ColorAutomatic),
                          ombra);
                    Bordo(x, QStringLiteral("w:tr2bl"), su.stileLinea.value_or(0),
                          su.spessore.value_or(wd::LineWidth050pt), su.colore.value_or(wd::ColorAutomatic),
                          ombra);
                    x.writeEndElement();
                }
                x.writeEndElement(); // tcPr
                // Each cell holds a single paragraph.
                Paragrafo(x, riga[c]);
                x.writeEndElement(); // tc
            }
            x.writeEndElement(); // tr
        }
        x.writeEndElement(); // tbl
    }

    void Sezione(ScrittoreXml& x) const {
        const auto& b = m_doc.Pagina().booleani;
        const auto& n = m_doc.Pagina().interi;
        const auto& l = m_doc.Pagina().lunghezze;
        x.writeStartElement(QStringLiteral("w:sectPr"));
        static const char* const inizi[] = {"continuous", "nextColumn", "nextPage", "evenPage", "oddPage"};
        // The section start indexes the table, clamped to 0..4; unset it is 2, "nextPage".
        Val(x, QStringLiteral("w:type"),
            QString::fromLatin1(inizi[std::clamp(n.value(PageSetupInt::SectionStart, 2), 0, 4)]));
        x.writeEmptyElement(QStringLiteral("w:pgSz"));
        x.writeAttribute(QStringLiteral("w:w"), Twips(l.value(PageSetupLength::PageWidth, LarghezzaA4)));
        x.writeAttribute(QStringLiteral("w:h"), Twips(l.value(PageSetupLength::PageHeight, AltezzaA4)));
        // An orientation of 1 marks the section landscape; width and height are written as stored,
        // not swapped.
        if (n.value(PageSetupInt::Orientation) == 1)
            x.writeAttribute(QStringLiteral("w:orient"), QStringLiteral("landscape"));
        x.writeEmptyElement(QStringLiteral("w:pgMar"));
        x.writeAttribute(QStringLiteral("w:top"),
                         Twips(l.value(PageSetupLength::TopMargin, MargineStandard)));
        x.writeAttribute(QStringLiteral("w:right"),
                         Twips(l.value(PageSetupLength::RightMargin, MargineStandard)));
        x.writeAttribute(QStringLiteral("w:bottom"),
                         Twips(l.value(PageSetupLength::BottomMargin, MargineStandard)));
        x.writeAttribute(QStringLiteral("w:left"),
                         Twips(l.value(PageSetupLength::LeftMargin, MargineStandard)));
        x.writeAttribute(QStringLiteral("w:header"),
                         Twips(l.value(PageSetupLength::HeaderDistance, DistanzaStandard)));
        x.writeAttribute(QStringLiteral("w:footer"),
                         Twips(l.value(PageSetupLength::FooterDistance, DistanzaStandard)));
        x.writeAttribute(QStringLiteral("w:gutter"), Twips(l.value(PageSetupLength::Gutter, 0)));
        const int primo = n.value(PageSetupInt::FirstPageTray), altri = n.value(PageSetupInt::OtherPagesTray);
        // The paper source is written only when either tray is set.
        if (primo != 0 || altri != 0) {
            x.writeEmptyElement(QStringLiteral("w:paperSrc"));
            x.writeAttribute(QStringLiteral("w:first"), QString::number(primo));
            x.writeAttribute(QStringLiteral("w:other"), QString::number(altri));
        }
        // Line numbering, when on, counts every line and restarts on each page.
        if (b.value(PageSetupBool::LineNumberingActive)) {
            x.writeEmptyElement(QStringLiteral("w:lnNumType"));
            x.writeAttribute(QStringLiteral("w:countBy"), QStringLiteral("1"));
            x.writeAttribute(QStringLiteral("w:restart"), QStringLiteral("newPage"));
        }
        x.writeEmptyElement(QStringLiteral("w:cols"));
        x.writeAttribute(QStringLiteral("w:space"), QStringLiteral("708"));
        static const char* const verticali[] = {"top", "center", "both", "bottom"};
        // The vertical alignment is clamped to 0..3; unset, it is "top".
        Val(x, QStringLiteral("w:vAlign"),
            QString::fromLatin1(verticali[std::clamp(n.value(PageSetupInt::VerticalAlignment), 0, 3)]));
        if (b.value(PageSetupBool::SuppressEndnotes))
            Vero(x, QStringLiteral("w:noEndnote"), true);
        if (b.value(PageSetupBool::DifferentFirstPageHeaderFooter))
            Vero(x, QStringLiteral("w:titlePg"), true);
        if (n.value(PageSetupInt::GutterPos) == 2)
            Vero(x, QStringLiteral("w:rtlGutter"), true);
        x.writeEmptyElement(QStringLiteral("w:docGrid"));
        x.writeAttribute(QStringLiteral("w:linePitch"), QStringLiteral("360"));
        x.writeEndElement();
    }

    const ModelloDocumento& m_doc;
};

// Every failure to write the package ends here, as a path-access error naming the file with the
// system's separators.
[[noreturn]] void Fallito(const QString& percorso, const QString& motivo) {
    throw cErrore(Err::PathFileAccess, QStringLiteral("Impossibile scrivere il documento \"%1\": %2")
                                           .arg(QDir::toNativeSeparators(percorso), motivo));
}

} // namespace

DocxWriter::DocxWriter() : DocxWriter(Opzioni{}) {}

DocxWriter::DocxWriter(Opzioni opzioni) : m_opzioni(std::move(opzioni)) {}

// The test folder first, then the user's documents folder, then the home folder when the system
// gives none.
QString DocxWriter::CartellaDocumenti() {
    if (!CartellaTest().isEmpty())
        return CartellaTest();
    const QString cartella = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return cartella.isEmpty() ? QDir::homePath() : cartella;
}

void DocxWriter::SetApertura(std::function<void(const QString&)> apertura) {
    Apertura() = std::move(apertura);
}

void DocxWriter::test::SetCartellaDocumenti(const QString& cartella) {
    CartellaTest() = cartella;
}

// The name is "Test yyyy-MM-dd HH.mm.docx" in the folder; when taken, " (2)", " (3)" and on go
// before the extension until a free name is found.
QString DocxWriter::NuovoNome(const QString& cartella, const QDateTime& quando) {
    const QString base = QStringLiteral("Test ") + quando.toString(QStringLiteral("yyyy-MM-dd HH.mm"));
    const QDir dir(cartella);
    QString nome = base + QStringLiteral(".docx");
    for (int n = 2; QFileInfo::exists(dir.filePath(nome)); ++n)
        nome = QStringLiteral("%1 (%2).docx").arg(base).arg(n);
    return dir.filePath(nome);
}

void DocxWriter::Scrivi(const ModelloDocumento& documento, const QString& percorso) {
    // The file is opened before anything is built, so a path that cannot be written fails before
    // the work.
    platform::SafeFile file(percorso);
    if (!file.Open())
        Fallito(percorso, file.ErrorString());
    // The package is put together in memory and handed to the file in one write: a disk that
    // refuses the bytes is then said with the system's reason, which the archive would only know
    // as its error -1.
    QBuffer pacchetto;
    pacchetto.open(QIODevice::ReadWrite);
    QuaZip zip(&pacchetto);
    // Closing the archive leaves the buffer open, so its bytes stay available for the final write.
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        Fallito(percorso, QStringLiteral("errore %1 dell'archivio").arg(zip.getZipError()));
    const Scrittore s(documento);
    // Writes one deflated XML entry; a failure at open, in the XML writer or at close throws
    // through Fallito.
    auto parte = [&](const QString& nome, const std::function<void(ScrittoreXml&)>& contenuto) {
        QuaZipFile voce(&zip);
        // The fastest deflate: the document's text is most of the time a print takes after
        // loading, and the package stays a fifth larger at most.
        if (!voce.open(QIODevice::WriteOnly, QuaZipNewInfo(nome), nullptr, 0, Z_DEFLATED, Z_BEST_SPEED))
            Fallito(percorso, QStringLiteral("errore %1 dell'archivio").arg(voce.getZipError()));
        // The writer hands the entry large blocks: every small write would be compressed and
        // checked one by one.
        ScrittoreXml x(&voce);
        x.writeStartDocument();
        contenuto(x);
        x.writeEndDocument();
        voce.close();
        // Errors are checked after close, when the last compressed bytes and the checksum have
        // been written.
        if (x.hasError() || voce.getZipError() != 0)
            Fallito(percorso, QStringLiteral("errore %1 dell'archivio").arg(voce.getZipError()));
    };
    // Each relationship type is this base plus a name.
    const QString tipo = R_DOC + QStringLiteral("/");
    parte(QStringLiteral("[Content_Types].xml"), [&](ScrittoreXml& x) { s.ContentTypes(x); });
    parte(QStringLiteral("_rels/.rels"), [&](ScrittoreXml& x) {
        Scrittore::Relazioni(
            x, {{tipo + QStringLiteral("officeDocument"), QStringLiteral("word/document.xml")},
                {R_PKG + QStringLiteral("/metadata/core-properties"), QStringLiteral("docProps/core.xml")},
                {tipo + QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml")}});
    });
    parte(QStringLiteral("word/_rels/document.xml.rels"), [&](ScrittoreXml& x) {
        QList<std::pair<QString, QString>> relazioni{
            {tipo + QStringLiteral("styles"), QStringLiteral("styles.xml")},
            {tipo + QStringLiteral("settings"), QStringLiteral("settings.xml")}};
        // Image relations follow styles and settings in index order, matching IdRelazioneImmagine.
        for (int k = 0; k < documento.Immagini().size(); ++k)
            relazioni.append({tipo + QStringLiteral("image"), QStringLiteral("media/") + s.NomeImmagine(k)});
        Scrittore::Relazioni(x, relazioni);
    });
    // The images as they are: already compressed, stored without deflating them again.
    for (int k = 0; k < documento.Immagini().size(); ++k) {
        QuaZipFile voce(&zip);
        // Method 0 and level 0 store the bytes as they are; a short write is a failure as well.
        if (!voce.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("word/media/") + s.NomeImmagine(k)),
                       nullptr, 0, 0, 0) ||
            voce.write(documento.Immagini()[k].dati) != documento.Immagini()[k].dati.size())
            Fallito(percorso, QStringLiteral("errore %1 dell'archivio").arg(voce.getZipError()));
        voce.close();
        if (voce.getZipError() != 0)
            Fallito(percorso, QStringLiteral("errore %1 dell'archivio").arg(voce.getZipError()));
    }
    parte(QStringLiteral("word/document.xml"), [&](ScrittoreXml& x) { s.Documento(x); });
    parte(QStringLiteral("word/styles.xml"), [&](ScrittoreXml& x) { s.Stili(x); });
    parte(QStringLiteral("word/settings.xml"), [&](ScrittoreXml& x) { s.Impostazioni(x); });
    parte(QStringLiteral("docProps/core.xml"), [&](ScrittoreXml& x) { s.Core(x); });
    parte(QStringLiteral("docProps/app.xml"), [&](ScrittoreXml& x) { s.App(x); });
    // Closing writes the archive's central directory; only after that is the buffer a whole
    // package.
    zip.close();
    if (zip.getZipError() != 0)
        Fallito(percorso, QStringLiteral("errore %1 dell'archivio").arg(zip.getZipError()));
    // The file gets the whole package in one write and is then committed; either step failing
    // throws with the file's own reason.
    if (!file.Write(pacchetto.data()) || !file.Commit())
        Fallito(percorso, file.ErrorString());
}

void DocxWriter::SalvaCome(const QString& percorso) const {
    // Only the last document is saved.
    if (Documenti().empty())
        throw cErrore(Err::ObjectRequired, QStringLiteral("Nessun documento da salvare"));
    Scrivi(*Documenti().back(), percorso);
}

void DocxWriter::Mostra() {
    // A document is written again only when its version differs from the one last written for it;
    // unchanged documents are skipped.
    for (const auto& doc : Documenti()) {
        auto it = std::find_if(m_versioniScritte.begin(), m_versioniScritte.end(),
                               [&](const auto& v) { return v.first == doc.get(); });
        if (it != m_versioniScritte.end() && it->second == doc->Versione())
            continue;
        // With a file in the options every document goes to that path; otherwise each write gets a
        // new name in the documents folder.
        QString percorso = m_opzioni.file;
        if (percorso.isEmpty()) {
            const QString cartella = CartellaDocumenti();
            if (!QDir().mkpath(cartella))
                throw cErrore(Err::PathFileAccess, QStringLiteral("Impossibile creare la cartella \"%1\"")
                                                       .arg(QDir::toNativeSeparators(cartella)));
            percorso = NuovoNome(cartella, QDateTime::currentDateTime());
        }
        Scrivi(*doc, percorso);
        // The written version is kept per document pointer, replacing the earlier one.
        if (it != m_versioniScritte.end())
            it->second = doc->Versione();
        else
            m_versioniScritte.emplace_back(doc.get(), doc->Versione());
        // Every written path is kept, one entry per write.
        m_scritti.append(percorso);
        // Opening needs both the option and a callback set with SetApertura.
        if (m_opzioni.apri && Apertura())
            Apertura()(percorso);
    }
}

} // namespace platform::word
