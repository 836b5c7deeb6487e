// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer/wizard/ucsIntro.h"

#include "printer/wizard/ModGlobalStampa.h"

namespace tessaro {

// Title and body are set once here; only the description below is computed, on each call.
ucsIntro::ucsIntro(QWidget* parent) : cPagina(parent, QStringLiteral("Introduzione"), QString(), true) {
    Titolo(QStringLiteral("Benvenuto in Tessaro!"));
    Corpo(
        QStringLiteral("Tessaro è lo strumento sviluppato da Pelmora che ti permette di creare e stampare i "
                       "tuoi quiz in ordine sempre casuale, per esercitarti anche senza PC."),
        1170, 5925, 1155);
}

// Joined from NomeProgramma() on every call, so the text follows whatever name that helper returns
// at the time.
QString ucsIntro::ADescription() const {
    return QStringLiteral("Benvenuto in ") + NomeProgramma() + QStringLiteral("!");
}

} // namespace tessaro
