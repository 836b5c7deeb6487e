#include "platform/word/WordRecorder.h"

#include <cmath>

namespace platform::word {

namespace {

class RecStile : public IWordStyle {
public:
    RecStile(WordRecorder& r, std::unique_ptr<IWordStyle> s, QString nome)
        : m_r(r), m_s(std::move(s)), m_p(QStringLiteral("Style[%1].").arg(nome)) {}
    QString Name() const override { return m_s->Name(); }
    void SetFontName(const QString& name) override {
        m_r.Esegui(m_p + "Font.Name=" + WordRecorder::Testo(name), [&] { m_s->SetFontName(name); });
    }
    void SetFontBold(bool bold) override {
        m_r.Esegui(m_p + "Font.Bold=" + WordRecorder::Booleano(bold), [&] { m_s->SetFontBold(bold); });
    }
    void SetFontSize(double points) override {
        m_r.Esegui(m_p + "Font.Size=" + WordRecorder::Numero(points), [&] { m_s->SetFontSize(points); });
    }
    void SetFontItalic(bool italic) override {
        m_r.Esegui(m_p + "Font.Italic=" + WordRecorder::Booleano(italic),
                   [&] { m_s->SetFontItalic(italic); });
    }
    void SetAlignment(int wdAlign) override {
        m_r.Esegui(m_p + "ParagraphFormat.Alignment=" + QString::number(wdAlign),
                   [&] { m_s->SetAlignment(wdAlign); });
    }
    void SetLeftIndent(double points) override {
        m_r.Esegui(m_p + "ParagraphFormat.LeftIndent=" + WordRecorder::Numero(points),
                   [&] { m_s->SetLeftIndent(points); });
    }
    void SetFirstLineIndent(double points) override {
        m_r.Esegui(m_p + "ParagraphFormat.FirstLineIndent=" + WordRecorder::Numero(points),
                   [&] { m_s->SetFirstLineIndent(points); });
    }
    void SetSpaceBefore(double points) override {
        m_r.Esegui(m_p + "ParagraphFormat.SpaceBefore=" + WordRecorder::Numero(points),
                   [&] { m_s->SetSpaceBefore(points); });
    }
    void SetSpaceAfter(double points) override {
        m_r.Esegui(m_p + "ParagraphFormat.SpaceAfter=" + WordRecorder::Numero(points),
                   [&] { m_s->SetSpaceAfter(points); });
    }
    void SetNextParagraphStyle(int wdBuiltInStyle) override {
        m_r.Esegui(m_p + "NextParagraphStyle=" + QString::number(wdBuiltInStyle),
                   [&] { m_s->SetNextParagraphStyle(wdBuiltInStyle); });
    }

private:
    WordRecorder& m_r;
    std::unique_ptr<IWordStyle> m_s;
    QString m_p;
};

class RecParagrafo : public IWordParagraph {
public:
    RecParagrafo(WordRecorder& r, std::unique_ptr<IWordParagraph> p) : m_r(r), m_p(std::move(p)) {}
    int Start() const override {
        return m_r.Leggi(QStringLiteral("Range.Start"), [&] { return m_p->Start(); });
    }
    int End() const override {
        return m_r.Leggi(QStringLiteral("Range.End"), [&] { return m_p->End(); });
    }
    void InsertBefore(const QString& text) override {
        m_r.Esegui("InsertBefore(" + WordRecorder::Testo(text) + ")", [&] { m_p->InsertBefore(text); });
    }
    void SetStyle(const QString& styleName) override {
        m_r.Esegui("ParagraphFormat.Style=" + WordRecorder::Testo(styleName),
                   [&] { m_p->SetStyle(styleName); });
    }
    void InsertBreak(int wdBreakType) override {
        m_r.Esegui(QStringLiteral("InsertBreak(%1)").arg(wdBreakType),
                   [&] { m_p->InsertBreak(wdBreakType); });
    }

private:
    WordRecorder& m_r;
    std::unique_ptr<IWordParagraph> m_p;
};

class RecTabella : public IWordTable {
public:
    RecTabella(WordRecorder& r, std::unique_ptr<IWordTable> t)
        : m_r(r), m_t(std::move(t)), m_p(QStringLiteral("Table[%1].").arg(m_t->Index())) {}
    int Index() const override { return m_t->Index(); }
    void SetTopPadding(double v) override { Misura("TopPadding", v, &IWordTable::SetTopPadding); }
    void SetBottomPadding(double v) override { Misura("BottomPadding", v, &IWordTable::SetBottomPadding); }
    void SetLeftPadding(double v) override { Misura("LeftPadding", v, &IWordTable::SetLeftPadding); }
    void SetRightPadding(double v) override { Misura("RightPadding", v, &IWordTable::SetRightPadding); }
    void SetSpacing(double v) override { Misura("Spacing", v, &IWordTable::SetSpacing); }
    void SetRowsAllowBreakAcrossPages(bool allow) override {
        m_r.Esegui(m_p + "Rows.AllowBreakAcrossPages=" + WordRecorder::Booleano(allow),
                   [&] { m_t->SetRowsAllowBreakAcrossPages(allow); });
    }
    void SetAllowAutoFit(bool allow) override {
        m_r.Esegui(m_p + "AllowAutoFit=" + WordRecorder::Booleano(allow),
                   [&] { m_t->SetAllowAutoFit(allow); });
    }
    void AutoFitBehavior(int v) override {
        m_r.Esegui(m_p + QStringLiteral("AutoFitBehavior(%1)").arg(v), [&] { m_t->AutoFitBehavior(v); });
    }
    int ColumnsCount() const override {
        return m_r.Leggi(m_p + "Columns.Count", [&] { return m_t->ColumnsCount(); });
    }
    int RowsCount() const override {
        return m_r.Leggi(m_p + "Rows.Count", [&] { return m_t->RowsCount(); });
    }
    void ColumnSelect(int c) override {
        m_r.Esegui(m_p + QStringLiteral("Columns(%1).Select").arg(c), [&] { m_t->ColumnSelect(c); });
    }
    void RowSelect(int r) override {
        m_r.Esegui(m_p + QStringLiteral("Rows(%1).Select").arg(r), [&] { m_t->RowSelect(r); });
    }
    void ColumnSetWidth(int c, double points, int ruler) override {
        m_r.Esegui(m_p + QStringLiteral("Columns(%1).SetWidth(%2,%3)")
                             .arg(c)
                             .arg(WordRecorder::Numero(points))
                             .arg(ruler),
                   [&] { m_t->ColumnSetWidth(c, points, ruler); });
    }
    void SetBorderLineStyle(int b, int v) override {
        m_r.Esegui(m_p + QStringLiteral("Borders(%1).LineStyle=%2").arg(b).arg(v),
                   [&] { m_t->SetBorderLineStyle(b, v); });
    }
    void SetBorderLineWidth(int b, int v) override {
        m_r.Esegui(m_p + QStringLiteral("Borders(%1).LineWidth=%2").arg(b).arg(v),
                   [&] { m_t->SetBorderLineWidth(b, v); });
    }
    void SetBorderColor(int b, int v) override {
        m_r.Esegui(m_p + QStringLiteral("Borders(%1).Color=%2").arg(b).arg(v),
                   [&] { m_t->SetBorderColor(b, v); });
    }
    void SetBordersShadow(bool v) override {
        m_r.Esegui(m_p + "Borders.Shadow=" + WordRecorder::Booleano(v), [&] { m_t->SetBordersShadow(v); });
    }

private:
    void Misura(const char* nome, double v, void (IWordTable::*set)(double)) {
        m_r.Esegui(m_p + QLatin1String(nome) + "=" + WordRecorder::Numero(v), [&] { (m_t.get()->*set)(v); });
    }
    WordRecorder& m_r;
    std::unique_ptr<IWordTable> m_t;
    QString m_p;
};

class RecDocumento : public IWordDocument {
public:
    RecDocumento(WordRecorder& r, IWordDocument& d) : m_r(r), m_d(d) {}
    std::unique_ptr<IWordStyle> StylesAdd(const QString& name) override {
        auto s =
            m_r.Esegui("Styles.Add(" + WordRecorder::Testo(name) + ")", [&] { return m_d.StylesAdd(name); });
        return std::make_unique<RecStile>(m_r, std::move(s), name);
    }
    void SetPageSetup(PageSetupBool p, bool v) override {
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
        m_r.Esegui("ShowGrammaticalErrors=" + WordRecorder::Booleano(v),
                   [&] { m_d.SetShowGrammaticalErrors(v); });
    }
    void SetShowSpellingErrors(bool v) override {
        m_r.Esegui("ShowSpellingErrors=" + WordRecorder::Booleano(v), [&] { m_d.SetShowSpellingErrors(v); });
    }
    int RangeEnd() const override {
        return m_r.Leggi(QStringLiteral("Range().End"), [&] { return m_d.RangeEnd(); });
    }
    std::unique_ptr<IWordParagraph> ParagraphsAdd() override {
        auto p = m_r.Esegui(QStringLiteral("Paragraphs.Add"), [&] { return m_d.ParagraphsAdd(); });
        return std::make_unique<RecParagrafo>(m_r, std::move(p));
    }
    std::unique_ptr<IWordTable> ConvertToTable(int start, int end, const QString& separator) override {
        auto t = m_r.Esegui(QStringLiteral("Range(%1,%2).ConvertToTable(%3)")
                                .arg(start)
                                .arg(end)
                                .arg(WordRecorder::Testo(separator)),
                            [&] { return m_d.ConvertToTable(start, end, separator); });
        return std::make_unique<RecTabella>(m_r, std::move(t));
    }
    void RangeSelect(int start, int end) override {
        m_r.Esegui(QStringLiteral("Range(%1,%2).Select").arg(start).arg(end),
                   [&] { m_d.RangeSelect(start, end); });
    }
    void SetAttachedTemplateSaved(bool v) override {
        m_r.Esegui("AttachedTemplate.Saved=" + WordRecorder::Booleano(v),
                   [&] { m_d.SetAttachedTemplateSaved(v); });
    }

private:
    WordRecorder& m_r;
    IWordDocument& m_d;
};

} // namespace

WordRecorder::WordRecorder() = default;
WordRecorder::~WordRecorder() = default;

QString WordRecorder::Numero(double valore) {
    if (!std::isfinite(valore))
        return QString::number(valore);
    QString s = QString::number(valore, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == u"-0" ? QStringLiteral("0") : s;
}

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
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

void WordRecorder::FallisciSe(const QString& prefisso, int numero) {
    m_fallimenti.append({prefisso, numero});
}

void WordRecorder::Controlla(const QString& riga) {
    for (const auto& [prefisso, numero] : m_fallimenti)
        if (riga.startsWith(prefisso))
            throw cErrore(numero);
}

void WordRecorder::Fallita(qsizetype indice, int numero) {
    m_righe[indice] += QStringLiteral(" -> errore %1").arg(numero);
}

void WordRecorder::SetVisible(bool visible) {
    Esegui("Visible=" + Booleano(visible), [&] { m_modello.SetVisible(visible); });
}

bool WordRecorder::Visible() const {
    return m_modello.Visible();
}

double WordRecorder::CentimetersToPoints(double centimetres) {
    return Leggi("CentimetersToPoints(" + Numero(centimetres) + ")",
                 [&] { return m_modello.CentimetersToPoints(centimetres); });
}

IWordDocument& WordRecorder::DocumentsAdd() {
    IWordDocument& d =
        Esegui(QStringLiteral("Documents.Add"), [&]() -> IWordDocument& { return m_modello.DocumentsAdd(); });
    m_documenti.push_back(std::make_unique<RecDocumento>(*this, d));
    return *m_documenti.back();
}

void WordRecorder::SetSelectionStyle(const QString& styleName) {
    Esegui("Selection.ParagraphFormat.Style=" + Testo(styleName),
           [&] { m_modello.SetSelectionStyle(styleName); });
}

void WordRecorder::SetSelectionAlignment(int wdAlign) {
    Esegui(QStringLiteral("Selection.ParagraphFormat.Alignment=%1").arg(wdAlign),
           [&] { m_modello.SetSelectionAlignment(wdAlign); });
}

} // namespace platform::word
