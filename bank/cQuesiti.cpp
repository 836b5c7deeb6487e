// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cQuesiti.h"

#include "platform/core/Random.h"
#include "platform/core/cErrore.h"

#include <algorithm>

// Keeps questions in insertion order in m_items and finds them by code through an index built
// lazily: a table by code for small positive codes, a hash for any other, covering m_items up to
// m_indicizzati. Add and AddObject refuse duplicate codes and index at once, while AggiungiNuovo
// only appends and leaves the index behind. Posizione runs CompletaIndice before each look-up, so
// the index always catches up before it is read. Answer getters and setters work with one digit
// per question, in collection order.
cQuesitoPtr cQuesiti::Item(int index) const {
    if (index < 1 || index > m_items.size())
        throw cErrore(Err::SubscriptOutOfRange);
    return m_items[index - 1];
}

cQuesitoPtr cQuesiti::Item(const QString& chiave) const {
    if (chiave.startsWith(QLatin1String("cod"), Qt::CaseInsensitive)) {
        bool ok = false;
        const qint32 codice = chiave.mid(3).toInt(&ok);
        // The key is the exact decimal form: "cod012" names no question.
        if (ok && QString::number(codice) == chiave.mid(3)) {
            if (cQuesitoPtr q = ItemByCodice(codice))
                return q;
        }
    }
    throw cErrore(Err::InvalidProcedureCall);
}

qsizetype cQuesiti::Posizione(qint32 codice) const {
    CompletaIndice();
    // The table holds position + 1, so 0 means absent; a code outside the table, or absent from
    // it, is then looked up in the hash.
    if (codice > 0 && size_t(codice) < m_perCodice.size()) {
        if (const qint32 p = m_perCodice[size_t(codice)])
            return p - 1;
    }
    // Skips hashing the code when no code ever went to the hash.
    if (m_altri.isEmpty())
        return -1;
    auto it = m_altri.constFind(codice);
    return it == m_altri.cend() ? -1 : *it;
}

void cQuesiti::CompletaIndice() const {
    for (; m_indicizzati < m_items.size(); ++m_indicizzati)
        Indicizza(m_items[m_indicizzati]->Codice, m_indicizzati);
}

void cQuesiti::Indicizza(qint32 codice, qsizetype posizione) const {
    // The table stays at most a few times as long as the collection is (or is to be).
    const qint64 limite = 2 * qint64(std::max(m_items.size() + 1, m_riserva)) + 1024;
    if (codice > 0 && codice <= limite) {
        if (size_t(codice) >= m_perCodice.size()) {
            // Grows at least to the code and at least doubles, but never past the limit; a
            // 100-slot table meeting code 150 becomes max(150, 200) = 200, resized to 201 so index
            // 200 exists.
            const qint64 nuova = std::min(limite, std::max<qint64>(codice, 2 * qint64(m_perCodice.size())));
            m_perCodice.resize(size_t(nuova) + 1);
        }
        m_perCodice[size_t(codice)] = qint32(posizione + 1);
    } else {
        m_altri.insert(codice, posizione);
    }
}

cQuesitoPtr cQuesiti::ItemByCodice(qint32 codice) const {
    const qsizetype p = Posizione(codice);
    return p < 0 ? cQuesitoPtr() : m_items[p];
}

cQuesitoPtr cQuesiti::Add(qint32 codice) {
    // Posizione completes the index first, so codes appended through AggiungiNuovo are found here
    // too.
    if (Posizione(codice) >= 0)
        throw cErrore(Err::DuplicateKey);
    auto q = std::make_shared<cQuesito>();
    q->Codice = codice;
    Indicizza(codice, m_items.size());
    m_items.append(q);
    // Indicizza already covered the new last position, and Posizione above left the index
    // complete, so the counter just moves one step.
    ++m_indicizzati;
    return q;
}

cQuesitoPtr cQuesiti::AddObject(const cQuesitoPtr& quesito) {
    if (!quesito)
        throw cErrore(Err::ObjectRequired);
    if (Posizione(quesito->Codice) >= 0)
        throw cErrore(Err::DuplicateKey);
    Indicizza(quesito->Codice, m_items.size());
    m_items.append(quesito);
    ++m_indicizzati;
    return quesito;
}

void cQuesiti::AggiungiNuovo(cQuesitoPtr quesito) {
    // The index is not touched: m_indicizzati now lags behind m_items until the next look-up.
    m_items.append(std::move(quesito));
}

void cQuesiti::Clear() {
    m_items.clear();
    m_perCodice = {};
    m_altri.clear();
    m_indicizzati = 0;
    m_riserva = 0;
}

void cQuesiti::Reserve(qsizetype n) {
    m_items.reserve(n);
    m_riserva = n;
}

void cQuesiti::ShuffleAnswers(std::vector<quint16>* disposizioni) {
    platform::Random::Randomize();
    if (disposizioni)
        disposizioni->assign(size_t(m_items.size()), 0);
    if (NumRisposte == 0)
        return;
    if (!disposizioni) {
        for (const cQuesitoPtr& q : m_items)
            q->ShuffleAnswers(NumRisposte);
        return;
    }
    for (qsizetype i = 0; i < m_items.size(); ++i)
        (*disposizioni)[size_t(i)] = m_items[i]->ShuffleAnswers(NumRisposte);
}

namespace {
template <typename Campo> QByteArray cifre(const QList<cQuesitoPtr>& items, Campo campo) {
    QByteArray out;
    out.reserve(items.size());
    for (const cQuesitoPtr& q : items)
        out.append(QByteArray::number((*q).*campo));
    return out;
}

// The value of the i-th digit, or error 13 (the questions before keep what they got).
int cifra(QByteArrayView testo, qsizetype i) {
    if (i >= testo.size() || testo[i] < '0' || testo[i] > '9')
        throw cErrore(Err::TypeMismatch);
    return testo[i] - '0';
}
} // namespace

QByteArray cQuesiti::RisposteDate() const {
    return cifre(m_items, &cQuesito::RispostaData);
}
QByteArray cQuesiti::RisposteCorrette() const {
    return cifre(m_items, &cQuesito::RispostaCorretta);
}

void cQuesiti::SetRisposteDate(QByteArrayView testo) {
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->RispostaData = cifra(testo, i);
}

void cQuesiti::SetRisposteCorrette(QByteArrayView testo) {
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->RispostaCorretta = cifra(testo, i);
}

void cQuesiti::SetRisposteCorretteFix(QByteArrayView testo) {
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        cQuesito& q = *m_items[i];
        const int k = cifra(testo, i);
        // Unanswered questions (RispostaData 0) and those whose correct slot is already k keep
        // their texts.
        if (q.RispostaCorretta == k || q.RispostaData == 0)
            continue;
        // With correct slot 2 and k 4, the texts of slots 2 and 4 swap and RispostaCorretta
        // becomes 4.
        const QByteArray corretta = q.Risposta(q.RispostaCorretta);
        const QByteArray altra = q.Risposta(k);
        q.SetRisposta(q.RispostaCorretta, altra);
        q.SetRisposta(k, corretta);
        q.RispostaCorretta = k;
    }
}

int cQuesiti::NumRisposteEsatte() const {
    int n = 0;
    for (const cQuesitoPtr& q : m_items)
        if (q->RispostaData == q->RispostaCorretta)
            ++n;
    return n;
}

int cQuesiti::NumberOfCorrectAnswers(int lettera) const {
    int n = 0;
    for (const cQuesitoPtr& q : m_items)
        if (q->RispostaCorretta == lettera)
            ++n;
    return n;
}
