#include "platform/core/Random.h"

#include <QDateTime>
#include <random>

namespace platform::Random {

std::mt19937_64 detail::Motore{std::random_device{}()};

namespace {
bool g_fisso = false;
} // namespace

void Randomize() {
    if (g_fisso)
        return;
    const qint64 now = QDateTime::currentDateTime().toMSecsSinceEpoch();
    std::seed_seq seq{quint32(now), quint32(now >> 32), quint32(std::random_device{}())};
    detail::Motore.seed(seq);
}

void SetSeed(quint64 seed) {
    detail::Motore.seed(seed);
    g_fisso = true;
}

void ClearSeed() {
    g_fisso = false;
    Randomize();
}

} // namespace platform::Random
