// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>

// The FSRS-6 memory model: how likely a question is to be recalled after some days, and how its
// stability and difficulty change with each answer. Pure arithmetic, no Qt: the history, the
// scheduler, the fit and the fuzz target all drive it the same way.
namespace fsrs {

constexpr std::size_t NumeroParametri = 21;
using Parametri = std::array<double, NumeroParametri>;

// The published default parameters.
constexpr Parametri ParametriPredefiniti = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                            0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                            1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
// The bounds within which a fit may move each parameter.
extern const Parametri LimiteInferiore;
extern const Parametri LimiteSuperiore;

constexpr double StabilitaMinima = 0.001;
constexpr double StabilitaMassima = 36500;

// Grades: a wrong answer is Again, a right one Good.
enum Voto : int { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// The memory of one question; Stabilita 0 means never answered.
struct cStatoMemoria {
    double Stabilita = 0;
    double Difficolta = 0;
    bool Noto() const { return Stabilita > 0; }
};

class cFsrs {
public:
    explicit cFsrs(const Parametri& w = ParametriPredefiniti);
    const Parametri& W() const { return m_w; }

    // Probability of recall t days after the last answer, with stability S.
    double Recupero(double giorni, double stabilita) const;
    // Days after the last answer at which the probability of recall falls to ritenzione.
    double Intervallo(double stabilita, double ritenzione) const;

    double StabilitaIniziale(int voto) const;
    // Unclamped, as the mean reversion of the difficulty uses it for Easy.
    double DifficoltaInizialeGrezza(int voto) const;
    double DifficoltaIniziale(int voto) const;
    double ProssimaDifficolta(double d, int voto) const;
    double StabilitaDopoRiuscita(double d, double s, double r, int voto) const;
    double StabilitaDopoErrore(double d, double s, double r) const;
    double StabilitaStessoGiorno(double s, int voto) const;

    // The state after an answer given giorni (whole days) after the previous one; the first
    // answer of a question ignores giorni.
    cStatoMemoria Dopo(const cStatoMemoria& prima, long giorni, int voto) const;

private:
    Parametri m_w;
    double m_fattore; // f = 0.9^(-1/w20) - 1
    // Terms of the formulas that depend on the parameters alone, worked out once: a replay of
    // the whole history applies the model a million times.
    double m_expW8;         // e^w8
    double m_difficoltaD4;  // D0(4), unclamped
    double m_divisoreBreve; // e^(w17 w18)
};

} // namespace fsrs
