// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader finds in a window: its accessible tree walked from the window down, and
// every control in it (a button, a box, a field, a list, a table) with a name and a description.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <QWidget>

namespace prova {

inline bool Controllo(QAccessible::Role r) {
    switch (r) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// One line per visible control that lacks a name or a description; `visitati` counts the
// controls met. The parts of a control (a list's items, a combo box's own list) are its own.
inline void VisitaAccessibile(QAccessibleInterface* i, QStringList& mancanti, int& visitati) {
    if (!i || !i->isValid() || i->state().invisible)
        return;
    const QAccessible::Role r = i->role();
    if (Controllo(r)) {
        ++visitati;
        const QString nome = i->text(QAccessible::Name).trimmed();
        const QString descrizione = i->text(QAccessible::Description).trimmed();
        if (nome.isEmpty() || descrizione.isEmpty())
            mancanti << QStringLiteral("%1 (role %2): name \"%3\", description \"%4\"")
                            .arg(i->object() ? i->object()->objectName() : QString())
                            .arg(int(r))
                            .arg(nome, descrizione);
        return;
    }
    for (int c = 0; c < i->childCount(); ++c)
        VisitaAccessibile(i->child(c), mancanti, visitati);
}

inline QStringList ControlliSenzaNome(QWidget* finestra, int* visitati = nullptr) {
    QStringList mancanti;
    int n = 0;
    VisitaAccessibile(QAccessible::queryAccessibleInterface(finestra), mancanti, n);
    if (visitati)
        *visitati = n;
    return mancanti;
}

} // namespace prova
