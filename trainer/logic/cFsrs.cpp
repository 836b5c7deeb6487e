// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/cFsrs.h"

#include <algorithm>
#include <cmath>

namespace fsrs {

// Lower bounds for a fit; the first four bound the initial stabilities that StabilitaIniziale
// reads, and the last bounds w20, which Recupero and Intervallo use as the exponent of the
// forgetting curve.
const Parametri LimiteInferiore = {StabilitaMinima,
                                   StabilitaMinima,
                                   StabilitaMinima,
                                   StabilitaMinima,
                                   1.0,
                                   0.001,
                                   0.001,
                                   0.001,
                                   0.0,
                                   0.0,
                                   0.001,
                                   0.001,
                                   0.001,
                                   0.001,
                                   0.0,
                                   0.0,
                                   1.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.1};
const Parametri LimiteSuperiore = {100.0, 100.0, 100.0, 100.0, 10.0, 4.0, 4.0, 0.75, 4.5, 0.8, 3.5,
                                   5.0,   0.25,  0.9,   4.0,   1.0,  6.0, 2.0, 2.0,  0.8, 0.8};

namespace {
// A NaN compares unequal to itself, so s == s is false only for NaN.
double limitaStabilita(double s) {
    // A NaN from parameters at the edge of their bounds must not reach the schedule.
    if (!(s == s))
        return StabilitaMinima;
    return std::clamp(s, StabilitaMinima, StabilitaMassima);
}
double limitaDifficolta(double d) {
    // A NaN difficulty is taken as the hardest value, 10.
    if (!(d == d))
        return 10.0;
    return std::clamp(d, 1.0, 10.0);
}
} // namespace

// m_difficoltaD4 calls DifficoltaInizialeGrezza, which reads m_w, so m_w must stay declared before
// the terms worked out from it.
cFsrs::cFsrs(const Parametri& w)
    : m_w(w), m_fattore(std::pow(0.9, -1.0 / w[20]) - 1.0), m_expW8(std::exp(w[8])),
      m_difficoltaD4(DifficoltaInizialeGrezza(Easy)), m_divisoreBreve(std::exp(w[17] * w[18])) {}

double cFsrs::Recupero(double giorni, double stabilita) const {
    if (stabilita <= 0)
        return 0;
    // f makes recall exactly 0.9 when giorni equals stabilita: (1 + f)^(-w20) =
    // 0.9^(-1/w20)^(-w20) = 0.9; negative days count as zero.
    return std::pow(1.0 + m_fattore * std::max(giorni, 0.0) / stabilita, -m_w[20]);
}

double cFsrs::Intervallo(double stabilita, double ritenzione) const {
    // The inverse of Recupero: at ritenzione 0.9 the bracket equals f, so the interval equals the
    // stability.
    return stabilita / m_fattore * (std::pow(ritenzione, -1.0 / m_w[20]) - 1.0);
}

double cFsrs::StabilitaIniziale(int voto) const {
    // Grades outside 1..4 are clamped, so w[0]..w[3] are the only entries read here.
    return limitaStabilita(m_w[size_t(std::clamp(voto, 1, 4) - 1)]);
}

double cFsrs::DifficoltaInizialeGrezza(int voto) const {
    // With the default parameters, Again gives w4 = 6.4133, and higher grades give less.
    return m_w[4] - std::exp(m_w[5] * (voto - 1)) + 1.0;
}

double cFsrs::DifficoltaIniziale(int voto) const {
    return limitaDifficolta(DifficoltaInizialeGrezza(voto));
}

double cFsrs::ProssimaDifficolta(double d, int voto) const {
    const double variazione = -m_w[6] * (voto - 3);
    // Good (3) leaves d as it is; Again adds 2·w6, scaled by (10 − d)/9, so the step shrinks as d
    // nears 10.
    const double smorzata = d + variazione * (10.0 - d) / 9.0;
    // Pulls the result toward the unclamped Easy difficulty with weight w7.
    return limitaDifficolta(m_w[7] * m_difficoltaD4 + (1.0 - m_w[7]) * smorzata);
}

double cFsrs::StabilitaDopoRiuscita(double d, double s, double r, int voto) const {
    const double difficile = voto == Hard ? m_w[15] : 1.0;
    const double facile = voto == Easy ? m_w[16] : 1.0;
    return limitaStabilita(s * (1.0 + m_expW8 * (11.0 - d) * std::pow(s, -m_w[9]) *
                                          (std::exp(m_w[10] * (1.0 - r)) - 1.0) * difficile * facile));
}

double cFsrs::StabilitaDopoErrore(double d, double s, double r) const {
    // Never more than breve, so an error never leaves stability above s / e^(w17·w18).
    const double lunga =
        m_w[11] * std::pow(d, -m_w[12]) * (std::pow(s + 1.0, m_w[13]) - 1.0) * std::exp(m_w[14] * (1.0 - r));
    const double breve = s / m_divisoreBreve;
    return limitaStabilita(std::min(lunga, breve));
}

double cFsrs::StabilitaStessoGiorno(double s, int voto) const {
    double aumento = std::exp(m_w[17] * (voto - 3 + m_w[18])) * std::pow(s, -m_w[19]);
    // A right answer on the same day never lowers stability; Hard and Again may.
    if (voto >= Good)
        aumento = std::max(aumento, 1.0);
    return limitaStabilita(s * aumento);
}

cStatoMemoria cFsrs::Dopo(const cStatoMemoria& prima, long giorni, int voto) const {
    voto = std::clamp(voto, 1, 4);
    // The first answer sets stability and difficulty from the grade alone.
    if (!prima.Noto())
        return {StabilitaIniziale(voto), DifficoltaIniziale(voto)};
    cStatoMemoria dopo;
    // Zero or negative days use the same-day formula, where recall is not computed.
    if (giorni <= 0) {
        dopo.Stabilita = StabilitaStessoGiorno(prima.Stabilita, voto);
    } else {
        const double r = Recupero(double(giorni), prima.Stabilita);
        dopo.Stabilita = voto == Again ? StabilitaDopoErrore(prima.Difficolta, prima.Stabilita, r)
                                       : StabilitaDopoRiuscita(prima.Difficolta, prima.Stabilita, r, voto);
    }
    // Difficulty always follows the previous difficulty, in both branches.
    dopo.Difficolta = ProssimaDifficolta(prima.Difficolta, voto);
    return dopo;
}

} // namespace fsrs
