// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/core/cErrore.h"
#include "platform/word/ModelloWord.h"

#include <QStringList>
#include <memory>
#include <vector>

// A word processor for tests: it writes every call it receives as one text line, in order, and
// runs the call on a document model (ModelloWord.h) so that positions, tables and errors are the
// ones the .docx writer would give. It never writes a file.
//
// Line format (Word's names; strings in double quotes with \\, \", \t, \n, \r and \xHH escapes for
// other control characters; numbers in decimal with at most four decimals and no trailing zeros,
// so 1.2 cm in points is 34.0157; booleans true/false). A call that reads a value ends in " -> "
// and the value; a call that fails ends in " -> errore N" (N the error number).
//
//   Documents.Add
//   CentimetersToPoints(1.2) -> 34.0157
//   Styles.Add("Domanda")
//   Style[Domanda].Font.Name="Arial"          .Font.Bold=true  .Font.Size=8  .Font.Italic=false
//   Style[Domanda].ParagraphFormat.Alignment=3   (also LeftIndent, FirstLineIndent, SpaceBefore,
//                                                  SpaceAfter)
//   Style[Domanda].NextParagraphStyle=-1
//   PageSetup.LineNumbering.Active=false       PageSetup.Orientation=0   PageSetup.TopMargin=34.0157
//   BuiltInDocumentProperties("Subject")="Quiz a risposta multipla"
//   ShowGrammaticalErrors=false                ShowSpellingErrors=false
//   Range().End -> 12
//   Paragraphs.Add
//   InsertBefore("1. Testo")                   (on the paragraph the last Paragraphs.Add returned,
//   ParagraphFormat.Style="Domanda"             or on an earlier one: the calls name no paragraph)
//   InsertBreak(7)
//   Range(12,340).ConvertToTable("\t")        (the table it makes is Table[1], then Table[2], ...)
//   Table[1].TopPadding=2.8346                 (also BottomPadding, LeftPadding, RightPadding, Spacing)
//   Table[1].Rows.AllowBreakAcrossPages=false  Table[1].AllowAutoFit=false
//   Table[1].AutoFitBehavior(1)
//   Table[1].Columns.Count -> 7                Table[1].Rows.Count -> 26
//   Table[1].Columns(3).Select                 Table[1].Rows(1).Select
//   Table[1].Rows(1).HeadingFormat=true
//   Table[1].Columns(1).SetWidth(32,0)
//   Table[1].Borders(-2).LineStyle=1           Table[1].Borders(-2).LineWidth=4
//   Table[1].Borders(-2).Color=-16777216       Table[1].Borders.Shadow=false
//   Selection.ParagraphFormat.Style="Risposta" Selection.ParagraphFormat.Alignment=2
//   Range(0,0).Select
//   Visible=true
//   AttachedTemplate.Saved=true
//   Range.Start -> 5   Range.End -> 9          (a paragraph's positions, when asked)

namespace platform::word {

class WordRecorder : public IWordApp {
public:
    WordRecorder();
    ~WordRecorder() override;

    void SetVisible(bool visible) override;
    bool Visible() const override;
    double CentimetersToPoints(double centimetres) override;
    IWordDocument& DocumentsAdd() override;
    void SetSelectionStyle(const QString& styleName) override;
    void SetSelectionAlignment(int wdAlign) override;

    // The lines written so far, and forgetting them.
    QStringList Righe() const { return m_righe; }
    void Azzera() { m_righe.clear(); }

    // Makes every later call whose line starts with the prefix fail with cErrore(numero), without
    // reaching the document, as Word refusing an operation.
    void FallisciSe(const QString& prefisso, int numero = 5);

    // The documents as the calls left them.
    const ModelloApp& Modello() const { return m_modello; }

    // The forms used in the lines.
    static QString Numero(double valore);
    static QString Testo(const QString& testo);
    static QString Booleano(bool valore) { return valore ? QStringLiteral("true") : QStringLiteral("false"); }

    // Writes the line and runs the call; a failure (injected or from the model) is noted on the
    // line and thrown on. The handles use it.
    template <class F> auto Esegui(const QString& riga, F&& chiamata) -> decltype(chiamata());
    // The same for a call that reads a value, written after " -> ".
    template <class F> auto Leggi(const QString& riga, F&& chiamata) -> decltype(chiamata());

private:
    void Controlla(const QString& riga);
    void Fallita(qsizetype indice, int numero);
    static QString Valore(int v) { return QString::number(v); }
    static QString Valore(double v) { return Numero(v); }

    ModelloApp m_modello;
    QStringList m_righe;
    QList<std::pair<QString, int>> m_fallimenti;
    std::vector<std::unique_ptr<IWordDocument>> m_documenti;
};

template <class F> auto WordRecorder::Esegui(const QString& riga, F&& chiamata) -> decltype(chiamata()) {
    m_righe.append(riga);
    const qsizetype indice = m_righe.size() - 1;
    try {
        Controlla(riga);
        return chiamata();
    } catch (const cErrore& e) {
        Fallita(indice, e.Numero());
        throw;
    }
}

template <class F> auto WordRecorder::Leggi(const QString& riga, F&& chiamata) -> decltype(chiamata()) {
    auto valore = Esegui(riga, std::forward<F>(chiamata));
    m_righe.last() += QStringLiteral(" -> ") + Valore(valore);
    return valore;
}

} // namespace platform::word
