// What a program file costs the hub's listing and start-up. A folder with a 300 MB program
// (.exe) is listed in the label list and the details view beside the same folder with a 300 MB
// data file (.bin): the program's icon is looked for where its headers point, never by reading
// it whole, so the two rows should be alike. Both files are sparse: the benchmark needs no disk.
// Then the start from the splash to the shown main window on the suite's laid-out home (its
// programs linked in from the build) beside the same start on a home without them; their
// `Time` is the process's CPU time of one start.
#include "bench/support/run_benchmarks.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/splash_window.h"
#include "hub/shell/startup.h"
#include "platform/forms/app.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/home_links.h"
#include "platform/system/home_skins.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kBigFile = 300u << 20;
fs::path gDrive;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A folder of a few small files and one sparse file of 300 MB named `big`.
void makeFolder(const fs::path& folder, const std::string& big) {
    fs::create_directories(folder);
    for (const char* name : {"notes.txt", "picture.png", "song.mp3", "letter.doc"})
        std::ofstream(folder / name) << "x";
    std::ofstream(folder / big) << "MZ";
    fs::resize_file(folder / big, kBigFile);
}

void prepareState() {
    const hub::HomeDirs dirs = hub::prepareHome();
    hub::state().windowsDir = dirs.windowsDir;
    hub::state().homeDir = dirs.homeDir;
    hub::state().rootDir = dirs.rootDir;
}

void List(benchmark::State& state, const char* folder, int view) {
    hub::MainWindow& f = *hub::mainWindow;
    f.dirOpenSave.Path(folder);
    f.vuefmt(view); // the icon theme loaded once before timing
    for (auto _ : state) {
        f.loadlist(1);
        if (f.listingCount() != 5) state.SkipWithError("listing incomplete");
    }
}

void LabelListWithProgram(benchmark::State& state) { List(state, "C:\\program", 1); }
void LabelListWithData(benchmark::State& state) { List(state, "C:\\data", 1); }
void DetailsWithProgram(benchmark::State& state) { List(state, "C:\\program", 3); }
void DetailsWithData(benchmark::State& state) { List(state, "C:\\data", 3); }
BENCHMARK(LabelListWithProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(LabelListWithData)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailsWithProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailsWithData)->Unit(benchmark::kMillisecond);

// One start on a fresh drive whose home holds the built programs when `programs` is set: the
// splash, its hand-over and the main window shown, its first listing drawn.
void Start(benchmark::State& state, bool programs) {
    for (auto _ : state) {
        state.PauseTiming();
        // The last start's windows go as at the end of a run (the exit itself is held back).
        if (hub::mainWindow.isLoaded()) (void)hub::mainWindow.unload();
        forms::DoEvents();
        const fs::path drive = gDrive / (programs ? "start-programs" : "start-bare");
        fs::remove_all(drive);
        fs::create_directories(drive);
        setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
        sys::reloadDrives();
        if (programs) {
            const sys::HomeLinksResult links = sys::installHomeLinks(SUITE_BIN_DIR);
            if (!links.ok || links.linked.empty())
                state.SkipWithError("the programs are not built: build `programs`");
        }
        (void)sys::installHomeSkins(std::string(SUITE_BIN_DIR) + "/skins");
        (void)sys::ChDrive("C:");
        (void)sys::ChDir("C:\\Program Files\\Torvane 2009\\system");
        hub::freshState();
        state.ResumeTiming();

        const double before = processCpuSeconds();
        hub::startHub();
        hub::splashWindow->fukme(); // the splash's timer, without its five seconds
        forms::DoEvents();
        if (!hub::mainWindow.isLoaded() || hub::mainWindow->listingCount() == 0)
            state.SkipWithError("the main window did not show home");
        state.SetIterationTime(processCpuSeconds() - before);
    }
}

void StartOnLaidOutHome(benchmark::State& state) { Start(state, true); }
void StartOnBareHome(benchmark::State& state) { Start(state, false); }
BENCHMARK(StartOnLaidOutHome)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(StartOnBareHome)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gDrive = fs::temp_directory_path() / ("program_icons_bench-" + std::to_string(::getpid()));
    fs::remove_all(gDrive);
    const fs::path drive = gDrive / "listing";
    fs::create_directories(drive / "Program Files" / "Torvane 2009" / "system");
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
    makeFolder(drive / "program", "big.exe");
    makeFolder(drive / "data", "big.bin");
    prepareState();
    forms::setExitAction([](int) {}); // a start's windows are closed again without ending the run

    bench::runHeadlessBenchmarks(argc, argv);
    fs::remove_all(gDrive);
    return 0;
}
