// Edit -> "Select all files" in the details view of a folder of 100,000 files beside `ls` of the
// same folder, and the delete of 50,000 selected files (until the window answers again) beside
// `rm -r` of as many, in one run.
#include "bench/support/run_benchmarks.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/startup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kShownFiles = 100000;
// DeleteSelected and RmR both make this many files for each run, so their rates compare like with
// like.
constexpr int kDeletedFiles = 50000;
// Set at the start of main, before any benchmark runs. TORVANE_DRIVE_C names the same folder, so
// gDrive / "big" on the host is C:\big in the window.
fs::path gDrive;

void makeFolder(const fs::path& folder, int files) {
    fs::create_directories(folder);
    // The unnamed stream creates an empty file and closes it at the end of the statement, so the
    // loop holds one file open at a time.
    for (int i = 0; i < files; ++i) std::ofstream(folder / ("file" + std::to_string(i) + ".txt"));
}

void SelectAllFiles(benchmark::State& state) {
    hub::MainWindow& f = *hub::mainWindow;
    // Opening and listing the folder stays outside the loop, so the timed part is the selection
    // and its drawing alone.
    f.dirOpenSave.Path("C:\\big");
    f.vuefmt(3);
    forms::DoEvents();
    for (auto _ : state) {
        f.selectall();
        forms::DoEvents(); // the window has drawn the selection and answers again
    }
    if (f.selectedEntries().size() != std::size_t(kShownFiles))
        state.SkipWithError("not every file selected");
    state.counters["files/s"] =
        benchmark::Counter(kShownFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SelectAllFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void Ls(benchmark::State& state) {
    const std::string command = "ls '" + (gDrive / "big").string() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
    state.counters["files/s"] =
        benchmark::Counter(kShownFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Ls)->Unit(benchmark::kMillisecond)->UseRealTime();

// The trash's permanent delete of the whole selection, after its question, until the window
// has listed the emptied folder and answers again.
void DeleteSelected(benchmark::State& state) {
    hub::MainWindow& f = *hub::mainWindow;
    // The setting stays at 0 for the rest of the process, as nothing here puts it back.
    hub::state().settings.useRecycle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        makeFolder(gDrive / "del", kDeletedFiles);
        f.dirOpenSave.Path("C:\\del");
        f.vuefmt(3);
        f.selectall();
        forms::DoEvents();
        // The names are gathered while the clock is stopped, so the timed part starts with the
        // delete itself.
        const std::vector<std::string> selected = f.selectedEntries();
        state.ResumeTiming();
        f.deleteEntries(selected);
        forms::DoEvents();
        state.PauseTiming();
        if (f.listingCount() != 0) state.SkipWithError("files left");
        // The window leaves the folder before the folder is removed, and the next round opens
        // C:\del anew with its fresh files.
        f.dirOpenSave.Path("C:\\");
        fs::remove_all(gDrive / "del");
        // The clock must be running when the round ends, because the next one begins with
        // PauseTiming.
        state.ResumeTiming();
    }
    // The count is per iteration: the library multiplies it by the iterations and divides by the
    // time, so three rounds of two seconds each give 150,000 / 6 = 25,000 files a second.
    state.counters["files/s"] =
        benchmark::Counter(kDeletedFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DeleteSelected)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void RmR(benchmark::State& state) {
    const std::string folder = (gDrive / "del").string();
    const std::string command = "rm -r '" + folder + "'";
    for (auto _ : state) {
        state.PauseTiming();
        // rm -r takes the folder itself away too, so each round builds it again with the clock
        // stopped.
        makeFolder(folder, kDeletedFiles);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("rm failed");
    }
    state.counters["files/s"] =
        benchmark::Counter(kDeletedFiles, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RmR)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    gDrive = fs::temp_directory_path() / "select_all_bench_c";
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "Program Files" / "Torvane 2009" / "system");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    // The last argument 0 keeps a platform the caller has already chosen, while the 1 above
    // replaces any drive set before.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    makeFolder(gDrive / "big", kShownFiles);

    const hub::HomeDirs dirs = hub::prepareHome();
    hub::state().windowsDir = dirs.windowsDir;
    hub::state().homeDir = dirs.homeDir;
    hub::state().rootDir = dirs.rootDir;

    hub::MainWindow& f = *hub::mainWindow;
    f.Show();
    forms::DoEvents();

    bench::runHeadlessBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    return 0;
}
