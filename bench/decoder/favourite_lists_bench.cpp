// A favourites list of 100,000 entries: adding a picture (the duplicate check reads the first
// 2,000 lines, then one line is appended; goal under 10 ms), counting the list, and removing one
// picture (the whole list rewritten beside and renamed in), beside grep -vixF writing the same
// result in the same run. FAVLISTS_BENCH_DIR picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "decoder/books/favourite_lists.h"

#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace decoder::books;

namespace {

constexpr int kEntries = 100000;
const std::string kList = "C:\\prog\\big.fpl";
const std::string kRemoved = "c:\\PICTURES\\holiday 2024\\photo50000.jpg"; // another case than listed

std::string driveFolder() {
    static const std::string dir = bench::workFolder("FAVLISTS_BENCH_DIR", "favlists-bench");
    return dir;
}
std::string listHost() { return driveFolder() + "/prog/big.fpl"; }

std::string entry(int i) { return "C:\\Pictures\\Holiday 2024\\photo" + std::to_string(i) + ".jpg"; }

void writeList() {
    std::ofstream out(listHost(), std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kEntries; ++i) out << entry(i) << "\r\n";
}

void AddToList(benchmark::State& state) {
    writeList();
    int n = 0;
    for (auto _ : state) {
        if (addFavourite(kList, "C:\\Pictures\\new" + std::to_string(n++) + ".jpg") != AddOutcome::Added)
            state.SkipWithError("not added");
    }
}

void CountList(benchmark::State& state) {
    writeList();
    for (auto _ : state)
        if (countFavourites(kList) != std::size_t(kEntries)) state.SkipWithError("miscounted");
}

void RemoveFromList(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        writeList();
        state.ResumeTiming();
        if (!removeFavourite(kList, kRemoved)) state.SkipWithError("not written");
    }
}

void GrepRemoveFromList(benchmark::State& state) {
    writeList();
    const std::string out = driveFolder() + "/prog/grep.fpl";
    for (auto _ : state) {
        // The lines end in CR LF, so the whole line holds the CR.
        const double seconds = bench::runTool({"grep", "-vixF", kRemoved + "\r", listHost()}, {}, out);
        if (seconds < 0) state.SkipWithError("grep failed");
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(AddToList)->Unit(benchmark::kMillisecond);
BENCHMARK(CountList)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveFromList)->Unit(benchmark::kMillisecond);
BENCHMARK(GrepRemoveFromList)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("TORVANE_DRIVE_C", driveFolder().c_str(), 1);
    sys::reloadDrives();
    fs::create_directories(driveFolder() + "/prog");
    bench::runBenchmarks(argc, argv);
    bench::removeWorkFolder(driveFolder());
    return 0;
}
