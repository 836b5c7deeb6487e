// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "bank/cQuesito.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class IQuesitoSorter;
class cDocumento;

// Questions in insertion order, each also reachable by its code (key "cod" + Codice). Holds
// references: the same question may stand in several collections, so an answer recorded through
// one is seen through all.
class cQuesiti {
public:
    // 1-based position; error 9 when out of range.
    cQuesitoPtr Item(int index) const;
    // Key "cod<Codice>"; error 5 when missing.
    cQuesitoPtr Item(const QString& chiave) const;
    // Empty reference when the code is not in this collection.
    cQuesitoPtr ItemByCodice(qint32 codice) const;

    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // Creates and appends a question; a code already present fails with error 457.
    cQuesitoPtr Add(qint32 codice);
    // Appends a reference to an existing question; a code already present fails with error 457.
    cQuesitoPtr AddObject(const cQuesitoPtr& quesito);
    // Drops all questions; NumRisposte stays.
    void Clear();

    // Reseeds the generator and shuffles the first NumRisposte answers of every question; the
    // arrangement of each, in order, goes to disposizioni when given.
    void ShuffleAnswers(std::vector<quint16>* disposizioni = nullptr);

    // Answers given / correct slots as one digit per question.
    QByteArray RisposteDate() const;
    QByteArray RisposteCorrette() const;
    // Writing fails with error 13 at the first question whose digit is missing or not a digit,
    // after updating the questions before it.
    void SetRisposteDate(QByteArrayView cifre);
    void SetRisposteCorrette(QByteArrayView cifre);
    // Moves each answered question's correct answer text to the recorded slot.
    void SetRisposteCorretteFix(QByteArrayView cifre);

    int NumRisposteEsatte() const;
    int NumberOfCorrectAnswers(int lettera) const;

    // Answer slots in use (0..5); bounds ShuffleAnswers only.
    qint32 NumRisposte = 0;

    // Selection and ordering; each returns a new collection sharing the question records.
    cQuesiti GetFirstN(int quanti) const;
    cQuesiti EliminaQuesitiAnnullati() const;
    cQuesiti GetRangeGazzetta(qint32 primoID, qint32 ultimoID) const;
    // With quanti > 0 only the first quanti of the ordering, the same as GetFirstN(quanti) of the
    // whole ordering gives: every candidate still gets its random key.
    cQuesiti GetRandomized(IQuesitoSorter* sorter = nullptr, int quanti = 0) const;
    cQuesiti FilterByArgomento(const cArgomentoPtr& argomento) const;

    QList<cQuesitoPtr>::const_iterator begin() const { return m_items.cbegin(); }
    QList<cQuesitoPtr>::const_iterator end() const { return m_items.cend(); }
    void Reserve(qsizetype n);

private:
    friend class cDocumento; // the bank reader appends the questions it numbers itself

    // Where a code stands in m_items, or -1.
    qsizetype Posizione(qint32 codice) const;
    // Appends a question whose code this collection cannot hold yet (every code of a reading
    // differs; a selection takes each question of a collection at most once): no look-up now,
    // and the question enters the index by code only when a code is first looked up.
    void AggiungiNuovo(cQuesitoPtr quesito);
    // Brings the index by code up to the end of m_items.
    void CompletaIndice() const;
    void Indicizza(qint32 codice, qsizetype posizione) const;

    QList<cQuesitoPtr> m_items;
    // The index by code: a table by code while the codes are small positive numbers (a bank's
    // own are 1..n), a hash for any other code. It covers m_items up to m_indicizzati and is
    // completed at the first look-up: a selection that is only walked (most of them: an ordering
    // of the whole bank that is cut to the first 60, say) never builds it.
    mutable std::vector<qint32> m_perCodice; // position + 1 by code, 0 = absent
    mutable QHash<qint32, qsizetype> m_altri;
    mutable qsizetype m_indicizzati = 0;
    qsizetype m_riserva = 0;
};
