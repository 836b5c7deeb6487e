// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>

namespace prova {

// Pearson's chi-square of observed counts against a uniform expectation.
inline double ChiQuadroUniforme(const QList<int>& osservati) {
    double totale = 0;
    for (int o : osservati)
        totale += o;
    const double atteso = totale / double(osservati.size());
    double chi = 0;
    for (int o : osservati)
        chi += (o - atteso) * (o - atteso) / atteso;
    return chi;
}

} // namespace prova
