#pragma once
// The yardstick of the listing benchmarks: `ls -l` of a folder, as a process of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace bench {

inline void lsLong(benchmark::State& state, const std::string& hostFolder, int files) {
    const std::string command = "ls -l '" + hostFolder + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
    state.counters["files/s"] = benchmark::Counter(files, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace bench
