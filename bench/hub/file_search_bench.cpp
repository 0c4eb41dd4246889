// The search window's "Pictures" search over a tree of 100,000 files in 5,000 folders (one file
// in ten a picture), from the press of "&Begin" to the results shown, beside `find` with the
// same patterns on the same tree in the same run; and "&Add" of the 10,000 rows found.
#include "bench/support/run_benchmarks.h"
#include "hub/fileops/file_search.h"
#include "hub/search/search_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/startup.h"

#include "platform/system/current_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path gDrive;

// 50 top folders of 100 folders each; every folder holds 18 other files and 2 pictures.
void makeTree(const fs::path& root) {
    const char* others[] = {".txt", ".doc", ".c", ".h", ".mp3", ".zip", ".dat", ".xml", ".json"};
    for (int top = 0; top < 50; ++top)
        for (int sub = 0; sub < 100; ++sub) {
            const fs::path folder = sub == 0
                                        ? root / ("t" + std::to_string(top))
                                        : root / ("t" + std::to_string(top)) / ("s" + std::to_string(sub));
            fs::create_directories(folder);
            for (int f = 0; f < 18; ++f) std::ofstream(folder / ("f" + std::to_string(f) + others[f % 9]));
            std::ofstream(folder / "photo.JPG");
            std::ofstream(folder / "scan.png");
        }
}

// find's form of the Pictures group: one -iname a pattern, joined with -o.
std::string findCommand() {
    std::string command = "find '" + (gDrive / "tree").string() + "' -type f \\(";
    std::string patterns = hub::searchGroups()[3].patterns;
    bool first = true;
    for (std::size_t at = 0; at < patterns.size();) {
        const std::size_t semi = patterns.find(';', at);
        const std::string one = patterns.substr(at, semi - at);
        at = semi == std::string::npos ? patterns.size() : semi + 1;
        if (one.empty()) continue;
        command += std::string(first ? "" : " -o") + " -iname '" + one + "'";
        first = false;
    }
    return command + " \\) > /dev/null";
}

hub::SearchWindow& openWindow(const char* caption) {
    (void)hub::searchWindow.unload();
    hub::SearchWindow& w = *hub::searchWindow;
    w.Caption(caption);
    (void)w.dirList.Path("C:\\tree");
    w.Show();
    w.Check8[4].Value(forms::vbChecked);
    forms::DoEvents();
    return w;
}

void HubSearchPictures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        hub::SearchWindow& w = openWindow(hub::kFileSearchCaption);
        state.ResumeTiming();
        w.cmdSearch.Click();
        forms::DoEvents(); // the results panel painted
        state.PauseTiming();
        state.counters["rows"] = w.lstfoundfiles.ListCount();
        state.ResumeTiming();
    }
}
BENCHMARK(HubSearchPictures)->Iterations(5)->Unit(benchmark::kMillisecond);

void FindPictures(benchmark::State& state) {
    const std::string command = findCommand();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("find failed");
}
BENCHMARK(FindPictures)->Iterations(5)->Unit(benchmark::kMillisecond);

void HubAddHyperlinks(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(gDrive / "links");
        fs::create_directories(gDrive / "links");
        (void)sys::ChDir("C:\\links");
        hub::SearchWindow& w = openWindow(hub::kAutoHyperlinksCaption);
        w.cmdSearch.Click();
        state.counters["rows"] = w.lstfoundfiles.ListCount();
        state.ResumeTiming();
        w.cmdSearch.Click(); // "&Add"
    }
}
BENCHMARK(HubAddHyperlinks)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gDrive = fs::temp_directory_path() / "file_search_bench_c";
    fs::remove_all(gDrive);
    fs::create_directories(gDrive / "Program Files" / "Torvane 2009" / "system");
    setenv("TORVANE_DRIVE_C", gDrive.c_str(), 1);
    makeTree(gDrive / "tree");
    const hub::HomeDirs dirs = hub::prepareHome();
    hub::state().windowsDir = dirs.windowsDir;
    hub::state().homeDir = dirs.homeDir;
    hub::state().rootDir = dirs.rootDir;
    bench::runHeadlessBenchmarks(argc, argv);
    (void)hub::searchWindow.unload();
    fs::remove_all(gDrive);
    return 0;
}
