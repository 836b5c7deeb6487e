// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/word/ModelloWord.h"

#include "platform/core/cErrore.h"
#include "platform/immagini/LetturaImmagine.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace platform::word {

namespace {

// Every refused argument becomes Err::InvalidProcedureCall with a readable description. Because it
// is noreturn, callers can use it in a switch default or after a check without supplying a
// fallback value.
[[noreturn]] void Rifiuta(const QString& descrizione) {
    throw cErrore(Err::InvalidProcedureCall, descrizione);
}

// Declared here because ParagrafoHandle calls it before its definition further down.
ImmagineWord LeggiImmagineWord(const QString& fileName, double maxWidthPoints);

// Word's longest measure: 22 inches.
constexpr double MassimoPunti = 1584.0;

// Keeps only the ASCII letters and digits of the name. Examples: "Titolo 1" gives "Titolo1", "1a"
// gives "Stile1a", and a name with no such character gives "Stile". Ids already taken, or the
// reserved ones, compared without case, get a number from 2 appended, so a second "Titolo 1"
// becomes "Titolo12".
QString IdStile(const QString& nome, const QList<StileWord>& esistenti) {
    QString base;
    for (QChar c : nome)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            base += c;
    if (base.isEmpty() || base.front().isDigit())
        base.prepend(u"Stile");
    auto usato = [&](const QString& id) {
        if (id.compare(u"Normal", Qt::CaseInsensitive) == 0 ||
            id.compare(u"TableGrid", Qt::CaseInsensitive) == 0 ||
            id.compare(u"TableNormal", Qt::CaseInsensitive) == 0)
            return true;
        for (const StileWord& s : esistenti)
            if (s.id.compare(id, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString id = base;
    for (int n = 2; usato(id); ++n)
        id = base + QString::number(n);
    return id;
}

// Holds the style's name, not a pointer into m_stili, and finds the style again on every setter.
// Each setter marks the document modified through Stile() before changing the field.
class StileHandle : public IWordStyle {
public:
    StileHandle(ModelloDocumento& doc, QString nome) : m_doc(doc), m_nome(std::move(nome)) {}
    QString Name() const override { return m_nome; }
    void SetFontName(const QString& name) override {
        // A font name must be non-blank and at most 31 characters long.
        if (name.trimmed().isEmpty() || name.size() > 31)
            Rifiuta(QStringLiteral("Nome del carattere non valido"));
        Stile().font = name;
    }
    void SetFontBold(bool bold) override { Stile().grassetto = bold; }
    void SetFontSize(double points) override {
        controllo::Lunghezza(points, 1, 1638);
        // Example: 10.3 points becomes 20.6 half points, which rounds to 21, so 10.5 is stored;
        // 10.2 gives 20.4, which rounds to 20, so 10.0 is stored.
        Stile().dimensione = std::round(points * 2) / 2; // sizes go in half points
    }
    void SetFontItalic(bool italic) override { Stile().corsivo = italic; }
    void SetAlignment(int wdAlign) override {
        controllo::Allineamento(wdAlign);
        Stile().allineamento = wdAlign;
    }
    void SetLeftIndent(double points) override {
        controllo::Lunghezza(points, -MassimoPunti, MassimoPunti);
        Stile().rientroSinistro = points;
    }
    void SetFirstLineIndent(double points) override {
        controllo::Lunghezza(points, -MassimoPunti, MassimoPunti);
        Stile().rientroPrimaRiga = points;
    }
    void SetSpaceBefore(double points) override {
        controllo::Lunghezza(points, 0, MassimoPunti);
        Stile().spazioPrima = points;
    }
    void SetSpaceAfter(double points) override {
        controllo::Lunghezza(points, 0, MassimoPunti);
        Stile().spazioDopo = points;
    }
    void SetNextParagraphStyle(int wdBuiltInStyle) override {
        // Only wd::StyleNormal is accepted as the following style; any other value is refused.
        if (wdBuiltInStyle != wd::StyleNormal)
            Rifiuta(QStringLiteral("Stile successivo non disponibile"));
        Stile().stileSuccessivo = wdBuiltInStyle;
    }

private:
    StileWord& Stile() {
        m_doc.Modificato();
        return m_doc.StileDaModificare(m_nome);
    }
    ModelloDocumento& m_doc;
    QString m_nome;
};

class ParagrafoHandle : public IWordParagraph {
public:
    // Keeps a weak_ptr, so a handle outlives its paragraph without keeping it alive. Paragrafo()
    // then detects a paragraph that is gone.
    ParagrafoHandle(ModelloDocumento& doc, std::weak_ptr<ParagrafoWord> p) : m_doc(doc), m_p(std::move(p)) {}
    int Start() const override { return m_doc.Inizio(Paragrafo()); }
    // The extra 1 is the paragraph mark. Example: a paragraph at 10 holding "abc" ends at 14,
    // which is where the next block starts.
    int End() const override { return Start() + int(Paragrafo()->testo.size()) + 1; }
    void InsertBefore(const QString& text) override {
        ParagrafoWord* p = Paragrafo();
        if (p->testo.isEmpty())
            p->testo = text; // shared, not copied
        else
            p->testo.prepend(text);
        // Every change to a text length must go through Allunga. Inizio and BlocchiToccati derive
        // each offset from m_lunghezza minus block lengths, so a missed update shifts every later
        // position.
        m_doc.Allunga(int(text.size()));
    }
    void SetStyle(const QString& styleName) override {
        if (!m_doc.EsisteStile(styleName))
            Rifiuta(QStringLiteral("Lo stile \"%1\" non esiste").arg(styleName));
        ParagrafoWord* p = Paragrafo();
        // The normal style is stored as an empty name, whichever of its accepted spellings was
        // given.
        p->stile = ModelloDocumento::StileNormale(styleName) ? QString() : styleName;
        m_doc.Modificato();
    }
    void InsertBreak(int wdBreakType) override {
        QChar c;
        switch (wdBreakType) {
        case wd::PageBreak:
            c = QChar(12);
            break;
        case wd::LineBreak:
            c = QChar(11);
            break;
        case wd::ColumnBreak:
            c = QChar(14);
            break;
        default:
            Rifiuta(QStringLiteral("Tipo di interruzione non disponibile"));
        }
        // The break is one control character at the end of the text, so it counts as one position
        // in the document length.
        Paragrafo()->testo.append(c);
        m_doc.Allunga(1);
    }
    void InlineShapesAddPicture(const QString& fileName, double maxWidthPoints) override {
        ParagrafoWord* p = Paragrafo();
        // Paragrafo() runs first, so a stale handle fails before the file is read. The image is
        // read before the text changes, so a refused image leaves the paragraph untouched. The
        // returned character is prepended, which puts the picture at the start of the paragraph.
        const QChar c = m_doc.AggiungiImmagine(LeggiImmagineWord(fileName, maxWidthPoints));
        p->testo.prepend(c);
        m_doc.Allunga(1);
    }

private:
    ParagrafoWord* Paragrafo() const {
        auto p = m_p.lock();
        // Checks both that the paragraph is alive and that it is still in the body, because
        // ConvertToTable takes paragraphs out of m_corpo while a caller may still hold a shared
        // pointer to them.
        if (!p || m_doc.Inizio(p.get()) < 0)
            throw cErrore(Err::ObjectRequired, QStringLiteral("Il paragrafo non è più nel documento"));
        return p.get();
    }
    ModelloDocumento& m_doc;
    std::weak_ptr<ParagrafoWord> m_p;
};

class TabellaHandle : public IWordTable {
public:
    // Identifies the table by its number rather than a pointer. L() finds the table each time, in
    // the body or among the empty tables, so the handle follows the table wherever it is stored.
    TabellaHandle(ModelloDocumento& doc, int indice) : m_doc(doc), m_indice(indice) {}
    int Index() const override { return m_indice; }
    void SetTopPadding(double points) override { T().margineSopra = Margine(points); }
    void SetBottomPadding(double points) override { T().margineSotto = Margine(points); }
    void SetLeftPadding(double points) override { T().margineSinistro = Margine(points); }
    void SetRightPadding(double points) override { T().margineDestro = Margine(points); }
    void SetSpacing(double points) override { T().spaziatura = Margine(points); }
    void SetRowsAllowBreakAcrossPages(bool allow) override { T().righeDivisibili = allow; }
    void SetAllowAutoFit(bool allow) override { T().adattamentoConsentito = allow; }
    void AutoFitBehavior(int wdAutoFit) override {
        // Only values from wd::AutoFitFixed to wd::AutoFitWindow are accepted.
        if (wdAutoFit < wd::AutoFitFixed || wdAutoFit > wd::AutoFitWindow)
            Rifiuta(QStringLiteral("Adattamento della tabella non valido"));
        TabellaWord& t = T();
        t.adattamento = wdAutoFit;
        // As in Word: fitting to the contents or the window forgets fixed widths.
        if (wdAutoFit != wd::AutoFitFixed) {
            t.adattamentoConsentito = true;
            for (auto& l : t.larghezze)
                l.reset();
        }
    }
    int ColumnsCount() const override { return L().colonne; }
    int RowsCount() const override { return int(L().righe.size()); }
    void ColumnSelect(int column) override {
        Colonna(column);
        // Colonna validates the index first, so a bad column throws before the selection changes.
        m_doc.App().SelezionaColonna(&m_doc, m_indice, column);
    }
    void RowSelect(int row) override {
        if (row < 1 || row > RowsCount())
            throw cErrore(Err::SubscriptOutOfRange, QStringLiteral("La riga %1 non esiste").arg(row));
        m_doc.App().SelezionaRiga(&m_doc, m_indice, row);
    }
    void RowSetHeadingFormat(int row, bool heading) override {
        if (row < 1 || row > RowsCount())
            throw cErrore(Err::SubscriptOutOfRange, QStringLiteral("La riga %1 non esiste").arg(row));
        // Heading rows are kept sorted and without duplicates. Example: with {1, 3}, setting row 2
        // inserts it between them; setting row 3 again changes nothing; clearing row 4 changes
        // nothing.
        QList<int>& righe = T().righeIntestazione;
        const auto dove = std::lower_bound(righe.begin(), righe.end(), row);
        const bool presente = dove != righe.end() && *dove == row;
        if (heading && !presente)
            righe.insert(dove, row);
        else if (!heading && presente)
            righe.erase(dove);
    }
    void ColumnSetWidth(int column, double points, int wdRulerStyle) override {
        Colonna(column);
        controllo::Lunghezza(points, 0.1, MassimoPunti);
        if (wdRulerStyle != wd::AdjustNone)
            Rifiuta(QStringLiteral("Modo di adattamento del righello non disponibile"));
        // Columns are 1-based. larghezze was sized to the column count when the table was made.
        T().larghezze[column - 1] = points;
    }
    void SetBorderLineStyle(int wdBorder, int wdLineStyle) override {
        controllo::Bordo(wdBorder);
        controllo::StileLinea(wdLineStyle);
        // The validated border constant itself is the key into bordi.
        T().bordi[wdBorder].stileLinea = wdLineStyle;
    }
    void SetBorderLineWidth(int wdBorder, int wdLineWidth) override {
        controllo::Bordo(wdBorder);
        controllo::Spessore(wdLineWidth);
        T().bordi[wdBorder].spessore = wdLineWidth;
    }
    void SetBorderColor(int wdBorder, int wdColor) override {
        controllo::Bordo(wdBorder);
        controllo::Colore(wdColor);
        T().bordi[wdBorder].colore = wdColor;
    }
    void SetBordersShadow(bool shadow) override { T().ombra = shadow; }

private:
    // L() only looks the table up, so reads such as ColumnsCount leave the document unmodified.
    // T() marks the document modified first and is used by every setter.
    TabellaWord& L() const {
        TabellaWord* t = m_doc.Tabella(m_indice);
        if (!t)
            throw cErrore(Err::ObjectRequired, QStringLiteral("La tabella non è più nel documento"));
        return *t;
    }
    TabellaWord& T() {
        m_doc.Modificato();
        return L();
    }
    void Colonna(int column) {
        if (column < 1 || column > ColumnsCount())
            throw cErrore(Err::SubscriptOutOfRange, QStringLiteral("La colonna %1 non esiste").arg(column));
    }
    static double Margine(double points) {
        controllo::Lunghezza(points, 0, MassimoPunti);
        return points;
    }
    ModelloDocumento& m_doc;
    int m_indice;
};

// An image file as the document keeps it: a PNG or a JPEG as it stands, anything else (an SVG)
// drawn at twice the size it takes on the page and kept as a PNG. Read with the limits of every
// image of the questions; one that cannot be read is refused.
ImmagineWord LeggiImmagineWord(const QString& fileName, double maxWidthPoints) {
    // The whole file is read once. The same bytes serve to detect the format and to decode the
    // image, so the format comes from the content, not from the file name.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        Rifiuta(QStringLiteral("Impossibile aprire l'immagine %1").arg(QFileInfo(fileName).fileName()));
    const QByteArray dati = f.readAll();
    QBuffer b;
    b.setData(dati);
    b.open(QIODevice::ReadOnly);
    const QByteArray formato = QImageReader::imageFormat(&b).toLower();
    // A null image means the shared reader refused the data, and its error text is passed on to
    // the caller.
    const platform::immagini::Esito letta = platform::immagini::LeggiDati(dati);
    if (letta.immagine.isNull())
        Rifiuta(QStringLiteral("Immagine %1: %2").arg(QFileInfo(fileName).fileName(), letta.errore));
    ImmagineWord out;
    // 96 dots per inch, 72 points per inch.
    out.larghezza = letta.immagine.width() * 0.75;
    out.altezza = letta.immagine.height() * 0.75;
    // A maxWidthPoints of zero or less means no limit. Scaling keeps the aspect ratio: 600×450
    // with a limit of 300 becomes 300×225.
    const double massima = maxWidthPoints > 0 ? maxWidthPoints : out.larghezza;
    if (out.larghezza > massima) {
        out.altezza *= massima / out.larghezza;
        out.larghezza = massima;
    }
    // PNG and JPEG bytes are stored unchanged. Both "jpeg" and "jpg" are stored with the extension
    // "jpeg".
    if (formato == "png" || formato == "jpeg" || formato == "jpg") {
        out.dati = dati;
        out.estensione = formato == "png" ? QStringLiteral("png") : QStringLiteral("jpeg");
        return out;
    }
    // Twice the pixel size of the placed image. Example: 300×225 points is 400×300 pixels, so the
    // image is drawn at 800×600. The ceiling keeps a fractional size from losing a pixel.
    const QSize misura(int(std::ceil(out.larghezza / 0.75 * 2)), int(std::ceil(out.altezza / 0.75 * 2)));
    const platform::immagini::Esito disegnata = platform::immagini::LeggiDati(dati, misura);
    // If drawing at the new size fails, the first decoded image is saved as the PNG instead.
    const QImage img = disegnata.immagine.isNull() ? letta.immagine : disegnata.immagine;
    QBuffer png(&out.dati);
    png.open(QIODevice::WriteOnly);
    if (!img.save(&png, "PNG"))
        Rifiuta(QStringLiteral("Immagine %1: conversione non riuscita").arg(QFileInfo(fileName).fileName()));
    out.estensione = QStringLiteral("png");
    return out;
}

} // namespace

namespace controllo {
void Allineamento(int wdAlign) {
    // Accepts values from wd::AlignParagraphLeft through 4.
    if (wdAlign < wd::AlignParagraphLeft || wdAlign > 4)
        Rifiuta(QStringLiteral("Allineamento non valido: %1").arg(wdAlign));
}
void Lunghezza(double points, double minimo, double massimo) {
    // isfinite is needed because a NaN fails both comparisons and would otherwise pass the range
    // check.
    if (!std::isfinite(points) || points < minimo || points > massimo)
        Rifiuta(QStringLiteral("Misura fuori dall'intervallo consentito: %1").arg(points));
}
void StileLinea(int wdLineStyle) {
    if (wdLineStyle < wd::LineStyleNone || wdLineStyle > 7)
        Rifiuta(QStringLiteral("Stile di linea non disponibile: %1").arg(wdLineStyle));
}
void Spessore(int wdLineWidth) {
    // Only these line widths are accepted; any other value is refused.
    static const int validi[] = {2, 4, 6, 8, 12, 18, 24, 36, 48};
    for (int v : validi)
        if (v == wdLineWidth)
            return;
    Rifiuta(QStringLiteral("Spessore di linea non valido: %1").arg(wdLineWidth));
}
void Colore(int wdColor) {
    // wd::ColorAutomatic is accepted as a special value; any other colour must lie between 0 and
    // 0xFFFFFF.
    if (wdColor != wd::ColorAutomatic && (wdColor < 0 || wdColor > 0xFFFFFF))
        Rifiuta(QStringLiteral("Colore non valido: %1").arg(wdColor));
}
void Bordo(int wdBorder) {
    // An unknown border is reported as Err::SubscriptOutOfRange, not as an invalid argument.
    if (wdBorder < wd::BorderDiagonalUp || wdBorder > wd::BorderTop)
        throw cErrore(Err::SubscriptOutOfRange, QStringLiteral("Il bordo %1 non esiste").arg(wdBorder));
}
} // namespace controllo

// Each cell counts its text plus one mark, and each row adds one more. Example: a row of "a" and
// "bc" counts 2 + 3 + 1 = 6.
int TabellaWord::Lunghezza() const {
    int n = 0;
    for (const auto& riga : righe) {
        for (const ParagrafoWord& c : riga)
            n += int(c.testo.size()) + 1;
        n += 1;
    }
    return n;
}

int BloccoWord::Lunghezza() const {
    // A block with neither a paragraph nor a table counts for 0.
    return paragrafo ? int(paragrafo->testo.size()) + 1 : (tabella ? tabella->Lunghezza() : 0);
}

ModelloDocumento::ModelloDocumento(ModelloApp& app)
    : m_app(app), m_creazione(QDateTime::currentDateTimeUtc()) {
    // A new document holds one empty final paragraph, and its mark makes the length 1.
    // ParagraphsAdd and ConvertToTable keep that paragraph last.
    m_corpo.append(BloccoWord{std::make_shared<ParagrafoWord>(), nullptr});
    m_lunghezza = 1;
}

bool ModelloDocumento::StileNormale(const QString& nome) {
    return nome.compare(u"Normal", Qt::CaseInsensitive) == 0 ||
           nome.compare(u"Normale", Qt::CaseInsensitive) == 0;
}

bool ModelloDocumento::EsisteStile(const QString& nome) const {
    return StileNormale(nome) || Stile(nome);
}

const StileWord* ModelloDocumento::Stile(const QString& nome) const {
    // Names differ in more than letter case, so a name given as it was added is the one; that is
    // the usual case, and the cheaper comparison.
    for (const StileWord& s : m_stili)
        if (s.nome == nome)
            return &s;
    for (const StileWord& s : m_stili)
        if (s.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Matches names only without regard to case. A missing style is reported as Err::ObjectRequired,
// the same error a removed table or paragraph gives.
StileWord& ModelloDocumento::StileDaModificare(const QString& nome) {
    for (StileWord& s : m_stili)
        if (s.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return s;
    throw cErrore(Err::ObjectRequired, QStringLiteral("Lo stile \"%1\" non esiste").arg(nome));
}

std::unique_ptr<IWordStyle> ModelloDocumento::StylesAdd(const QString& name) {
    // The name must be non-blank and at most 253 characters. Duplicates are checked without case,
    // and "Normal" and "Normale" count as existing.
    if (name.trimmed().isEmpty() || name.size() > 253)
        Rifiuta(QStringLiteral("Nome di stile non valido"));
    if (EsisteStile(name))
        Rifiuta(QStringLiteral("Esiste già uno stile con il nome \"%1\"").arg(name));
    StileWord s;
    s.nome = name;
    s.id = IdStile(name, m_stili);
    m_stili.append(s);
    Modificato();
    // The handle keeps the name as given; StileDaModificare matches it without case later.
    return std::make_unique<StileHandle>(*this, name);
}

void ModelloDocumento::SetPageSetup(PageSetupBool property, bool value) {
    m_pagina.booleani[property] = value;
    Modificato();
}

void ModelloDocumento::SetPageSetup(PageSetupInt property, int value) {
    // Each property has its own valid range. Both trays accept any non-negative value.
    bool valido = true;
    switch (property) {
    case PageSetupInt::Orientation:
        valido = value == 0 || value == 1;
        break;
    case PageSetupInt::SectionStart:
        valido = value >= 0 && value <= 4;
        break;
    case PageSetupInt::VerticalAlignment:
        valido = value >= 0 && value <= 3;
        break;
    case PageSetupInt::GutterPos:
        valido = value >= 0 && value <= 2;
        break;
    case PageSetupInt::BookFoldPrintingSheets:
        valido = value >= 1 && value <= 10000;
        break;
    case PageSetupInt::FirstPageTray:
    case PageSetupInt::OtherPagesTray:
        valido = value >= 0;
        break;
    }
    if (!valido)
        Rifiuta(QStringLiteral("Valore non valido per %1: %2").arg(NomeProprieta(property)).arg(value));
    m_pagina.interi[property] = value;
    Modificato();
}

void ModelloDocumento::SetPageSetup(PageSetupLength property, double points) {
    switch (property) {
    case PageSetupLength::PageWidth:
    case PageSetupLength::PageHeight:
        // Page sizes must be at least 7.2 points. Top and bottom margins may be negative; every
        // other length must be between 0 and MassimoPunti.
        controllo::Lunghezza(points, 7.2, MassimoPunti);
        break;
    case PageSetupLength::TopMargin:
    case PageSetupLength::BottomMargin:
        controllo::Lunghezza(points, -MassimoPunti, MassimoPunti);
        break;
    default:
        controllo::Lunghezza(points, 0, MassimoPunti);
        break;
    }
    m_pagina.lunghezze[property] = points;
    Modificato();
}

void ModelloDocumento::SetBuiltInProperty(const QString& name, const QString& value) {
    static const QStringList nomi = {QStringLiteral("Title"),    QStringLiteral("Subject"),
                                     QStringLiteral("Author"),   QStringLiteral("Keywords"),
                                     QStringLiteral("Comments"), QStringLiteral("Category"),
                                     QStringLiteral("Company"),  QStringLiteral("Manager")};
    for (const QString& n : nomi)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            // The name is matched without case but stored with its listed spelling, so "title" is
            // saved under "Title".
            m_proprieta[n] = value;
            Modificato();
            return;
        }
    Rifiuta(QStringLiteral("Proprietà del documento sconosciuta: %1").arg(name));
}

void ModelloDocumento::SetShowGrammaticalErrors(bool show) {
    m_grammatica = show;
    Modificato();
}

void ModelloDocumento::SetShowSpellingErrors(bool show) {
    m_ortografia = show;
    Modificato();
}

void ModelloDocumento::SetAttachedTemplateSaved(bool saved) {
    // Unlike the other setters, this one does not mark the document modified.
    m_modelloSalvato = saved;
}

QChar ModelloDocumento::AggiungiImmagine(ImmagineWord immagine) {
    // The number of images is capped at kMassimoImmagini. The n-th image is represented in the
    // text by the character kPrimaImmagine + n − 1, so the first image uses kPrimaImmagine itself.
    if (m_immagini.size() >= kMassimoImmagini)
        Rifiuta(QStringLiteral("Troppe immagini nel documento"));
    m_immagini.append(std::move(immagine));
    Modificato();
    return QChar(char16_t(kPrimaImmagine + m_immagini.size() - 1));
}

std::unique_ptr<IWordParagraph> ModelloDocumento::ParagraphsAdd() {
    auto p = std::make_shared<ParagrafoWord>();
    // A new paragraph is inserted before the final paragraph, which stays last. Its mark adds 1 to
    // the length.
    m_corpo.insert(m_corpo.size() - 1, BloccoWord{p, nullptr});
    Allunga(1);
    return std::make_unique<ParagrafoHandle>(*this, p);
}

void ModelloDocumento::Allunga(int caratteri) {
    m_lunghezza += caratteri;
    Modificato();
}

int ModelloDocumento::Inizio(const ParagrafoWord* p) const {
    // The paragraph a caller works on is nearly always one of the last: look from the end.
    int fine = m_lunghezza;
    // Walks back from the total, subtracting each block's length. Example: block lengths [4, 6, 1]
    // total 11; for the middle block, 11 − 1 = 10, then 10 − 6 = 4 is its start. If the paragraph
    // is not found, the result is -1, which the handles use to spot a removed paragraph.
    for (qsizetype i = m_corpo.size() - 1; i >= 0; --i) {
        const BloccoWord& b = m_corpo[i];
        fine -= b.Lunghezza();
        if (b.paragrafo.get() == p)
            return fine;
    }
    return -1;
}

TabellaWord* ModelloDocumento::Tabella(int indice) {
    // The table a caller works on is nearly always one of the last blocks.
    for (auto b = m_corpo.crbegin(); b != m_corpo.crend(); ++b)
        if (b->tabella && b->tabella->indice == indice)
            return b->tabella.get();
    // A table made from a range with no paragraphs is never in the body, so it is found here.
    for (const auto& t : m_tabelleVuote)
        if (t->indice == indice)
            return t.get();
    return nullptr;
}

std::pair<int, int> ModelloDocumento::BlocchiToccati(int start, int end) const {
    int primo = -1, ultimo = -1;
    int s = 0;
    for (qsizetype i = 0; i < m_corpo.size(); ++i) {
        const int e = s + m_corpo[i].Lunghezza();
        // Block i covers [s, e). An empty range selects the block containing start; any other
        // range selects every block it overlaps. Example: with lengths [4, 6, 1], (4, 4) gives
        // block 1 and (3, 5) gives blocks 0 to 1.
        const bool tocca = start == end ? (s <= start && start < e) : (start < e && s < end);
        if (tocca) {
            if (primo < 0)
                primo = int(i);
            ultimo = int(i);
        } else if (primo >= 0) {
            // Touched blocks are contiguous, so the first block after them ends the search.
            break;
        }
        s = e;
    }
    return {primo, ultimo};
}

std::unique_ptr<IWordTable> ModelloDocumento::ConvertToTable(int start, int end, const QString& separator) {
    // The range must satisfy 0 ≤ start ≤ end ≤ the document length.
    if (start < 0 || end < start || end > m_lunghezza)
        Rifiuta(QStringLiteral("Intervallo fuori dal documento: %1-%2").arg(start).arg(end));
    if (separator.isEmpty())
        Rifiuta(QStringLiteral("Separatore vuoto"));
    auto [primo, ultimo] = BlocchiToccati(start, end);
    const int finale = int(m_corpo.size()) - 1;
    if (ultimo == finale)
        --ultimo; // the final paragraph never goes into a table
    auto t = std::make_shared<TabellaWord>();
    // Table numbers grow with each conversion, empty ones included, and are not reused, so a
    // handle's number never comes to name a different table.
    t->indice = ++m_tabelle;
    Modificato();
    // No paragraph in range gives a table without rows. It is kept in m_tabelleVuote so that its
    // handle can still find it.
    if (primo < 0 || primo > ultimo) {
        m_tabelleVuote.push_back(t);
        return std::make_unique<TabellaHandle>(*this, t->indice);
    }
    // All touched blocks are checked before the body changes, so a range that crosses a table
    // leaves the blocks as they were.
    for (int i = primo; i <= ultimo; ++i)
        if (m_corpo[i].tabella)
            Rifiuta(QStringLiteral("L'intervallo comprende una tabella"));
    int vecchia = 0;
    for (int i = primo; i <= ultimo; ++i) {
        const ParagrafoWord& p = *m_corpo[i].paragrafo;
        vecchia += int(p.testo.size()) + 1;
        QList<ParagrafoWord> riga;
        // Each paragraph becomes one row, with empty fields kept: "a;;b" split on ";" gives the
        // cells "a", "", "b". Each cell takes the paragraph's style and alignment.
        for (const QString& campo : p.testo.split(separator, Qt::KeepEmptyParts))
            riga.append(ParagrafoWord{campo, p.stile, p.allineamento});
        t->colonne = std::max(t->colonne, int(riga.size()));
        t->righe.append(riga);
    }
    for (int r = 0; r < t->righe.size(); ++r) {
        // Splitting always yields at least one field, so front() exists. Short rows are padded
        // with empty cells in the first cell's style.
        const ParagrafoWord modello = t->righe[r].front();
        while (t->righe[r].size() < t->colonne)
            t->righe[r].append(ParagrafoWord{QString(), modello.stile, modello.allineamento});
    }
    t->larghezze.resize(t->colonne);
    // Example: the paragraphs "a;b" (4) and "c" (2) count 6. The resulting table counts 2 + 2 + 1
    // for the first row and 2 + 1 + 1 for the second, which is 9, so the length grows by 3.
    m_corpo.remove(primo, ultimo - primo + 1);
    m_corpo.insert(primo, BloccoWord{nullptr, t});
    m_lunghezza += t->Lunghezza() - vecchia;
    return std::make_unique<TabellaHandle>(*this, t->indice);
}

void ModelloDocumento::RangeSelect(int start, int end) {
    if (start < 0 || end < start || end > m_lunghezza)
        Rifiuta(QStringLiteral("Intervallo fuori dal documento: %1-%2").arg(start).arg(end));
    m_app.SelezionaIntervallo(this, start, end);
}

ModelloApp::~ModelloApp() = default;

void ModelloApp::SetVisible(bool visible) {
    // Every time, not only the first: a second document made while visible must be shown as well.
    m_visibile = visible;
    if (visible)
        Mostra();
}

double ModelloApp::CentimetersToPoints(double centimetres) {
    // Example: 2.54 cm gives 72 points.
    return centimetres * 72.0 / 2.54;
}

IWordDocument& ModelloApp::DocumentsAdd() {
    // Each document is kept in a unique_ptr, so the returned reference stays valid as more
    // documents are added.
    m_documenti.push_back(std::make_unique<ModelloDocumento>(*this));
    return *m_documenti.back();
}

void ModelloApp::SelezionaIntervallo(ModelloDocumento* doc, int start, int end) {
    // Only one selection exists per application. m_a and m_b hold start and end for a range, or a
    // table number and a 1-based column or row.
    m_tipo = TipoSelezione::Intervallo;
    m_docSelezione = doc;
    m_a = start;
    m_b = end;
}

void ModelloApp::SelezionaColonna(ModelloDocumento* doc, int tabella, int colonna) {
    m_tipo = TipoSelezione::Colonna;
    m_docSelezione = doc;
    m_a = tabella;
    m_b = colonna;
}

void ModelloApp::SelezionaRiga(ModelloDocumento* doc, int tabella, int riga) {
    m_tipo = TipoSelezione::Riga;
    m_docSelezione = doc;
    m_a = tabella;
    m_b = riga;
}

QList<ParagrafoWord*> ModelloApp::ParagrafiSelezionati() {
    QList<ParagrafoWord*> out;
    if (m_tipo == TipoSelezione::Nessuna || !m_docSelezione)
        throw cErrore(Err::InvalidProcedureCall, QStringLiteral("Nessuna selezione"));
    ModelloDocumento& doc = *m_docSelezione;
    if (m_tipo == TipoSelezione::Intervallo) {
        // Both ends are clamped to the document's current end, because the length may have changed
        // since the selection was checked.
        const int a = std::min(m_a, doc.RangeEnd()), b = std::min(m_b, doc.RangeEnd());
        auto [primo, ultimo] = doc.BlocchiToccati(a, b);
        // The i >= 0 test covers BlocchiToccati returning (-1, -1), which selects nothing.
        for (int i = primo; i >= 0 && i <= ultimo; ++i) {
            const BloccoWord& blocco = doc.Corpo()[i];
            if (blocco.paragrafo)
                out.append(blocco.paragrafo.get());
            else
                for (auto& riga : blocco.tabella->righe)
                    for (auto& cella : riga)
                        out.append(&cella);
        }
        return out;
    }
    // Column and row selections look the table up again by number; a table no longer found is
    // reported as no selection.
    TabellaWord* t = doc.Tabella(m_a);
    if (!t)
        throw cErrore(Err::InvalidProcedureCall, QStringLiteral("Nessuna selezione"));
    if (m_tipo == TipoSelezione::Colonna) {
        for (auto& riga : t->righe)
            if (m_b - 1 < riga.size())
                out.append(&riga[m_b - 1]);
    } else if (m_b - 1 < t->righe.size()) {
        for (auto& cella : t->righe[m_b - 1])
            out.append(&cella);
    }
    return out;
}

void ModelloApp::SetSelectionStyle(const QString& styleName) {
    // The selection is gathered before the style is checked, so a missing selection is reported
    // first.
    QList<ParagrafoWord*> paragrafi = ParagrafiSelezionati();
    if (!m_docSelezione->EsisteStile(styleName))
        Rifiuta(QStringLiteral("Lo stile \"%1\" non esiste").arg(styleName));
    const QString stile = ModelloDocumento::StileNormale(styleName) ? QString() : styleName;
    for (ParagrafoWord* p : paragrafi)
        p->stile = stile;
    m_docSelezione->Modificato();
}

void ModelloApp::SetSelectionAlignment(int wdAlign) {
    controllo::Allineamento(wdAlign);
    for (ParagrafoWord* p : ParagrafiSelezionati())
        p->allineamento = wdAlign;
    m_docSelezione->Modificato();
}

} // namespace platform::word
