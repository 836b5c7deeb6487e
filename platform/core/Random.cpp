#include "platform/core/Random.h"

#include <QDateTime>
#include <random>

namespace platform::Random {

namespace {
struct State {
    std::mt19937_64 engine{std::random_device{}()};
    bool fixed = false;
};
State& state() {
    static State s;
    return s;
}
} // namespace

double Rnd() {
    // 53 random bits give every double in [0, 1) on a uniform grid; never 1.0.
    return double(state().engine() >> 11) * (1.0 / 9007199254740992.0);
}

void Randomize() {
    State& s = state();
    if (s.fixed)
        return;
    const qint64 now = QDateTime::currentDateTime().toMSecsSinceEpoch();
    std::seed_seq seq{quint32(now), quint32(now >> 32), quint32(std::random_device{}())};
    s.engine.seed(seq);
}

void SetSeed(quint64 seed) {
    state().engine.seed(seed);
    state().fixed = true;
}

void ClearSeed() {
    state().fixed = false;
    Randomize();
}

} // namespace platform::Random
