// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/word/ModelloWord.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The stand-alone word processor: it keeps the document in memory (ModelloWord.h) and, when the
// application is made visible, writes it as an Office Open XML document (.docx) and opens it with
// the desktop's default application.
//
// Where it writes: by default into the user's documents folder under a new name,
// "Test yyyy-MM-dd HH.mm.docx", adding " (2)", " (3)", ... rather than overwriting a file. With
// Opzioni::file set it writes exactly there instead (replacing that file), and Opzioni::apri =
// false writes without opening anything (for the command-line tool). How a written file reaches
// the user is the program's to say (SetApertura): the windows open it with the desktop and tell
// where it is when nothing opens it; this writer itself needs no window.

namespace platform::word {

class DocxWriter : public ModelloApp {
public:
    struct Opzioni {
        QString file;     // empty: a new name in the documents folder
        bool apri = true; // open the written file with the default application
    };

    DocxWriter();
    explicit DocxWriter(Opzioni opzioni);

    // Writes the most recently added document to the given path, replacing it, through a safe save
    // (a failed write leaves the previous file intact). Throws cErrore(91) without a document and
    // cErrore(75) when the file cannot be written.
    void SalvaCome(const QString& percorso) const;

    // The files written so far by making the application visible, oldest first.
    QStringList FileScritti() const { return m_scritti; }
    QString DocumentoSalvato() const override { return m_scritti.value(m_scritti.size() - 1); }

    // The documents folder; tests point it at a temporary folder.
    static QString CartellaDocumenti();
    struct test {
        static void SetCartellaDocumenti(const QString& cartella);
    };

    // The first "Test yyyy-MM-dd HH.mm.docx" name (or the one with " (n)") free in the folder.
    static QString NuovoNome(const QString& cartella, const QDateTime& quando);

    // What is done with each written file when Opzioni::apri is set; without it the file is only
    // written.
    static void SetApertura(std::function<void(const QString& percorso)> apertura);

    // Writes one document as a .docx package at the given path. Throws cErrore(75) on failure.
    static void Scrivi(const ModelloDocumento& documento, const QString& percorso);

protected:
    // Writes every document changed since it was last written, then opens it.
    void Mostra() override;

private:
    Opzioni m_opzioni;
    QStringList m_scritti;
    std::vector<std::pair<const ModelloDocumento*, quint64>> m_versioniScritte;
};

} // namespace platform::word
