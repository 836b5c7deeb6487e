// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

// One topic: its 1-based position in the bank's topic list and its plain name.
class cArgomento {
public:
    qint32 Codice = 0;
    QString Descrizione;
};
using cArgomentoPtr = std::shared_ptr<cArgomento>;

// The topics of one bank in insertion order, also reachable by name (letter case ignored).
class cArgomenti {
public:
    // 1-based position; fails with error 9 when there is no such topic.
    cArgomentoPtr Item(int index) const;
    // By name; fails with error 5 when there is no such topic.
    cArgomentoPtr Item(const QString& nome) const;
    // As Item, but an empty reference instead of an error.
    cArgomentoPtr SafeItem(int index) const;
    cArgomentoPtr SafeItem(const QString& nome) const;

    int Count() const { return int(m_items.size()); }
    // The topic already registered under that name, or a new one appended with Codice Count + 1.
    cArgomentoPtr Add(const QString& descrizione);
    void Clear();

    QList<cArgomentoPtr>::const_iterator begin() const { return m_items.cbegin(); }
    QList<cArgomentoPtr>::const_iterator end() const { return m_items.cend(); }

private:
    static QString chiave(const QString& nome) { return nome.toCaseFolded(); }
    QList<cArgomentoPtr> m_items;
    QHash<QString, int> m_indice;
};
