// SPDX-FileCopyrightText: 2026 The Pelmora developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every benchmark program does around its measurements.
#include "Offscreen.h"

#include <benchmark/benchmark.h>

namespace bench {

// Runs the registered benchmarks with the command line's options; non-zero on an unknown option.
inline int EseguiBenchmark(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
