// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The building half of CTessaro: the loaded test as a word-processor document, driven through the
// Word operations of platform/word.
#include "printer/logic/CTessaro.h"

#include "bank/ModCodepage.h"
#include "bank/ModImmagini.h"
#include "platform/core/cErrore.h"
#include "platform/word/WordApi.h"

#include <exception>
#include <optional>

namespace tessaro {

using namespace platform::word;

namespace {

// The separator Build joins cells with and ConvertToTable splits on; Cella keeps it out of cell
// text.
const QChar TAB(u'\t');

// One row of the style table; an empty value leaves the word processor's own.
struct DefinizioneStile {
    // A UTF-16 literal, turned into a QString by fromUtf16 wherever the style name is needed.
    const char16_t* nome;
    // A wd alignment value, applied only when set.
    std::optional<int> allineamento;
    // Font size in points, applied to every style, as is grassetto.
    double dimensione;
    bool grassetto;
    std::optional<bool> corsivo;
    // Indents and spacing are in points and go to the style unconverted. A left indent of 24 with
    // a first-line indent of -11.5 starts the first line at 12.5 and wraps the rest at 24, so an
    // answer's letter hangs.
    std::optional<double> rientroSinistro;
    std::optional<double> rientroPrimaRiga;
    std::optional<double> spazioPrima;
    std::optional<double> spazioDopo;
};

// The widest a picture is printed in the question's cell of "Su più colonne" (6 cm): the table
// fits its columns to their contents, and the answers keep room beside it.
constexpr double kLarghezzaImmagineColonne = 170;

// The text's width on the page "Su più righe": A4 less the margins the page set-up gives.
double LarghezzaColonna(IWordApp& app) {
    // 21 - 1 - 1 is 19 cm, the page width less the 1 cm left and right margins SetupPage sets. It
    // is converted through the app on each call, so a recorder logs one conversion per question
    // with pictures.
    return app.CentimetersToPoints(21 - 1 - 1);
}

// Size 16, not bold, 0 points before and 14 after. Alignment, italics and indents are left to the
// word processor.
const DefinizioneStile kTitolo{u"Titolo documento", {}, 16, false, {}, {}, {}, 0, 14};
// Added only when Formato is 1. Each question goes in a bold, justified paragraph with 6 points
// above it, and its answers go in the hanging paragraphs below.
const DefinizioneStile kRighe[] = {
    {u"Domanda", wd::AlignParagraphJustify, 8, true, {}, 0, {}, 6, 1},
    {u"Risposta", wd::AlignParagraphLeft, 8, false, {}, 24, -11.5, 0, 1},
};
// Added only when Formato is 2, where Build applies them by name to the table's columns and header
// row. "Domanda" and "Risposta" reuse the row layout's names, but the two sets are never added to
// the same document.
const DefinizioneStile kColonne[] = {
    {u"HeaderTab", wd::AlignParagraphCenter, 10, true, {}, {}, {}, {}, {}},
    {u"NumeroDom", wd::AlignParagraphLeft, 8, false, {}, {}, {}, {}, {}},
    {u"Domanda", wd::AlignParagraphLeft, 8, false, {}, {}, {}, {}, {}},
    {u"Risposta", wd::AlignParagraphLeft, 8, false, true, {}, {}, {}, {}},
};
// The heading's lines under the title, in every layout.
const DefinizioneStile kIntestazione{u"Intestazione", wd::AlignParagraphLeft, 10, false, {}, {}, {}, 0, 4};
// Added only when explanations are printed, matching the only place that uses it.
const DefinizioneStile kSpiegazione{u"Spiegazione", wd::AlignParagraphJustify, 8, false, {}, 0, {}, 3, 3};
// Always added, for the answer grid's odd and even columns.
const DefinizioneStile kGriglia[] = {
    {u"Griglia domanda", wd::AlignParagraphLeft, 8, false, {}, {}, {}, {}, {}},
    {u"Griglia risposta", wd::AlignParagraphLeft, 8, false, true, {}, {}, {}, {}},
};

// Each setting runs in its own SaltaSeFallisce call, so a setting the document refuses does not
// keep the later ones from being tried.
void AggiungiStile(IWordDocument& doc, const DefinizioneStile& d) {
    std::unique_ptr<IWordStyle> stile;
    SaltaSeFallisce([&] { stile = doc.StylesAdd(QString::fromUtf16(d.nome)); });
    // A name the template already holds: its own style is used as it is.
    if (!stile)
        return;
    SaltaSeFallisce([&] { stile->SetFontName(QStringLiteral("Arial")); });
    SaltaSeFallisce([&] { stile->SetFontBold(d.grassetto); });
    SaltaSeFallisce([&] { stile->SetFontSize(d.dimensione); });
    if (d.corsivo)
        SaltaSeFallisce([&] { stile->SetFontItalic(*d.corsivo); });
    if (d.allineamento)
        SaltaSeFallisce([&] { stile->SetAlignment(*d.allineamento); });
    if (d.rientroSinistro)
        SaltaSeFallisce([&] { stile->SetLeftIndent(*d.rientroSinistro); });
    if (d.rientroPrimaRiga)
        SaltaSeFallisce([&] { stile->SetFirstLineIndent(*d.rientroPrimaRiga); });
    if (d.spazioPrima)
        SaltaSeFallisce([&] { stile->SetSpaceBefore(*d.spazioPrima); });
    if (d.spazioDopo)
        SaltaSeFallisce([&] { stile->SetSpaceAfter(*d.spazioDopo); });
    // Every added style, whatever its row, hands over to the normal style on the next paragraph.
    SaltaSeFallisce([&] { stile->SetNextParagraphStyle(wd::StyleNormal); });
}

// The letter of an answer slot: "A" for 1 up to "E" for 5.
QString Lettera(int slot) {
    // Slot 1 gives 65 and slot 5 gives 69 before ModCodepage maps the code to a character. A slot
    // below -64 or above 191 falls outside 0..255 and throws.
    const int codice = 'A' + slot - 1;
    if (codice < 0 || codice > 255)
        throw cErrore(Err::InvalidProcedureCall, QStringLiteral("no letter for answer slot %1").arg(slot));
    return QString(QChar(ModCodepage::Carattere(static_cast<unsigned char>(codice))));
}

// A table cell's text: a tab would split the cell and shift every later answer under another
// letter, so it prints as a blank.
QString Cella(QString testo) {
    // Taken by value, so replace works on the copy and the caller's text is left as it was.
    return testo.replace(TAB, QLatin1Char(' '));
}

struct MarginiTabella {
    double sopra, sotto, sinistra, destra;
};

// Each margin costs one CentimetersToPoints call. Cell spacing is set to 0 for every table built
// here.
void ImpostaMargini(IWordApp& app, IWordTable& t, const MarginiTabella& m) {
    t.SetTopPadding(app.CentimetersToPoints(m.sopra));
    t.SetBottomPadding(app.CentimetersToPoints(m.sotto));
    t.SetLeftPadding(app.CentimetersToPoints(m.sinistra));
    t.SetRightPadding(app.CentimetersToPoints(m.destra));
    t.SetSpacing(0);
}

} // namespace

CTessaro::CTessaro(QObject* parent) : QObject(parent) {}

// Drops the word processor without closing it or telling it anything: the document stays open.
CTessaro::~CTessaro() = default;

// Lets a caller, such as a test with a WordRecorder, put its own app in place before Build. A
// later call drops the earlier app.
void CTessaro::SetWordApp(std::unique_ptr<IWordApp> app) {
    m_oWord = std::move(app);
}

QString CTessaro::IndirizzoSito() {
    return QStringLiteral("www.pelmora.example");
}

// Created on first use and kept, so every later call, Build's included, works on the same app.
IWordApp& CTessaro::GetWordApp() {
    if (!m_oWord)
        m_oWord = CreaWordApp();
    return *m_oWord;
}

// CR and LF each become one blank, so "a\r\nb" gives "a  b" with two blanks.
QString CTessaro::RemoveLineBreaks(QString testo) {
    testo.replace(QChar(10), QLatin1Char(' '));
    testo.replace(QChar(13), QLatin1Char(' '));
    return testo;
}

// With all options on, question 3 on topic "Storia" with code 120 and difficulty 2 gives "3. text
// (Storia, n.120, **)". With codes only and no number it gives "text  (n.120)".
QString CTessaro::GetQuestionText(int n, const cQuesito& quesito, bool bNumbered) const {
    const QString testo = RemoveLineBreaks(quesito.VisualDescrizione());
    if (!bNumbered && !MostraArgomenti && !MostraCodici && !MostraDifficolta)
        return testo;
    // Room for the number, the topic and the code: one allocation for the whole heading.
    QString t;
    // The 40 extra units leave room for the number, the brackets, the code and the stars.
    t.reserve(testo.size() + (quesito.Argomento ? quesito.Argomento->Descrizione.size() : 0) + 40);
    if (bNumbered) {
        t += QString::number(n);
        t += QStringLiteral(". ");
    }
    t += testo;
    // When only numbering is asked for, the text goes out with no bracket.
    if (!MostraArgomenti && !MostraCodici && !MostraDifficolta)
        return t;
    t += QStringLiteral("  (");
    if (MostraArgomenti) {
        if (quesito.Argomento)
            t += quesito.Argomento->Descrizione;
        if (MostraCodici || MostraDifficolta)
            t += QStringLiteral(", ");
    }
    if (MostraCodici) {
        t += QStringLiteral("n.") + QString::number(quesito.IDGazzetta);
        // With no difficulty after it, the bracket closes here, so no ", " is left hanging.
        if (!MostraDifficolta)
            return t + QLatin1Char(')');
        t += QStringLiteral(", ");
    }
    // A difficulty outside 1..3 prints no stars.
    if (MostraDifficolta && quesito.Difficolta >= 1 && quesito.Difficolta <= 3)
        t += QString(quesito.Difficolta, QLatin1Char('*'));
    return t + QLatin1Char(')');
}

// The styles a layout uses must exist before Build applies them by name. Formato values other than
// 1 and 2 get only the title, heading and grid styles, plus the explanation style when asked.
void CTessaro::CreateStyles(IWordDocument& doc) {
    AggiungiStile(doc, kTitolo);
    AggiungiStile(doc, kIntestazione);
    if (Formato == 1) {
        for (const DefinizioneStile& d : kRighe)
            AggiungiStile(doc, d);
    } else if (Formato == 2) {
        for (const DefinizioneStile& d : kColonne)
            AggiungiStile(doc, d);
    }
    for (const DefinizioneStile& d : kGriglia)
        AggiungiStile(doc, d);
    if (IncludiSpiegazioni)
        AggiungiStile(doc, kSpiegazione);
}

// Every setting is tried on its own. Lengths are given in centimetres and converted through the
// app, with the page 21 by 29.7 cm.
void CTessaro::SetupPage(IWordApp& app, IWordDocument& doc) {
    const auto lunghezza = [&](PageSetupLength p, double cm) {
        SaltaSeFallisce([&] { doc.SetPageSetup(p, app.CentimetersToPoints(cm)); });
    };
    const auto intero = [&](PageSetupInt p, int v) { SaltaSeFallisce([&] { doc.SetPageSetup(p, v); }); };
    const auto booleano = [&](PageSetupBool p, bool v) { SaltaSeFallisce([&] { doc.SetPageSetup(p, v); }); };

    booleano(PageSetupBool::LineNumberingActive, false);
    intero(PageSetupInt::Orientation, 0);
    lunghezza(PageSetupLength::TopMargin, 1.2);
    lunghezza(PageSetupLength::BottomMargin, 1.2);
    lunghezza(PageSetupLength::LeftMargin, 1);
    lunghezza(PageSetupLength::RightMargin, 1);
    lunghezza(PageSetupLength::Gutter, 0);
    lunghezza(PageSetupLength::HeaderDistance, 1.25);
    lunghezza(PageSetupLength::FooterDistance, 1.25);
    lunghezza(PageSetupLength::PageWidth, 21);
    lunghezza(PageSetupLength::PageHeight, 29.7);
    intero(PageSetupInt::FirstPageTray, 0);
    intero(PageSetupInt::OtherPagesTray, 0);
    intero(PageSetupInt::SectionStart, 2);
    booleano(PageSetupBool::OddAndEvenPagesHeaderFooter, false);
    booleano(PageSetupBool::DifferentFirstPageHeaderFooter, false);
    intero(PageSetupInt::VerticalAlignment, 0);
    booleano(PageSetupBool::SuppressEndnotes, false);
    booleano(PageSetupBool::MirrorMargins, false);
    booleano(PageSetupBool::TwoPagesOnOne, false);
    booleano(PageSetupBool::BookFoldPrinting, false);
    booleano(PageSetupBool::BookFoldRevPrinting, false);
    intero(PageSetupInt::BookFoldPrintingSheets, 1);
    intero(PageSetupInt::GutterPos, 0);
}

// The author and the comment both carry the site address from IndirizzoSito.
void CTessaro::SetDocumentProperties(IWordDocument& doc) {
    SaltaSeFallisce([&] {
        doc.SetBuiltInProperty(QStringLiteral("Subject"), QStringLiteral("Quiz a risposta multipla"));
    });
    SaltaSeFallisce([&] { doc.SetBuiltInProperty(QStringLiteral("Author"), IndirizzoSito()); });
    SaltaSeFallisce([&] {
        doc.SetBuiltInProperty(
            QStringLiteral("Comments"),
            QStringLiteral("Documento creato con Tessaro, scaricabile dal sito ") + IndirizzoSito() +
                QStringLiteral(", il portale gratuito per la preparazione ai concorsi pubblici"));
    });
    SaltaSeFallisce([&] { doc.SetShowGrammaticalErrors(false); });
    SaltaSeFallisce([&] { doc.SetShowSpellingErrors(false); });
}

// Unlike AddTitolo, a failure of InsertBefore or SetStyle here is not caught and reaches the
// caller. An empty style name leaves the paragraph's style as it came.
void CTessaro::AddParagraph(IWordDocument& doc, const QString& testo, const QString& stile) {
    const std::unique_ptr<IWordParagraph> p = doc.ParagraphsAdd();
    p->InsertBefore(testo);
    if (!stile.isEmpty())
        p->SetStyle(stile);
}

// Collects distinct topics in order of first appearance: A, B, A, C gives "A, B, C". A fourth
// distinct topic gives "Argomenti vari", and a test with no topics gives an empty string. Null
// questions and questions without a topic are passed over.
QString CTessaro::ArgomentoStampato() const {
    QStringList argomenti;
    for (const cQuesitoPtr& q : m_quesiti) {
        if (q && q->Argomento && !argomenti.contains(q->Argomento->Descrizione)) {
            argomenti << q->Argomento->Descrizione;
            if (argomenti.size() > 3)
                return QStringLiteral("Argomenti vari");
        }
    }
    return argomenti.join(QStringLiteral(", "));
}

void CTessaro::AddIntestazione(IWordDocument& doc) {
    const QString argomento = ArgomentoStampato();
    // An invalid DataStampa falls back to today's date.
    const QDate data = DataStampa.isValid() ? DataStampa : QDate::currentDate();
    const QString stile = QString::fromUtf16(kIntestazione.nome);
    // With no topic the title is the generic "Test a risposta multipla". The three lines after it
    // use the heading style.
    AddTitolo(doc, argomento.isEmpty() ? QStringLiteral("Test a risposta multipla") : argomento,
              QString::fromUtf16(kTitolo.nome));
    AddTitolo(doc, QStringLiteral("Data: ") + data.toString(QStringLiteral("dd/MM/yyyy")), stile);
    AddTitolo(doc, QStringLiteral("Quesiti: ") + QString::number(m_quesiti.Count()), stile);
    // 40 underscores leave a line to write on.
    AddTitolo(doc, QStringLiteral("Nome e cognome: ") + QString(40, QLatin1Char('_')), stile);
}

void CTessaro::AddTitolo(IWordDocument& doc, const QString& testo, const QString& stile) {
    const std::unique_ptr<IWordParagraph> p = doc.ParagraphsAdd();
    p->InsertBefore(testo);
    // Its look only: a style the document refused leaves the text in the normal one.
    SaltaSeFallisce([&] { p->SetStyle(stile); });
}

void CTessaro::AddPageBreak(IWordDocument& doc) {
    // The break goes in a paragraph of its own, whose handle is dropped at the end of the
    // statement.
    doc.ParagraphsAdd()->InsertBreak(wd::PageBreak);
}

void CTessaro::SetTableBorder(IWordTable& table, int wdBorder) {
    SaltaSeFallisce([&] { table.SetBorderLineStyle(wdBorder, wd::LineStyleSingle); });
    SaltaSeFallisce([&] { table.SetBorderLineWidth(wdBorder, wd::LineWidth050pt); });
    SaltaSeFallisce([&] { table.SetBorderColor(wdBorder, wd::ColorAutomatic); });
}

// The four outer edges and the inner lines get a single 0.5 pt line. Both diagonals are cleared
// and the shadow turned off, each call tried on its own.
void CTessaro::SetTableBorders(IWordTable& table) {
    for (int bordo : {wd::BorderLeft, wd::BorderRight, wd::BorderTop, wd::BorderBottom, wd::BorderHorizontal,
                      wd::BorderVertical})
        SetTableBorder(table, bordo);
    SaltaSeFallisce([&] { table.SetBorderLineStyle(wd::BorderDiagonalDown, wd::LineStyleNone); });
    SaltaSeFallisce([&] { table.SetBorderLineStyle(wd::BorderDiagonalUp, wd::LineStyleNone); });
    SaltaSeFallisce([&] { table.SetBordersShadow(false); });
}

// Styles come first because every later step names them. The heading goes before the questions,
// and the grid, on its own page, after them.
void CTessaro::Build() {
    IWordApp& app = GetWordApp();
    IWordDocument& doc = app.DocumentsAdd();

    CreateStyles(doc);
    SetupPage(app, doc);
    SetDocumentProperties(doc);
    AddIntestazione(doc);

    const int conteggio = m_quesiti.Count();
    // Progress runs from 0 to the question count here, and again for the grid below.
    Q_EMIT OnSetMax(conteggio);
    Q_EMIT OnSetCurrent(0);

    if (Formato == 1) {
        // Built once, as every question uses the same five prefixes.
        QString prefissi[5]; // "A) " to "E) "
        for (int k = 1; k <= 5; ++k)
            prefissi[k - 1] = Lettera(k) + QStringLiteral(") ");
        int n = 0;
        for (const cQuesitoPtr& q : m_quesiti) {
            ++n;
            Q_EMIT OnSetCurrent(n);
            AddParagraph(doc, GetQuestionText(n, *q, true), QStringLiteral("Domanda"));
            if (!q->Immagini.isEmpty()) {
                const std::unique_ptr<IWordParagraph> figura = doc.ParagraphsAdd();
                // Pictures get a paragraph of their own between the question and its answers, no
                // wider than the text column.
                AddImmagini(*figura, *q, LarghezzaColonna(app));
            }
            // Each question gets five answer paragraphs, each opening with its prefix such as "A)
            // ".
            for (int k = 1; k <= 5; ++k) {
                const QString risposta = RemoveLineBreaks(q->VisualRisposta(k));
                QString riga;
                riga.reserve(prefissi[k - 1].size() + risposta.size());
                riga += prefissi[k - 1];
                riga += risposta;
                AddParagraph(doc, riga, QStringLiteral("Risposta"));
            }
        }
    } else if (Formato == 2) {
        // Read before the header row is written. The table's range runs from one before this end
        // to the end read after the last row, so it takes in the header and every question row.
        const int e0 = doc.RangeEnd();
        AddParagraph(doc,
                     QStringList{QStringLiteral("N."), QStringLiteral("Domanda"), QStringLiteral("A"),
                                 QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                 QStringLiteral("E")}
                         .join(TAB),
                     QString());
        int n = 0;
        for (const cQuesitoPtr& q : m_quesiti) {
            ++n;
            Q_EMIT OnSetCurrent(n);
            // Cella turns tabs into blanks so each row keeps the header's seven cells.
            const QString domanda = Cella(GetQuestionText(n, *q, false));
            QString risposte[5];
            // The 16 extra units cover the number and the tabs; each answer adds its length plus
            // one for its tab.
            qsizetype lunghezza = domanda.size() + 16;
            for (int k = 1; k <= 5; ++k) {
                risposte[k - 1] = Cella(RemoveLineBreaks(q->VisualRisposta(k)));
                lunghezza += risposte[k - 1].size() + 1;
            }
            QString riga;
            riga.reserve(lunghezza);
            riga += QString::number(n);
            riga += TAB;
            riga += domanda;
            if (!q->Immagini.isEmpty()) {
                // The images go into the question's cell, below its text: the row is put together
                // from its end, as each insertion goes at the start.
                const std::unique_ptr<IWordParagraph> p = doc.ParagraphsAdd();
                // With answers A..E, coda is "\tA\tB\tC\tD\tE". The pictures go before it, then
                // the number and question before them, ending in QChar(11). That character is not
                // a tab, so question and pictures stay in one cell.
                QString coda;
                for (const QString& r : risposte) {
                    coda += TAB;
                    coda += r;
                }
                p->InsertBefore(coda);
                AddImmagini(*p, *q, kLarghezzaImmagineColonne);
                p->InsertBefore(riga + QChar(11));
                // The row is already complete in this paragraph, so the plain path below is
                // skipped.
                continue;
            }
            for (const QString& r : risposte) {
                riga += TAB;
                riga += r;
            }
            AddParagraph(doc, riga, QString());
        }
        const int e1 = doc.RangeEnd();
        // Each tab-separated line becomes a row, giving seven columns from the header's seven
        // fields.
        const std::unique_ptr<IWordTable> tabella = doc.ConvertToTable(e0 - 1, e1, TAB);
        ImpostaMargini(app, *tabella, {0.1, 0.1, 0.12, 0.12});
        tabella->SetRowsAllowBreakAcrossPages(false);
        // Columns get their styles first and the header row last, so HeaderTab overrides the
        // column styles on the first row.
        tabella->ColumnSelect(1);
        app.SetSelectionStyle(QStringLiteral("NumeroDom"));
        tabella->ColumnSelect(2);
        app.SetSelectionStyle(QStringLiteral("Domanda"));
        for (int c = 3; c <= 7; ++c) {
            tabella->ColumnSelect(c);
            app.SetSelectionStyle(QStringLiteral("Risposta"));
        }
        tabella->RowSelect(1);
        app.SetSelectionStyle(QStringLiteral("HeaderTab"));
        // The column names stand at the top of every page the questions run onto.
        SaltaSeFallisce([&] { tabella->RowSetHeadingFormat(1, true); });
        // The selection goes back to the document start before the table is fitted to its
        // contents.
        doc.RangeSelect(0, 0);
        tabella->AutoFitBehavior(wd::AutoFitContent);
        SetTableBorders(*tabella);
    }

    Q_EMIT OnSetCurrent(conteggio);

    // The answer grid starts on a new page, under its label.
    AddPageBreak(doc);
    AddTitolo(doc, QStringLiteral("Griglia delle risposte"), QString::fromUtf16(kTitolo.nome));

    Q_EMIT OnSetMax(conteggio);
    Q_EMIT OnSetCurrent(0);

    // Read after the grid's title, so the title stays outside the table.
    const int g0 = doc.RangeEnd();
    QString riga;
    int coppie = 0;
    for (int n = 1; n <= conteggio; ++n) {
        const cQuesitoPtr q = m_quesiti.Item(n);
        // Each pair is the question number and its correct letter, each followed by a tab. A
        // correct answer that Lettera cannot turn into a letter throws out of Build.
        riga += QString::number(n) + TAB + Lettera(q->RispostaCorretta) + TAB;
        // Ten pairs per row: 23 questions give rows of 10, 10 and 3 pairs.
        if (++coppie == 10) {
            Q_EMIT OnSetCurrent(n);
            // Drops the last tab, which would otherwise add an empty twenty-first cell.
            riga.chop(1);
            AddParagraph(doc, riga, QString());
            riga.clear();
            coppie = 0;
        }
    }
    // The leftover pairs, fewer than ten, form the last row.
    if (!riga.isEmpty()) {
        riga.chop(1);
        AddParagraph(doc, riga, QString());
    }

    Q_EMIT OnSetCurrent(conteggio);

    const int g1 = doc.RangeEnd();
    const std::unique_ptr<IWordTable> griglia = doc.ConvertToTable(g0 - 1, g1, TAB);
    ImpostaMargini(app, *griglia, {0.15, 0.15, 0.12, 0.12});
    // Unlike the questions' table, grid rows may split across pages, and autofit is off so the
    // widths set below hold.
    griglia->SetRowsAllowBreakAcrossPages(true);
    griglia->SetAllowAutoFit(false);

    // Read back from the table, since the rows made from the tab-separated lines decide it.
    const int colonne = griglia->ColumnsCount();
    for (int c = 1; c <= colonne; ++c) {
        griglia->ColumnSelect(c);
        // Odd columns hold numbers, right-aligned and 32 points wide; even ones hold letters,
        // left-aligned and 20 points wide.
        const bool dispari = c % 2 == 1;
        app.SetSelectionStyle(dispari ? QStringLiteral("Griglia domanda")
                                      : QStringLiteral("Griglia risposta"));
        app.SetSelectionAlignment(dispari ? wd::AlignParagraphRight : wd::AlignParagraphLeft);
        griglia->ColumnSetWidth(c, dispari ? 32 : 20, wd::AdjustNone);
    }

    // Explanations follow the grid, on a new page.
    if (IncludiSpiegazioni)
        AddSoluzioniCommentate(doc);

    // Selection to the start, app shown, attached template marked saved: these come last, once the
    // document is complete.
    doc.RangeSelect(0, 0);
    app.SetVisible(true);
    doc.SetAttachedTemplateSaved(true);
}

void CTessaro::AddImmagini(IWordParagraph& p, const cQuesito& q, double larghezza) const {
    // From the last to the first, each going to the start, so that they stand in the bank's order.
    for (qsizetype i = q.Immagini.size() - 1; i >= 0; --i) {
        const QByteArray& nome = q.Immagini[i];
        // With no bank path there is no file, and every picture prints as a placeholder naming it.
        const QString file = m_percorsoBanca.isEmpty()
                                 ? QString()
                                 : ModImmagini::Percorso(m_percorsoBanca, ModImmagini::Nome(nome));
        // messa turns true only when the picture call returned, so a failure leaves the
        // placeholder text in its place.
        bool messa = false;
        if (!file.isEmpty())
            SaltaSeFallisce([&] {
                p.InlineShapesAddPicture(file, larghezza);
                messa = true;
            });
        if (!messa)
            p.InsertBefore(QStringLiteral("[immagine non disponibile: %1]").arg(ModImmagini::Nome(nome)));
        // QChar(11) goes between pictures only. For pictures x and y: y goes in, then the break
        // before it, then x before that, giving x, break, y.
        if (i > 0)
            p.InsertBefore(QString(QChar(11)));
    }
}

void CTessaro::AddSoluzioniCommentate(IWordDocument& doc) {
    // On a page of its own after the grid, in the order of the test; a question without an
    // explanation is left out (the grid already gives its letter).
    AddPageBreak(doc);
    AddParagraph(doc, QStringLiteral("Soluzioni commentate"), QString::fromUtf16(kTitolo.nome));
    int n = 0;
    // Records whether any explanation was printed. If none was, a note stands under the heading so
    // the page does not hold the title alone.
    bool alcuna = false;
    for (const cQuesitoPtr& q : m_quesiti) {
        ++n;
        const QString spiegazione = RemoveLineBreaks(q->VisualCommento());
        if (spiegazione.isEmpty())
            continue;
        alcuna = true;
        // Each line is the question number, its correct letter and the explanation, as in "3. B -
        // text".
        AddParagraph(doc,
                     QString::number(n) + QStringLiteral(". ") + Lettera(q->RispostaCorretta) +
                         QStringLiteral(" - ") + spiegazione,
                     QString::fromUtf16(kSpiegazione.nome));
    }
    if (!alcuna)
        AddParagraph(doc, QStringLiteral("Nessun quesito di questo test ha una spiegazione."),
                     QString::fromUtf16(kSpiegazione.nome));
}

} // namespace tessaro
