// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/logic/cAdattamento.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace fsrs {

void cRisposte::NuovoQuesito() {
    m_inizio.push_back(std::uint32_t(m_giorno.size()));
}

void cRisposte::Aggiungi(std::int64_t giorno, bool esatta) {
    if (m_inizio.empty())
        NuovoQuesito();
    m_giorno.push_back(giorno);
    m_esatta.push_back(esatta ? 1 : 0);
}

namespace {

// Goes through every answer; f(giorni since the previous answer, the state before, whether it is
// predicted, esatta, answers before, wrong answers before, giorno).
template <typename F>
void percorri(const cRisposte& r, const cFsrs& m, F&& f, std::size_t ogni = 1, std::size_t resto = 0) {
    const std::size_t n = r.m_inizio.size();
    for (std::size_t q = resto; q < n; q += ogni) {
        const std::size_t da = r.m_inizio[q];
        const std::size_t a = q + 1 < n ? r.m_inizio[q + 1] : r.m_giorno.size();
        cStatoMemoria s;
        std::int64_t ultimo = 0;
        int prima = 0, errori = 0;
        for (std::size_t i = da; i < a; ++i) {
            const std::int64_t g = r.m_giorno[i];
            const bool esatta = r.m_esatta[i] != 0;
            const long giorni = prima == 0 ? 0 : long(std::max<std::int64_t>(0, g - ultimo));
            f(giorni, s, prima > 0 && giorni > 0, esatta, prima, errori, g);
            s = m.Dopo(s, giorni, esatta ? Good : Again);
            ultimo = prima == 0 ? g : std::max(ultimo, g);
            ++prima;
            errori += esatta ? 0 : 1;
        }
    }
}

// The benchmark's bins: lapses, days since the last answer and answers before, each on a
// logarithmic scale of its own.
double scala(double x, double base, double fattore, int cifre) {
    if (x <= 0)
        return 0;
    const double v = fattore * std::pow(base, std::floor(std::log(x) / std::log(base)));
    const double p = std::pow(10.0, cifre);
    return std::round(v * p) / p;
}

double logLoss(double p, bool esatta) {
    p = std::clamp(p, 1e-6, 1.0 - 1e-6);
    return -(esatta ? std::log(p) : std::log(1.0 - p));
}

} // namespace

std::size_t cRisposte::Previsioni(std::int64_t daGiorno, std::int64_t aGiorno) const {
    std::size_t n = 0;
    const cFsrs m;
    percorri(*this, m, [&](long, const cStatoMemoria&, bool prevista, bool, int, int, std::int64_t g) {
        n += prevista && g >= daGiorno && g < aGiorno ? 1 : 0;
    });
    return n;
}

std::int64_t cRisposte::GiornoQuota(double quota) const {
    std::vector<std::int64_t> giorni;
    const cFsrs m;
    percorri(*this, m, [&](long, const cStatoMemoria&, bool prevista, bool, int, int, std::int64_t g) {
        if (prevista)
            giorni.push_back(g);
    });
    if (giorni.empty())
        return 0;
    const std::size_t k = std::min(giorni.size() - 1, std::size_t(double(giorni.size()) * quota));
    std::nth_element(giorni.begin(), giorni.begin() + std::ptrdiff_t(k), giorni.end());
    return giorni[k];
}

cMisura Misura(const cRisposte& r, const Parametri& w, std::int64_t daGiorno, std::int64_t aGiorno) {
    const cFsrs m(w);
    struct Bin {
        double previsto = 0, avvenuto = 0;
        std::size_t n = 0;
    };
    std::map<std::tuple<double, double, double>, Bin> bins;
    cMisura out;
    double perdita = 0;
    percorri(r, m,
             [&](long giorni, const cStatoMemoria& s, bool prevista, bool esatta, int prima, int errori,
                 std::int64_t g) {
                 if (!prevista || g < daGiorno || g >= aGiorno)
                     return;
                 const double p = m.Recupero(double(giorni), s.Stabilita);
                 perdita += logLoss(p, esatta);
                 ++out.Previsioni;
                 Bin& b = bins[{scala(errori, 1.73, 1.65, 0), scala(double(giorni), 3.62, 2.48, 2),
                                scala(prima, 1.89, 1.99, 0)}];
                 b.previsto += p;
                 b.avvenuto += esatta ? 1 : 0;
                 ++b.n;
             });
    if (out.Previsioni == 0)
        return out;
    out.LogLoss = perdita / double(out.Previsioni);
    double somma = 0;
    for (const auto& [chiave, b] : bins) {
        const double d = (b.previsto - b.avvenuto) / double(b.n);
        somma += double(b.n) * d * d;
    }
    out.RmseBins = std::sqrt(somma / double(out.Previsioni));
    return out;
}

