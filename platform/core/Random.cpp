// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Random.h"

#include <QDateTime>
#include <array>
#include <random>

namespace platform::Random {

namespace detail {

namespace {
constexpr int M = 156;
constexpr quint64 Matrice = 0xB5026F5AA96619E9ULL;
constexpr quint64 Alti = ~quint64(0) << 31; // the top 33 bits of a word
constexpr quint64 Bassi = ~Alti;

// One twist step: the top 33 bits of a joined with the low 31 of b, shifted right by one, then
// xored with c, the word M places on.
inline quint64 Torsione(quint64 a, quint64 b, quint64 c) {
    const quint64 y = (a & Alti) | (b & Bassi);
    // The matrix is added when the low bit is set, without a branch.
    return c ^ (y >> 1) ^ (Matrice & (quint64(0) - (y & 1)));
}
} // namespace

void MersenneTwister64::Semina(quint64 seme) {
    stato[0] = seme;
    // Each word comes from the one before, so one 64-bit seed fills all 312; prossima = N then
    // makes the first draw run Rigenera.
    for (int i = 1; i < N; ++i)
        stato[i] = 6364136223846793005ULL * (stato[i - 1] ^ (stato[i - 1] >> 62)) + quint64(i);
    prossima = N;
}

void MersenneTwister64::Semina(std::seed_seq& seq) {
    // Twice N 32-bit words, paired low word first into each 64-bit state word.
    std::array<quint32, 2 * N> parole;
    seq.generate(parole.begin(), parole.end());
    bool zero = true;
    for (int i = 0; i < N; ++i) {
        stato[i] = quint64(parole[size_t(2 * i)]) | (quint64(parole[size_t(2 * i + 1)]) << 32);
        // The first word enters this check only by its top 33 bits, since the twist reads no other
        // bits of it.
        zero = zero && (i == 0 ? (stato[i] & Alti) == 0 : stato[i] == 0);
    }
    // A state of zeros would give zeros forever.
    if (zero)
        stato[0] = quint64(1) << 63;
    prossima = N;
}

void MersenneTwister64::Rigenera() {
    // Three loops so that k+M wraps: with N = 312 and M = 156, k = 0..155 reads k+156, k =
    // 156..310 reads k-156 (words already renewed), and 311 pairs with word 0.
    int k = 0;
    for (; k < N - M; ++k)
        stato[k] = Torsione(stato[k], stato[k + 1], stato[k + M]);
    for (; k < N - 1; ++k)
        stato[k] = Torsione(stato[k], stato[k + 1], stato[k + M - N]);
    stato[N - 1] = Torsione(stato[N - 1], stato[0], stato[M - 1]);
    // Every new word is tempered in one pass into the output buffer; prossima = 0 lets operator()
    // hand them out in order.
    for (int i = 0; i < N; ++i) {
        quint64 z = stato[i];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
        z ^= (z << 37) & 0xFFF7EEE000000000ULL;
        z ^= z >> 43;
        uscite[i] = z;
    }
    prossima = 0;
}

// Seeded from std::random_device at start-up, so draws made before any Randomize call still differ
// between runs.
MersenneTwister64 Motore{std::random_device{}()};

} // namespace detail

namespace {
bool g_fisso = false;
} // namespace

void Randomize() {
    if (g_fisso)
        return;
    const qint64 now = QDateTime::currentDateTime().toMSecsSinceEpoch();
    // Milliseconds since the epoch split into two halves, plus one random_device word, mixed by
    // seed_seq.
    std::seed_seq seq{quint32(now), quint32(now >> 32), quint32(std::random_device{}())};
    detail::Motore.Semina(seq);
}

// Setting g_fisso after seeding turns later Randomize calls into no-ops until ClearSeed.
void SetSeed(quint64 seed) {
    detail::Motore.Semina(seed);
    g_fisso = true;
}

void ClearSeed() {
    g_fisso = false;
    Randomize();
}

} // namespace platform::Random
