// A folder of 100,000 empty files shown in the label list and in the details view, beside
// `ls -l` of the same folder in the same run, and the hub's resident memory before the folder
// is shown and while it is.
#include "bench/support/ls_long.h"
#include "bench/support/resident_memory.h"
#include "bench/support/run_benchmarks.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/startup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 100000;
fs::path gDrive;
double gResidentBefore = 0, gResidentShown = 0;

void makeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    for (int i = 0; i < kFiles; ++i) std::ofstream(folder / ("file" + std::to_string(i) + ".txt"));
}

void show(hub::MainWindow& f, int view, benchmark::State& state) {
    f.vuefmt(view);
    // Reading the rows puts them in order; the window catches up on the next turn of the loop.
    if (f.listingCount() != kFiles) state.SkipWithError("listing incomplete");
    forms::DoEvents();
}

void LabelList(benchmark::State& state) {
    hub::MainWindow& f = *hub::mainWindow;
    for (auto _ : state) show(f, 1, state);
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LabelList)->Unit(benchmark::kMillisecond)->UseRealTime();

void DetailsView(benchmark::State& state) {
    hub::MainWindow& f = *hub::mainWindow;
    for (auto _ : state) show(f, 3, state);
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DetailsView)->Unit(benchmark::kMillisecond)->UseRealTime();

void LsLong(benchmark::State& state) { bench::lsLong(state, (gDrive / "big").string(), kFiles); }
BENCHMARK(LsLong)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reports the memory measured before the benchmarks ran: the window on a small folder, then the
// label list of the large one.
void ResidentMemory(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(gResidentShown);
    state.counters["MB before"] = gResidentBefore;
    state.counters["MB shown"] = gResidentShown;
}
BENCHMARK(ResidentMemory)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    gDrive = fs::temp_directory_path() / "large_folder_bench_c";
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "Program Files" / "Torvane 2009" / "system");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    makeFolder(gDrive / "big");

    const hub::HomeDirs dirs = hub::prepareHome();
    hub::state().windowsDir = dirs.windowsDir;
    hub::state().homeDir = dirs.homeDir;
    hub::state().rootDir = dirs.rootDir;

    hub::MainWindow& f = *hub::mainWindow;
    f.Show();
    forms::DoEvents();
    gResidentBefore = bench::residentMegabytes();
    f.dirOpenSave.Path("C:\\big");
    f.vuefmt(1);
    forms::DoEvents();
    gResidentShown = bench::residentMegabytes();

    bench::runHeadlessBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    return 0;
}
