// The launcher's dots: one tick of the animation on the shown option panel (the covered pixels
// worked out once beforehand, as the window does until a caption changes).
#include "bench/support/run_benchmarks.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/swit.h"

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
    decoder::Swit& f = *decoder::swit;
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
    const fs::path drive = fs::temp_directory_path() / ("quellion-bench-" + std::to_string(::getpid()));
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
    sys::reloadDrives();
    const std::string home = "C:\\Program Files\\Torvane 2009\\system";
    fs::create_directories(sys::toHostPath(home));
    sys::ChDrive("C:");
    sys::ChDir(home);
    bench::runHeadlessBenchmarks(argc, argv);
    std::error_code ec;
    fs::remove_all(drive, ec);
    return 0;
}
