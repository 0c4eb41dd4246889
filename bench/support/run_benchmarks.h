#pragma once
// The common end of every benchmark program's main: run what the command line selects.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

inline void runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// For benchmarks of windows: they run without a display unless one is asked for.
inline void runHeadlessBenchmarks(int& argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    runBenchmarks(argc, argv);
}

} // namespace bench
