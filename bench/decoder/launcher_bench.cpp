// The launcher's dots: one tick of the animation on the shown option panel (the covered pixels
// worked out once beforehand, as the window does until a caption changes).
#include "bench/support/own_drive.h"
#include "bench/support/run_benchmarks.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void DotsTick(benchmark::State& state) {
    decoder::Program program;
    decoder::useProgram(&program);
    decoder::LauncherWindow& f = *decoder::launcherWindow;
    f.Timer2.Enabled(false); // the benchmark runs the ticks itself
    f.Show();
    f.Timer2_Timer();
    for (auto _ : state) f.Timer2_Timer();
    state.counters["ticks/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DotsTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A drive of its own, started from its home as the hub starts the program.
    const bench::OwnDrive drive("quellion-bench");
    drive.startAtHome();
    bench::runHeadlessBenchmarks(argc, argv);
    return 0;
}
