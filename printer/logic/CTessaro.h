// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cQuesiti.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <memory>

namespace platform::word {
class IWordApp;
class IWordDocument;
class IWordParagraph;
class IWordTable;
} // namespace platform::word

namespace tessaro {

// The printer's central object: loads a handed-off test and builds the word-processor document
// of it, reporting progress through OnSetMax and OnSetCurrent.
class CTessaro : public QObject {
    Q_OBJECT
public:
    explicit CTessaro(QObject* parent = nullptr);
    ~CTessaro() override;

    // Layout for Build: 1 "Su più righe", 2 "Su più colonne"; anything else writes no questions.
    int Formato = 0;
    bool MostraArgomenti = false;
    bool MostraCodici = false;
    bool MostraDifficolta = false;
    // Adds "Soluzioni commentate" after the answer grid: each explained question's number,
    // correct letter and explanation.
    bool IncludiSpiegazioni = false;
    // The date the heading prints; an empty one is the day of the build.
    QDate DataStampa;

    // The loaded questions in the order of the test.
    cQuesiti& Quesiti() { return m_quesiti; }
    // The bank file whose "immagini" folder holds the questions' images (set by the loading).
    void SetPercorsoBanca(const QString& percorso) { m_percorsoBanca = percorso; }
    const cQuesiti& Quesiti() const { return m_quesiti; }

    // Reads the hand-off file, loads the bank it names from the bank folder and rebuilds the
    // test's question list in the handed-off order, mixing the answers when bShuffle. A first
    // line other than the session header leaves the list empty without error; every other
    // failure (file unreadable, too few lines or fields, a bank of another topic count, a code
    // missing from the bank or repeated) throws cErrore.
    void CaricaQuesitiDaSessione(const QString& sNomeFile, bool bShuffle);

    // Builds the whole document. Errors of the word processor or of the data leave at once as
    // cErrore; formatting steps that fail are skipped.
    void Build();

    // The word-processor application Build drives. Without one, the first Build creates the
    // platform's own (platform::word::CreaWordApp, error 429 when none can be made); a second
    // Build reuses it. A caller may hand over another one beforehand, e.g. a writer to a chosen file.
    void SetWordApp(std::unique_ptr<platform::word::IWordApp> app);
    platform::word::IWordApp* WordApp() const { return m_oWord.get(); }

    // The publisher's site, written into the document's properties.
    static QString IndirizzoSito();

    // The printed text of a question heading and the blanking of line breaks, as Build writes them.
    QString GetQuestionText(int n, const cQuesito& quesito, bool bNumbered) const;
    static QString RemoveLineBreaks(QString testo);
    // What the heading names as the test's topic: the topic of its questions, up to three of them
    // in the order they first come; "Argomenti vari" beyond; empty without questions.
    QString ArgomentoStampato() const;

Q_SIGNALS:
    void OnSetMax(int nMax);
    void OnSetCurrent(int nCurrent);

private:
    platform::word::IWordApp& GetWordApp();
    void CreateStyles(platform::word::IWordDocument& doc);
    void SetupPage(platform::word::IWordApp& app, platform::word::IWordDocument& doc);
    void SetDocumentProperties(platform::word::IWordDocument& doc);
    static void AddParagraph(platform::word::IWordDocument& doc, const QString& testo, const QString& stile);
    static void AddPageBreak(platform::word::IWordDocument& doc);
    // The heading of the questions' page: the topic as the title, the date, the number of
    // questions and a line for the candidate's name.
    void AddIntestazione(platform::word::IWordDocument& doc);
    // A paragraph of the heading or a label: as AddParagraph, but a style that cannot be set is
    // skipped.
    static void AddTitolo(platform::word::IWordDocument& doc, const QString& testo, const QString& stile);
    void AddSoluzioniCommentate(platform::word::IWordDocument& doc);
    static void SetTableBorders(platform::word::IWordTable& table);
    static void SetTableBorder(platform::word::IWordTable& table, int wdBorder);

    // The question's images, each in a paragraph of its own (or in the question's cell), no wider
    // than the text; one that cannot be read is named instead.
    void AddImmagini(platform::word::IWordParagraph& p, const cQuesito& q, double larghezza) const;

    cQuesiti m_quesiti;
    QString m_percorsoBanca; // the bank the questions were read from, beside its images
    std::unique_ptr<platform::word::IWordApp> m_oWord;
};

// The bank file a hand-off names, reduced to what may be opened in the bank folder: a bare
// file name. Anything naming another folder gives the empty text (a bank that cannot be opened).
QString NomeBancaSicuro(const QString& nome);

} // namespace tessaro
