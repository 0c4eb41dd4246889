// Listing a folder of 100,000 files into the details view (rows built and sorted by name, counts
// and total written, the window brought up to date), beside `ls -l` of the same folder in the same run. The engine's stat of
// every file is the floor both share.
#include "bench/support/ls_long.h"
#include "bench/support/run_benchmarks.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/startup.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 100000;
fs::path gDrive;

void makeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    for (int i = 0; i < kFiles; ++i) {
        std::ofstream out(folder / ("file" + std::to_string(i) + (i % 3 ? ".txt" : ".dat")));
        out << std::string(static_cast<std::size_t>(i % 997), 'x');
    }
    for (int i = 0; i < 20; ++i) fs::create_directories(folder / ("folder" + std::to_string(i)));
}

void DetailsView(benchmark::State& state) {
    hub::MainWindow& f = *hub::mainWindow;
    f.dirOpenSave.Path("C:\\big");
    f.ListView1_ColumnClick(1); // sorted by name from here on: the first click turns the order
    f.ListView1_ColumnClick(1); // round, the second back to ascending
    for (auto _ : state) {
        f.vuefmt(3);
        // Reading the rows puts them in order; the window catches up on the next turn of the
        // event loop.
        if (f.listingCount() != kFiles + 20 || f.listingName(1) != "\\folder0")
            state.SkipWithError("listing incomplete");
        forms::DoEvents();
    }
    state.counters["files/s"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DetailsView)->Unit(benchmark::kMillisecond)->UseRealTime();

void LsLong(benchmark::State& state) { bench::lsLong(state, (gDrive / "big").string(), kFiles); }
BENCHMARK(LsLong)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    gDrive = fs::temp_directory_path() / "listing_bench_c";
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "Program Files" / "Torvane 2009" / "system");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    makeFolder(gDrive / "big");

    const hub::HomeDirs dirs = hub::prepareHome();
    hub::state().windowsDir = dirs.windowsDir;
    hub::state().homeDir = dirs.homeDir;
    hub::state().rootDir = dirs.rootDir;

    bench::runHeadlessBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    return 0;
}
