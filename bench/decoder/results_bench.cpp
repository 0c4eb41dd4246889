// Double-click on a listed file to the open call, with a virus-name list of 100,000 items and no
// match, beside grep -Fxc of the name over the same list. The checks read only the file's first
// bytes, so a 4 GB file (sparse) costs what a 4 KB one does.
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "decoder/launcher/results_panel.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kListItems = 100000;

// Lets every file through: no question is ever asked, the open is only counted.
class QuietView : public decoder::PanelView {
public:
    int opens = 0;
    void message(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&) override { return false; }
    std::optional<std::string> removeFile(const std::string&) override { return std::nullopt; }
    void endProgram() override {}
    int selectedIndex() const override { return 0; }
    std::string entry(int) const override { return name; }
    int entryCount() const override { return 1; }
    void setEntry(int, const std::string& n) override { name = n; }
    void removeEntry(int) override {}
    void disableFileButtons() override {}
    bool askCarefully(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void openDocument(const std::string&) override { ++opens; }
    void troubleWindow() override {}
    void antivirusChooser() override {}
    std::string name;
};

void DoubleClickToOpen(benchmark::State& state, const std::string& name) {
    decoder::Session session;
    session.programDir = "C:\\home";
    session.savedPath = "C:\\in\\mail.eml";
    QuietView view;
    view.name = name;
    decoder::ResultsPanel panel(session, view);
    for (auto _ : state) panel.openSelected();
    if (view.opens != static_cast<int>(state.iterations())) state.SkipWithError("the file was not opened");
}

void GrepTheList(benchmark::State& state) {
    const std::string list = sys::toHostPath("C:\\home\\viri.dat");
    for (auto _ : state) {
        // grep -c exits 1 when nothing matches, which runTool counts as a failure: the name is in.
        // The list's lines end in CR LF, so the whole line holds the CR.
        const double seconds = bench::runTool({"grep", "-Fxc", "virus99999.exe\r", list});
        if (seconds < 0) state.SkipWithError("grep failed");
        state.SetIterationTime(seconds);
    }
}

BENCHMARK_CAPTURE(DoubleClickToOpen, file_4KB, "small.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DoubleClickToOpen, file_4GB, "large.txt")->Unit(benchmark::kMillisecond);
BENCHMARK(GrepTheList)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const fs::path drive =
        fs::temp_directory_path() / ("quellion-results-bench-" + std::to_string(::getpid()));
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
    sys::reloadDrives();
    fs::create_directories(drive / "home");
    fs::create_directories(drive / "in");
    {
        std::ofstream list(drive / "home" / "viri.dat", std::ios::binary);
        for (int i = 0; i < kListItems; ++i)
            list << (i % 10 == 0 ? "=" + std::to_string(1000 + i) : "virus" + std::to_string(i) + ".exe")
                 << "\r\n";
    }
    std::ofstream(drive / "in" / "small.txt", std::ios::binary) << std::string(4096, 'x');
    {
        std::ofstream(drive / "in" / "large.txt", std::ios::binary) << "x";
        fs::resize_file(drive / "in" / "large.txt", std::uintmax_t(4) << 30); // sparse
    }
    sys::ChDrive("C:");
    sys::ChDir("C:\\in");
    bench::runBenchmarks(argc, argv);
    std::error_code ec;
    fs::remove_all(drive, ec);
    return 0;
}
