#pragma once
#include <QtGlobal>

// The one pseudo-random generator of the programs. Seeded from the clock; tests fix the seed.
namespace platform::Random {

// Uniform number in [0, 1).
double Rnd();

// Reseeds from the time of day. While a test seed is set, the sequence just goes on instead,
// so that a test sees one reproducible stream of numbers however often the code reseeds.
void Randomize();

// Fixes the sequence for tests (and for reproducible command-line draws).
void SetSeed(quint64 seed);
// Goes back to clock seeding.
void ClearSeed();

} // namespace platform::Random
