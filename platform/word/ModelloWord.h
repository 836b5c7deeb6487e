// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/word/WordApi.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The document model behind the word-processor interface: paragraphs with styles, tables, page
// set-up, properties and the selection, with Word's character positions. The .docx writer writes
// it out; the recorder drives one to keep its positions true. It never touches a file.

namespace platform::word {

struct StileWord {
    QString nome;
    QString id; // the styleId in the package: letters and digits of the name, unique
    std::optional<QString> font;
    std::optional<bool> grassetto;
    std::optional<bool> corsivo;
    std::optional<double> dimensione; // points
    std::optional<int> allineamento;
    std::optional<double> rientroSinistro;
    std::optional<double> rientroPrimaRiga;
    std::optional<double> spazioPrima;
    std::optional<double> spazioDopo;
    std::optional<int> stileSuccessivo; // a built-in style number
};

// An image kept in the document: the bytes of its part and its size on the page.
struct ImmagineWord {
    QByteArray dati;
    QString estensione;                // "png" or "jpeg"
    double larghezza = 0, altezza = 0; // points
};
// The character that stands for the document's image of index k in a paragraph's text.
inline constexpr char16_t kPrimaImmagine = 0xE000;
inline constexpr int kMassimoImmagini = 0xF8FF - 0xE000 + 1;

struct ParagrafoWord {
    QString testo;                   // tab, line breaks and page breaks (code 12) included
    QString stile;                   // empty: the normal style
    std::optional<int> allineamento; // direct alignment, set through the selection
};

struct BordoWord {
    std::optional<int> stileLinea;
    std::optional<int> spessore;
    std::optional<int> colore;
};

struct TabellaWord {
    int indice = 0;
    int colonne = 0;
    QList<QList<ParagrafoWord>> righe; // every row has `colonne` cells
    std::optional<double> margineSopra, margineSotto, margineSinistro, margineDestro;
    std::optional<double> spaziatura;
    bool righeDivisibili = true;  // Rows.AllowBreakAcrossPages
    QList<int> righeIntestazione; // Rows(i).HeadingFormat, 1-based, in ascending order
    std::optional<bool> adattamentoConsentito;
    std::optional<int> adattamento;         // AutoFitBehavior
    QList<std::optional<double>> larghezze; // per column, points
    QMap<int, BordoWord> bordi;             // by Word's border number
    std::optional<bool> ombra;

    int Lunghezza() const; // in character positions
};

// One element of the body: a paragraph or a table.
struct BloccoWord {
    std::shared_ptr<ParagrafoWord> paragrafo;
    std::shared_ptr<TabellaWord> tabella;
    int Lunghezza() const;
};

struct ImpostaPagina {
    QMap<PageSetupBool, bool> booleani;
    QMap<PageSetupInt, int> interi;
    QMap<PageSetupLength, double> lunghezze; // points
};

class ModelloApp;

class ModelloDocumento : public IWordDocument {
public:
    explicit ModelloDocumento(ModelloApp& app);

    std::unique_ptr<IWordStyle> StylesAdd(const QString& name) override;
    void SetPageSetup(PageSetupBool property, bool value) override;
    void SetPageSetup(PageSetupInt property, int value) override;
    void SetPageSetup(PageSetupLength property, double points) override;
    void SetBuiltInProperty(const QString& name, const QString& value) override;
    void SetShowGrammaticalErrors(bool show) override;
    void SetShowSpellingErrors(bool show) override;
    int RangeEnd() const override { return m_lunghezza; }
    std::unique_ptr<IWordParagraph> ParagraphsAdd() override;
    std::unique_ptr<IWordTable> ConvertToTable(int start, int end, const QString& separator) override;
    void RangeSelect(int start, int end) override;
    void SetAttachedTemplateSaved(bool saved) override;