namespace {
// The log loss alone, for the descent: no bins.
double perditaSola(const cRisposte& r, const Parametri& w, std::int64_t aGiorno, std::size_t ogni,
                   std::size_t resto) {
    const cFsrs m(w);
    double perdita = 0;
    std::size_t n = 0;
    percorri(
        r, m,
        [&](long giorni, const cStatoMemoria& s, bool prevista, bool esatta, int, int, std::int64_t g) {
            if (!prevista || g >= aGiorno)
                return;
            perdita += logLoss(m.Recupero(double(giorni), s.Stabilita), esatta);
            ++n;
        },
        ogni, resto);
    return n == 0 ? 0 : perdita / double(n);
}

// Grades are only Again and Good here: the parameters of Hard and Easy answers change nothing
// the answers can tell (the initial stabilities w1, w3 and the factors w15, w16).
constexpr bool kInfluente[NumeroParametri] = {true, false, true,  false, true, true, true,
                                              true, true,  true,  true,  true, true, true,
                                              true, false, false, true,  true, true, true};
} // namespace

cAdattamento Adatta(const cRisposte& r, int passiMassimi) {
    cAdattamento a;
    a.Predefiniti = Misura(r, ParametriPredefiniti);
    a.Adattati = a.Predefiniti;
    if (a.Predefiniti.Previsioni < PrevisioniMinime)
        return a;
    a.GiornoTaglio = r.GiornoQuota(0.75);
    const std::int64_t taglio = a.GiornoTaglio;
    // A large history is descended a slice of its questions at a time, each step the next slice.
    const std::size_t fette = std::max<std::size_t>(1, a.Predefiniti.Previsioni / 20000);
    std::size_t fetta = 0;
    auto perdita = [&](const Parametri& w) { return perditaSola(r, w, taglio, fette, fetta); };

    // Adam on the parameters in their own units (as the published optimiser does, with its
    // learning rate), the gradient by forward differences; every step is put back within the
    // bounds. Scaled to their bounds instead, one step moved a stability bounded by 100 days by
    // two days, from 0.2 to its floor.
    constexpr std::size_t n = NumeroParametri;
    std::array<double, n> x{}, mom{}, vel{};
    for (std::size_t i = 0; i < n; ++i)
        x[i] = ParametriPredefiniti[i];
    auto parametri = [&](const std::array<double, n>& y) {
        Parametri w{};
        for (std::size_t i = 0; i < n; ++i)
            w[i] = std::clamp(y[i], LimiteInferiore[i], LimiteSuperiore[i]);
        return w;
    };
    constexpr double passo = 0.04, b1 = 0.9, b2 = 0.999, h = 1e-5;
    // Steps on slices are noisy, and Adam moves even a parameter whose gradient is only noise by
    // a whole step: what is kept is the point, among those passed every few steps, with the
    // lowest loss on all the earlier days, never one worse than the defaults there.
    auto perditaIntera = [&](const std::array<double, n>& y) {
        return perditaSola(r, parametri(y), taglio, 1, 0);
    };
    std::array<double, n> migliore = x;
    double perditaMigliore = perditaIntera(x);
    for (int t = 1; t <= passiMassimi; ++t) {
        fetta = std::size_t(t) % fette;
        const double qui = perdita(parametri(x));
        std::array<double, n> grad{};
        for (std::size_t i = 0; i < n; ++i) {
            if (!kInfluente[i])
                continue;
            std::array<double, n> y = x;
            const double dx = x[i] + h <= LimiteSuperiore[i] ? h : -h;
            y[i] += dx;
            grad[i] = (perdita(parametri(y)) - qui) / dx;
        }
        for (std::size_t i = 0; i < n; ++i) {
            mom[i] = b1 * mom[i] + (1 - b1) * grad[i];
            vel[i] = b2 * vel[i] + (1 - b2) * grad[i] * grad[i];
            const double mh = mom[i] / (1 - std::pow(b1, t)), vh = vel[i] / (1 - std::pow(b2, t));
            x[i] = std::clamp(x[i] - passo * mh / (std::sqrt(vh) + 1e-8), LimiteInferiore[i],
                              LimiteSuperiore[i]);
        }
        a.Passi = t;
        if (t % 5 == 0 || t == passiMassimi) {
            const double qui = perditaIntera(x);
            if (qui < perditaMigliore) {
                perditaMigliore = qui;
                migliore = x;
            }
        }
    }
    const Parametri adattati = parametri(migliore);
    a.PredefinitiDopo = Misura(r, ParametriPredefiniti, taglio);
    a.AdattatiDopo = Misura(r, adattati, taglio);
    a.Migliore = a.AdattatiDopo.Previsioni > 0 && a.AdattatiDopo.LogLoss < a.PredefinitiDopo.LogLoss;
    if (a.Migliore) {
        a.W = adattati;
        a.Adattati = Misura(r, adattati);
    }
    return a;
}

} // namespace fsrs
