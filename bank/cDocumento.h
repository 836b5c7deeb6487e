#pragma once
#include "bank/cArgomenti.h"
#include "bank/cQuesiti.h"

#include <QString>
#include <functional>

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
    // Empties the topic list and reads the first block of "AM:" lines of the named file in the
    // bank folder.
    void LoadArgomentiFromText(const QString& nomeFile);
    // Writes the bank format. Returns false on any failure, and then the file that was there
    // before stays as it was.
    bool SaveToFile(const QString& path) const;

    // Creates a fresh all-zero statistics file for this document's questions; reports nothing.
    void InitializeRecordBase(const QString& path) const;

private:
    cArgomenti m_argomenti;
    cQuesiti m_quesiti;
    qint32 m_numRisposte = 4;
};
