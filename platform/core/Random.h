// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>
#include <random>

// The one pseudo-random generator of the programs. Seeded from the clock; tests fix the seed.
namespace platform::Random {

namespace detail {
// The 64-bit Mersenne Twister, number for number the sequence of std::mt19937_64 seeded the same
// way, with its numbers made a whole state at a time into a buffer: every answer of a whole bank
// is shuffled for each test, about twenty numbers a question, and the standard engine's twist
// decides each word with a branch the processor cannot foresee. Here so that Bits() is inlined.
// Only the functions below use it.
struct MersenneTwister64 {
    static constexpr int N = 312;
    quint64 stato[N];
    quint64 uscite[N];
    int prossima = N; // next unread number of uscite; N: the state must turn first

    explicit MersenneTwister64(quint64 seme = 5489u) { Semina(seme); }
    void Semina(quint64 seme);
    void Semina(std::seed_seq& seq);
    // The next state and its N numbers.
    void Rigenera();
    quint64 operator()() {
        if (prossima == N) [[unlikely]]
            Rigenera();
        return uscite[prossima++];
    }
};
extern MersenneTwister64 Motore;
} // namespace detail

// The next 64 random bits of the sequence.
inline quint64 Bits() {
    return detail::Motore();
}

// Uniform number in [0, 1): the top 53 of the next 64 random bits over 2^53, which gives every
// double in [0, 1) on a uniform grid; never 1.0. Rnd() and Bits() draw from the one sequence.
inline double Rnd() {
    return double(Bits() >> 11) * (1.0 / 9007199254740992.0);
}

// The whole state of the sequence: taken back, the same numbers come again from there.
using Stato = detail::MersenneTwister64;
inline Stato StatoAttuale() {
    return detail::Motore;
}
inline void RiprendiDa(const Stato& stato) {
    detail::Motore = stato;
}

// Reseeds from the time of day. While a test seed is set, the sequence just goes on instead,
// so that a test sees one reproducible stream of numbers however often the code reseeds.
void Randomize();

// Fixes the sequence for tests (and for reproducible command-line draws).
void SetSeed(quint64 seed);
// Goes back to clock seeding.
void ClearSeed();

} // namespace platform::Random
