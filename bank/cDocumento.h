// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cArgomenti.h"
#include "bank/cQuesiti.h"

#include <QByteArrayView>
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

    // Clears and reads the whole bank file at this path. A file that cannot be opened leaves the
    // document empty; malformed lines and fields are skipped one step at a time.
    void LoadFromText(const QString& path, const Osservatore& osservatore = {});

    // The bank read in part, for a caller that needs the texts of a few questions only (a test of
    // some questions, the statistics window, the printer). Such a document cannot be saved, and
    // malformed lines of the questions left out are not reported.
    //
    // Clears and reads every question and topic of the bank, without any text: enough to choose
    // questions, whose texts then come from LoadQuesiti.
    void LoadSenzaTesti(const QString& path);
    // Clears and reads the bank's topics and the questions of these codes that it has (in bank
    // order; codes stay the bank's own), with their texts and, when asked, their answers' texts.
    // Given the document the same bank was read into by LoadSenzaTesti, a few questions are read
    // only where that reading found them, with its topics: a bank changed since gives whatever
    // now stands there, and a place where no question starts gives none.
    void LoadQuesiti(const QString& path, const std::vector<qint32>& codici, bool risposte = true,
                     const cDocumento* senzaTesti = nullptr);
    // Empties the topic list and reads the first block of "AM:" lines of the named file in the
    // bank folder.
    void LoadArgomentiFromText(const QString& nomeFile);
    // Writes the bank format. Returns false on any failure, and then the file that was there
    // before stays as it was.
    bool SaveToFile(const QString& path) const;

    // The file the document was last read from (absolute), empty before any reading.
    const QString& Percorso() const { return m_percorso; }
    // The file of one of a question's images (cQuesito::Immagini) beside the bank read; empty
    // when the name may not be opened (see ModImmagini).
    QString PercorsoImmagine(QByteArrayView nome) const;

    // Creates a fresh all-zero statistics file for this document's questions, one record each
    // written out; false with *motivo (in Italian) when it cannot be made whole, and then no file
    // is left. A symbolic link in its place is refused and left alone.
    bool InitializeRecordBase(const QString& path, QString* motivo = nullptr) const;

private:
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
        // earlier reading of the same file (which kept the places) found them.
        const cDocumento* luoghiDa = nullptr;
    };
    class Lettura;
    void Leggi(const QString& path, const Osservatore& osservatore, const Parte* parte);

    cArgomenti m_argomenti;
    cQuesiti m_quesiti;
    qint32 m_numRisposte = 4;
    bool m_inParte = false;
    std::vector<qint64> m_luoghi; // where the question of each code starts, when kept
    QString m_percorso;
};
