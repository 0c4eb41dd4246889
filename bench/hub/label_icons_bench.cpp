// Drawing a label-list page of 60 entries of ten file types with their shell icons: once with
// the listing read again (each type's icon looked up once), once as a redraw of the page.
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

constexpr int kEntries = 60;
const char* const kTypes[] = {"txt", "pdf", "png", "mp3", "html", "zip", "c", "odt", "wav", "jpg"};

void makeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    for (int i = 0; i < kEntries; ++i)
        std::ofstream(folder / ("file" + std::to_string(i) + "." + kTypes[i % 10])) << "x";
}

void ListAndDrawPage(benchmark::State& state) {
    hub::MainWindow& f = *hub::mainWindow;
    f.dirOpenSave.Path("C:\\icons");
    f.vuefmt(1); // the icon theme loaded once before timing
    for (auto _ : state) {
        f.loadlist(1);
        if (!f.Image10[kEntries].Visible()) state.SkipWithError("page incomplete");
    }
}
BENCHMARK(ListAndDrawPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void RedrawPage(benchmark::State& state) {
    hub::MainWindow& f = *hub::mainWindow;
    f.dirOpenSave.Path("C:\\icons");
    f.vuefmt(1);
    for (auto _ : state) f.drawlist();
}
BENCHMARK(RedrawPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    const fs::path drive = fs::temp_directory_path() / "label_icons_bench_c";
    fs::remove_all(drive);
    fs::create_directories(drive / "Program Files" / "Torvane 2009" / "system");
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
    makeFolder(drive / "icons");

    const hub::HomeDirs dirs = hub::prepareHome();
    hub::state().windowsDir = dirs.windowsDir;
    hub::state().homeDir = dirs.homeDir;
    hub::state().rootDir = dirs.rootDir;

    bench::runHeadlessBenchmarks(argc, argv);
    fs::remove_all(drive);
    return 0;
}
