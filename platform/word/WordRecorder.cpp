// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/word/WordRecorder.h"

#include <QFileInfo>
#include <cmath>

namespace platform::word {

namespace {

// How a value stands on a line.
QString Valore(bool v) {
    // The overload is picked by the static type Imposta deduces from its argument. A bool becomes
    // true/false and an int plain digits. A double goes through Numero (8.0 gives "8"), and a
    // string is quoted and escaped by Testo.
    return WordRecorder::Booleano(v);
}
QString Valore(int v) {
    return QString::number(v);
}
QString Valore(double v) {
    return WordRecorder::Numero(v);
}
QString Valore(const QString& v) {
    return WordRecorder::Testo(v);
}

// Writes "<proprieta>=<value>" and sets the property of the handle the line stands for.
template <class I, class P, class V>
void Imposta(WordRecorder& r, const QString& proprieta, I& handle, void (I::*set)(P), const V& valore) {
    // Esegui writes the line before it runs the setter. An injected failure therefore leaves the
    // line in the log, marked with its error, while the wrapped handle never sees the value. The
    // lambda captures by reference, which holds because Esegui calls it before returning.
    r.Esegui(proprieta + QLatin1Char('=') + Valore(valore), [&] { (handle.*set)(valore); });
}

// A handle whose lines begin with its name ("Style[Domanda].", "Table[1].") and whose calls run
// on the handle it wraps.
template <class I> class RecConNome : public I {
protected:
    // Protected, so only the handle classes below build it. The prefix must end in a dot, since
    // property names are appended to it directly.
    RecConNome(WordRecorder& r, std::unique_ptr<I> h, QString prefisso)
        : m_r(r), m_h(std::move(h)), m_p(std::move(prefisso)) {}
    // Joins the prefix and the property: with prefix "Style[Domanda]." and "Font.Bold" the line
    // reads Style[Domanda].Font.Bold=true.
    template <class P, class V> void Imposta(const char* proprieta, void (I::*set)(P), const V& valore) {
        word::Imposta(m_r, m_p + QLatin1String(proprieta), *m_h, set, valore);
    }
    // The recorder is held by reference and must outlive every handle it gave out. The wrapped
    // handle is owned here and destroyed with the wrapper.
    WordRecorder& m_r;
    std::unique_ptr<I> m_h;
    QString m_p;
};

class RecStile : public RecConNome<IWordStyle> {
public:
    // The prefix uses the name asked for, not one read back from the style. That name is not
    // quoted or escaped in the prefix, unlike the argument of Styles.Add.
    RecStile(WordRecorder& r, std::unique_ptr<IWordStyle> s, const QString& nome)
        : RecConNome(r, std::move(s), QStringLiteral("Style[%1].").arg(nome)) {}
    // Name goes straight to the wrapped style and writes no line.
    QString Name() const override { return m_h->Name(); }
    void SetFontName(const QString& name) override { Imposta("Font.Name", &IWordStyle::SetFontName, name); }
    void SetFontBold(bool bold) override { Imposta("Font.Bold", &IWordStyle::SetFontBold, bold); }
    void SetFontSize(double points) override { Imposta("Font.Size", &IWordStyle::SetFontSize, points); }
    void SetFontItalic(bool italic) override { Imposta("Font.Italic", &IWordStyle::SetFontItalic, italic); }
    void SetAlignment(int wdAlign) override {
        Imposta("ParagraphFormat.Alignment", &IWordStyle::SetAlignment, wdAlign);
    }
    void SetLeftIndent(double points) override {
        Imposta("ParagraphFormat.LeftIndent", &IWordStyle::SetLeftIndent, points);
    }
    void SetFirstLineIndent(double points) override {
        Imposta("ParagraphFormat.FirstLineIndent", &IWordStyle::SetFirstLineIndent, points);
    }
    void SetSpaceBefore(double points) override {
        Imposta("ParagraphFormat.SpaceBefore", &IWordStyle::SetSpaceBefore, points);
    }
    void SetSpaceAfter(double points) override {
        Imposta("ParagraphFormat.SpaceAfter", &IWordStyle::SetSpaceAfter, points);
    }
    void SetNextParagraphStyle(int wdBuiltInStyle) override {
        Imposta("NextParagraphStyle", &IWordStyle::SetNextParagraphStyle, wdBuiltInStyle);
    }
};

class RecParagrafo : public IWordParagraph {
public:
    RecParagrafo(WordRecorder& r, std::unique_ptr<IWordParagraph> p) : m_r(r), m_p(std::move(p)) {}
    int Start() const override {
        // Leggi appends the value once the call returns, as in Range.Start -> 5. If the call
        // fails, no value is added and the line ends with the error instead.
        return m_r.Leggi(QStringLiteral("Range.Start"), [&] { return m_p->Start(); });
    }
    int End() const override {
        return m_r.Leggi(QStringLiteral("Range.End"), [&] { return m_p->End(); });
    }
    void InsertBefore(const QString& text) override {
        // The text is escaped before the call runs, so a"b is written InsertBefore("a\"b").
        m_r.Esegui("InsertBefore(" + WordRecorder::Testo(text) + ")", [&] { m_p->InsertBefore(text); });
    }
    void SetStyle(const QString& styleName) override {
        Imposta(m_r, QStringLiteral("ParagraphFormat.Style"), *m_p, &IWordParagraph::SetStyle, styleName);
    }
    void InsertBreak(int wdBreakType) override {
        m_r.Esegui(QStringLiteral("InsertBreak(%1)").arg(wdBreakType),
                   [&] { m_p->InsertBreak(wdBreakType); });
    }
    void InlineShapesAddPicture(const QString& fileName, double maxWidthPoints) override {
        // Only the file's own name is written, not its directory, so the line stays the same
        // wherever the pictures are kept. The width goes through QString::arg rather than Numero.
        m_r.Esegui(QStringLiteral("InlineShapes.AddPicture(%1, %2)")
                       .arg(WordRecorder::Testo(QFileInfo(fileName).fileName()))
                       .arg(maxWidthPoints),
                   [&] { m_p->InlineShapesAddPicture(fileName, maxWidthPoints); });
    }

private:
    WordRecorder& m_r;
    std::unique_ptr<IWordParagraph> m_p;
};

class RecTabella : public RecConNome<IWordTable> {
public:
    // The base gets an empty prefix because the index is read from the wrapped table, which m_h
    // holds only once the base is built. An index of 1 gives Table[1]. The index is read once, so
    // every later line keeps this prefix.
    RecTabella(WordRecorder& r, std::unique_ptr<IWordTable> t) : RecConNome(r, std::move(t), QString()) {
        m_p = QStringLiteral("Table[%1].").arg(m_h->Index());
    }
    // Index writes no line; it reads the wrapped table directly.
    int Index() const override { return m_h->Index(); }
    void SetTopPadding(double v) override { Imposta("TopPadding", &IWordTable::SetTopPadding, v); }
    void SetBottomPadding(double v) override { Imposta("BottomPadding", &IWordTable::SetBottomPadding, v); }
    void SetLeftPadding(double v) override { Imposta("LeftPadding", &IWordTable::SetLeftPadding, v); }
    void SetRightPadding(double v) override { Imposta("RightPadding", &IWordTable::SetRightPadding, v); }
    void SetSpacing(double v) override { Imposta("Spacing", &IWordTable::SetSpacing, v); }
    void SetRowsAllowBreakAcrossPages(bool allow) override {
        Imposta("Rows.AllowBreakAcrossPages", &IWordTable::SetRowsAllowBreakAcrossPages, allow);
    }
    void SetAllowAutoFit(bool allow) override {
        Imposta("AllowAutoFit", &IWordTable::SetAllowAutoFit, allow);
    }
    void AutoFitBehavior(int v) override {
        // Method calls and indexed properties build their own line from the prefix, since Imposta
        // only writes "name=value".
        m_r.Esegui(m_p + QStringLiteral("AutoFitBehavior(%1)").arg(v), [&] { m_h->AutoFitBehavior(v); });
    }
    int ColumnsCount() const override {
        // Counts are reads, so the line records the answer too, as in Table[1].Columns.Count -> 7.
        return m_r.Leggi(m_p + "Columns.Count", [&] { return m_h->ColumnsCount(); });
    }
    int RowsCount() const override {
        return m_r.Leggi(m_p + "Rows.Count", [&] { return m_h->RowsCount(); });
    }
    void ColumnSelect(int c) override {
        m_r.Esegui(m_p + QStringLiteral("Columns(%1).Select").arg(c), [&] { m_h->ColumnSelect(c); });
    }
    void RowSelect(int r) override {
        m_r.Esegui(m_p + QStringLiteral("Rows(%1).Select").arg(r), [&] { m_h->RowSelect(r); });
    }
    void RowSetHeadingFormat(int r, bool heading) override {
        m_r.Esegui(
            m_p + QStringLiteral("Rows(%1).HeadingFormat=%2").arg(r).arg(WordRecorder::Booleano(heading)),
            [&] { m_h->RowSetHeadingFormat(r, heading); });
    }
    void ColumnSetWidth(int c, double points, int ruler) override {
        // The width goes through Numero, so 32.0 is written as 32 in
        // Table[1].Columns(1).SetWidth(32,0). The column and ruler stay plain integers.
        m_r.Esegui(m_p + QStringLiteral("Columns(%1).SetWidth(%2,%3)")
                             .arg(c)
                             .arg(WordRecorder::Numero(points))
                             .arg(ruler),
                   [&] { m_h->ColumnSetWidth(c, points, ruler); });
    }
    void SetBorderLineStyle(int b, int v) override {
        m_r.Esegui(m_p + QStringLiteral("Borders(%1).LineStyle=%2").arg(b).arg(v),
                   [&] { m_h->SetBorderLineStyle(b, v); });
    }
    void SetBorderLineWidth(int b, int v) override {
        m_r.Esegui(m_p + QStringLiteral("Borders(%1).LineWidth=%2").arg(b).arg(v),
                   [&] { m_h->SetBorderLineWidth(b, v); });
    }
    void SetBorderColor(int b, int v) override {
        m_r.Esegui(m_p + QStringLiteral("Borders(%1).Color=%2").arg(b).arg(v),
                   [&] { m_h->SetBorderColor(b, v); });
    }
    void SetBordersShadow(bool v) override { Imposta("Borders.Shadow", &IWordTable::SetBordersShadow, v); }
};

class RecDocumento : public IWordDocument {
public:
    // Holds references only: the document belongs to the model and this wrapper to the recorder's
    // m_documenti.
    RecDocumento(WordRecorder& r, IWordDocument& d) : m_r(r), m_d(d) {}
    std::unique_ptr<IWordStyle> StylesAdd(const QString& name) override {
        // If Styles.Add fails, Esegui rethrows before any RecStile is made, so the caller gets no
        // handle for that name.
        auto s =
            m_r.Esegui("Styles.Add(" + WordRecorder::Testo(name) + ")", [&] { return m_d.StylesAdd(name); });
        return std::make_unique<RecStile>(m_r, std::move(s), name);
    }
    void SetPageSetup(PageSetupBool p, bool v) override {
        // The three overloads differ only in the value's form: true/false, a plain integer, or
        // Numero. A 1.2 cm margin already converted therefore reads PageSetup.TopMargin=34.0157.
        m_r.Esegui("PageSetup." + NomeProprieta(p) + "=" + WordRecorder::Booleano(v),
                   [&] { m_d.SetPageSetup(p, v); });
    }
    void SetPageSetup(PageSetupInt p, int v) override {
        m_r.Esegui("PageSetup." + NomeProprieta(p) + "=" + QString::number(v),
                   [&] { m_d.SetPageSetup(p, v); });
    }
    void SetPageSetup(PageSetupLength p, double v) override {
        m_r.Esegui("PageSetup." + NomeProprieta(p) + "=" + WordRecorder::Numero(v),
                   [&] { m_d.SetPageSetup(p, v); });
    }
    void SetBuiltInProperty(const QString& name, const QString& value) override {
        m_r.Esegui("BuiltInDocumentProperties(" + WordRecorder::Testo(name) +
                       ")=" + WordRecorder::Testo(value),
                   [&] { m_d.SetBuiltInProperty(name, value); });
    }
    void SetShowGrammaticalErrors(bool v) override {
        Imposta(m_r, QStringLiteral("ShowGrammaticalErrors"), m_d, &IWordDocument::SetShowGrammaticalErrors,
                v);
    }
    void SetShowSpellingErrors(bool v) override {
        Imposta(m_r, QStringLiteral("ShowSpellingErrors"), m_d, &IWordDocument::SetShowSpellingErrors, v);
    }
    int RangeEnd() const override {
        // Written "Range().End" with parentheses, unlike a paragraph's "Range.End", so document
        // reads and paragraph reads differ in the log.
        return m_r.Leggi(QStringLiteral("Range().End"), [&] { return m_d.RangeEnd(); });
    }
    std::unique_ptr<IWordParagraph> ParagraphsAdd() override {
        // Every new paragraph is wrapped so its later calls are recorded too. The Paragraphs.Add
        // line itself carries no result.
        auto p = m_r.Esegui(QStringLiteral("Paragraphs.Add"), [&] { return m_d.ParagraphsAdd(); });
        return std::make_unique<RecParagrafo>(m_r, std::move(p));
    }
    std::unique_ptr<IWordTable> ConvertToTable(int start, int end, const QString& separator) override {
        // The separator is escaped like any string, so a tab reads ConvertToTable("\t").
        auto t = m_r.Esegui(QStringLiteral("Range(%1,%2).ConvertToTable(%3)")
                                .arg(start)
                                .arg(end)
                                .arg(WordRecorder::Testo(separator)),
                            [&] { return m_d.ConvertToTable(start, end, separator); });
        // RecTabella reads the new table's index at once, without a line, to build its Table[N].
        // prefix.
        return std::make_unique<RecTabella>(m_r, std::move(t));
    }
    void RangeSelect(int start, int end) override {
        m_r.Esegui(QStringLiteral("Range(%1,%2).Select").arg(start).arg(end),
                   [&] { m_d.RangeSelect(start, end); });
    }
    void SetAttachedTemplateSaved(bool v) override {
        Imposta(m_r, QStringLiteral("AttachedTemplate.Saved"), m_d, &IWordDocument::SetAttachedTemplateSaved,
                v);
    }

private:
    WordRecorder& m_r;
    IWordDocument& m_d;
};

} // namespace

WordRecorder::WordRecorder() = default;
WordRecorder::~WordRecorder() = default;

// Keeps at most four decimals and drops trailing zeros. 34.015748 becomes "34.0157". 8.0 becomes
// "8.0000" then "8". 10.0 becomes "10." then "10": the loop stops at the dot, so the integer's own
// zero stays.
QString WordRecorder::Numero(double valore) {
    if (!std::isfinite(valore))
        return QString::number(valore);
    QString s = QString::number(valore, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    // A small negative such as -0.00001 rounds to "-0.0000", trims to "-0", and is written as 0.
    return s == u"-0" ? QStringLiteral("0") : s;
}

// Wraps the text in double quotes and escapes it one UTF-16 unit at a time. An empty string gives
// "", and units from 0x20 up, non-ASCII included, are copied as they are.
QString WordRecorder::Testo(const QString& testo) {
    QString out = QStringLiteral("\"");
    for (QChar c : testo) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            // Other control characters get two lowercase hex digits, so QChar(11) is written \x0b.
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

// Rules pile up in the order given and are never removed. A later rule for the same prefix does
// not replace an earlier one.
void WordRecorder::FallisciSe(const QString& prefisso, int numero) {
    m_fallimenti.append({prefisso, numero});
}

// Matching is against the whole line, handle prefix included. "Table[1]." thus fails only that
// table's calls, while "Styles.Add" fails every style addition. The first matching rule in list
// order gives the number.
void WordRecorder::Controlla(const QString& riga) {
    for (const auto& [prefisso, numero] : m_fallimenti)
        if (riga.startsWith(prefisso))
            throw cErrore(numero);
}

// The line is found by the index Esegui took when writing it, so the mark lands on that call's
// line even if it is no longer the last one.
void WordRecorder::Fallita(qsizetype indice, int numero) {
    m_righe[indice] += QStringLiteral(" -> errore %1").arg(numero);
}

void WordRecorder::SetVisible(bool visible) {
    Esegui("Visible=" + Booleano(visible), [&] { m_modello.SetVisible(visible); });
}

// A read that writes no line: it goes to the model directly, unlike CentimetersToPoints.
bool WordRecorder::Visible() const {
    return m_modello.Visible();
}

double WordRecorder::CentimetersToPoints(double centimetres) {
    // Recorded as a read, so 1.2 is written CentimetersToPoints(1.2) -> 34.0157, with the result
    // formatted by Numero through the header's Valore.
    return Leggi("CentimetersToPoints(" + Numero(centimetres) + ")",
                 [&] { return m_modello.CentimetersToPoints(centimetres); });
}

IWordDocument& WordRecorder::DocumentsAdd() {
    // The lambda names its reference return type. Left to deduce, it would try to return the
    // document by value, and Esegui could not hand back the model's own document.
    IWordDocument& d =
        Esegui(QStringLiteral("Documents.Add"), [&]() -> IWordDocument& { return m_modello.DocumentsAdd(); });
    // Each Documents.Add gets a new wrapper, kept for the recorder's lifetime so the returned
    // reference stays valid. Wrappers are never removed.
    m_documenti.push_back(std::make_unique<RecDocumento>(*this, d));
    return *m_documenti.back();
}

void WordRecorder::SetSelectionStyle(const QString& styleName) {
    // Selection calls belong to the application rather than a document, so their lines name no
    // document.
    Esegui("Selection.ParagraphFormat.Style=" + Testo(styleName),
           [&] { m_modello.SetSelectionStyle(styleName); });
}

void WordRecorder::SetSelectionAlignment(int wdAlign) {
    Esegui(QStringLiteral("Selection.ParagraphFormat.Alignment=%1").arg(wdAlign),
           [&] { m_modello.SetSelectionAlignment(wdAlign); });
}

} // namespace platform::word
