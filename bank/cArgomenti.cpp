// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/cArgomenti.h"

#include "platform/core/cErrore.h"

cArgomentoPtr cArgomenti::Item(int index) const {
    if (index < 1 || index > m_items.size())
        throw cErrore(Err::SubscriptOutOfRange);
    return m_items[index - 1];
}

cArgomentoPtr cArgomenti::Item(const QString& nome) const {
    // The name is case-folded first, so "Storia" and "STORIA" find the same topic. m_indice holds
    // 0-based positions into m_items.
    auto it = m_indice.constFind(chiave(nome));
    if (it == m_indice.cend())
        throw cErrore(Err::InvalidProcedureCall);
    return m_items[*it];
}

cArgomentoPtr cArgomenti::SafeItem(int index) const {
    if (index < 1 || index > m_items.size())
        return {};
    return m_items[index - 1];
}

cArgomentoPtr cArgomenti::SafeItem(const QString& nome) const {
    auto it = m_indice.constFind(chiave(nome));
    return it == m_indice.cend() ? cArgomentoPtr() : m_items[*it];
}

cArgomentoPtr cArgomenti::Add(const QString& descrizione) {
    const QString k = chiave(descrizione);
    auto it = m_indice.constFind(k);
    // A name already registered returns the existing topic, and its Descrizione keeps its first
    // spelling.
    if (it != m_indice.cend())
        return m_items[*it];
    auto a = std::make_shared<cArgomento>();
    // Codice is the 1-based position, so the third topic added has Codice 3 and is Item(3).
    a->Codice = qint32(m_items.size() + 1);
    a->Descrizione = descrizione;
    m_indice.insert(k, int(m_items.size()));
    m_items.append(a);
    return a;
}

// Both containers are emptied together, and the next Add starts again at Codice 1.
void cArgomenti::Clear() {
    m_items.clear();
    m_indice.clear();
}
