// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/ModAvvisi.h"

#include <QSet>

namespace ModAvvisi {

namespace {
// The files already spoken of in this test, and the texts still waiting to be taken.
struct Stato {
    QSet<QString> detti;
    QStringList daMostrare;
};
Stato& stato() {
    static Stato s;
    return s;
}
} // namespace

// Keyed on percorso, not on testo: a second, different text about the same file is dropped.
void Segnala(const QString& percorso, const QString& testo) {
    Stato& s = stato();
    if (s.detti.contains(percorso))
        return;
    s.detti.insert(percorso);
    s.daMostrare.append(testo);
}

QStringList Prendi() {
    // Returns the queue and leaves it empty; detti is kept, so a file already reported stays
    // silent until NuovoTest.
    return std::exchange(stato().daMostrare, {});
}

void NuovoTest() {
    stato() = Stato{};
}

} // namespace ModAvvisi