    // What the writer reads.
    const QList<BloccoWord>& Corpo() const { return m_corpo; }
    const QList<ImmagineWord>& Immagini() const { return m_immagini; }
    // Keeps an image and returns the character that stands for it.
    QChar AggiungiImmagine(ImmagineWord immagine);
    const QList<StileWord>& Stili() const { return m_stili; }
    const ImpostaPagina& Pagina() const { return m_pagina; }
    const QMap<QString, QString>& Proprieta() const { return m_proprieta; }
    bool MostraErroriGrammatica() const { return m_grammatica; }
    bool MostraErroriOrtografia() const { return m_ortografia; }
    bool ModelloSalvato() const { return m_modelloSalvato; }
    QDateTime Creazione() const { return m_creazione; }
    // The names the normal style answers to, and whether a style of that name exists.
    static bool StileNormale(const QString& nome);
    bool EsisteStile(const QString& nome) const;
    const StileWord* Stile(const QString& nome) const;
    // Counts changes, so that a writer knows whether the document changed since it was written.
    quint64 Versione() const { return m_versione; }

    // Used by the handles.
    StileWord& StileDaModificare(const QString& nome);
    int Inizio(const ParagrafoWord* p) const; // -1 when the paragraph is no longer in the body
    void Allunga(int caratteri);
    void Modificato() { ++m_versione; }
    ModelloApp& App() { return m_app; }
    TabellaWord* Tabella(int indice);

    // The paragraphs a range touches, as (block index) from first to last; tables included.
    std::pair<int, int> BlocchiToccati(int start, int end) const;

private:
    ModelloApp& m_app;
    QList<BloccoWord> m_corpo;
    QList<ImmagineWord> m_immagini;
    QList<StileWord> m_stili;
    ImpostaPagina m_pagina;
    QMap<QString, QString> m_proprieta;
    bool m_grammatica = true;
    bool m_ortografia = true;
    bool m_modelloSalvato = false;
    int m_lunghezza = 0;
    int m_tabelle = 0;
    std::vector<std::shared_ptr<TabellaWord>> m_tabelleVuote; // converted from no paragraph
    quint64 m_versione = 0;
    QDateTime m_creazione;
};

// The application: documents and the selection. SetVisible calls Mostra(), which the .docx writer
// overrides to write and open the document.
class ModelloApp : public IWordApp {
public:
    ModelloApp() = default;
    ~ModelloApp() override;

    void SetVisible(bool visible) override;
    bool Visible() const override { return m_visibile; }
    double CentimetersToPoints(double centimetres) override;
    IWordDocument& DocumentsAdd() override;
    void SetSelectionStyle(const QString& styleName) override;
    void SetSelectionAlignment(int wdAlign) override;

    const std::vector<std::unique_ptr<ModelloDocumento>>& Documenti() const { return m_documenti; }

    // The selection, set by the documents and tables.
    void SelezionaIntervallo(ModelloDocumento* doc, int start, int end);
    void SelezionaColonna(ModelloDocumento* doc, int tabella, int colonna);
    void SelezionaRiga(ModelloDocumento* doc, int tabella, int riga);

protected:
    virtual void Mostra() {}

private:
    enum class TipoSelezione { Nessuna, Intervallo, Colonna, Riga };
    QList<ParagrafoWord*> ParagrafiSelezionati();

    bool m_visibile = false;
    std::vector<std::unique_ptr<ModelloDocumento>> m_documenti;
    TipoSelezione m_tipo = TipoSelezione::Nessuna;
    ModelloDocumento* m_docSelezione = nullptr;
    int m_a = 0;
    int m_b = 0;
};

// Checks shared by the model and the writer. Each throws cErrore(5) with an Italian description
// for a value a document cannot hold.
namespace controllo {
void Allineamento(int wdAlign);
void Lunghezza(double points, double minimo, double massimo);
void StileLinea(int wdLineStyle);
void Spessore(int wdLineWidth);
void Colore(int wdColor);
void Bordo(int wdBorder);
} // namespace controllo

} // namespace platform::word

// Two shared pointers: a body of thousands of blocks grows and takes inserts by moving bytes.
Q_DECLARE_TYPEINFO(platform::word::BloccoWord, Q_RELOCATABLE_TYPE);
