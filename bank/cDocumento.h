// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cArgomenti.h"
#include "bank/cQuesiti.h"

#include <QString>
#include <functional>
#include <vector>

// The question bank: its topics, its questions and the number of answer slots, read from and
// written to the bank file.
class cDocumento {
public:
    cDocumento();

    cArgomenti& Argomenti() { return m_argomenti; }
    const cArgomenti& Argomenti() const { return m_argomenti; }
    cQuesiti& Quesiti() { return m_quesiti; }
    const cQuesiti& Quesiti() const { return m_quesiti; }

    qint32 NumRisposte() const { return m_numRisposte; }
    // Also sets the NumRisposte of the question collection.
    void SetNumRisposte(qint32 n);

    bool UseIDGazzetta = false;

    void Clear();

    // Called for every line or field the reader passes over: line number (1-based) and why.
    using Osservatore = std::function<void(qint64 riga, const QString& motivo)>;

    // What a reading keeps of the bank: all of it unless a caller that needs less says so. The
    // whole file is read and every question counted (codes stay the bank's own), but nothing
    // else is kept of a question that is left out, nor any text that is left out.
    struct Parte {
        bool tuttiIQuesiti = true;
        std::vector<qint32> codici; // the questions kept when not all of them
        bool testi = true;          // the questions' own texts
        bool risposte = true;       // the answers' texts
        // Keeps where each question starts in the file, for a later reading of a few of them.
        bool luoghi = false;
        // Reads only the lines before the first question and the questions kept, where this
        // earlier reading of the same file (which kept the places) found them: the rest of the
        // file is not read again. A file changed since gives whatever now stands there.
        const cDocumento* luoghiDa = nullptr;
    };

    // Clears and reads the whole bank file at this path. A file that cannot be opened leaves the
    // document empty; malformed lines and fields are skipped one step at a time.
    void LoadFromText(const QString& path, const Osservatore& osservatore = {});
    // The same reading keeping only a part of the bank (malformed lines of the questions left out
    // are not reported). A document read in part cannot be saved.
    void LoadFromText(const QString& path, const Parte& parte);
    // Empties the topic list and reads the first block of "AM:" lines of the named file in the
    // bank folder.
    void LoadArgomentiFromText(const QString& nomeFile);
    // Writes the bank format. Returns false on any failure, and then the file that was there
    // before stays as it was.
    bool SaveToFile(const QString& path) const;

    // Creates a fresh all-zero statistics file for this document's questions; reports nothing.
    void InitializeRecordBase(const QString& path) const;

private:
    class Lettura;
    void Leggi(const QString& path, const Osservatore& osservatore, const Parte* parte);

    cArgomenti m_argomenti;
    cQuesiti m_quesiti;
    qint32 m_numRisposte = 4;
    bool m_inParte = false;
    std::vector<qint64> m_luoghi; // where the question of each code starts, when kept
};
