// Reading at start grows in proportion to what is read: a drives file of one line of 500,000 to
// 5,000,000 path parts, a playlist of one line of 1 to 10 MB, the shape of a page of 19 to 190
// table rows of 1,024 cells, and a name of 1 to 10 MB cut to fit a title line; `wc -c` reads the
// same bytes beside them.
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "common/text_to_fit.h"
#include "platform/forms/web_page_rules.h"
#include "platform/system/drive_sources.h"
#include "player/playlist.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::string drivesLine(std::int64_t parts) {
    std::string line = "D=";
    line.reserve(std::size_t(parts) * 2 + 2);
    for (std::int64_t i = 0; i < parts; ++i) line += "/a";
    return line;
}

void DrivesFileOfOneLine(benchmark::State& state) {
    const std::string line = drivesLine(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(sys::parseDriveEntries(line));
    state.SetBytesProcessed(state.iterations() * std::int64_t(line.size()));
}

// Entries of the longest folder a path may be, as many as fill 10 MB: each is cleaned.
void DrivesFileOfLongestFolders(benchmark::State& state) {
    std::string entry = "E=";
    while (entry.size() < 4000) entry += "/a";
    std::string text;
    while (text.size() < std::size_t(state.range(0))) text += entry + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(sys::parseDriveEntries(text));
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}

void PlaylistOfOneLine(benchmark::State& state) {
    const std::string text = "C:\\" + std::string(std::size_t(state.range(0)), 'a') + "\r\nlastsong=1\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(player::readPlaylist(text));
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}

void PageShapeOfATable(benchmark::State& state) {
    std::string row = "<tr>";
    for (int i = 0; i < 1024; ++i) row += "<td>x";
    std::string page = "<table>";
    for (std::int64_t r = 0; r < state.range(0); ++r) page += row;
    for (auto _ : state) benchmark::DoNotOptimize(forms::web::pageShape(page, 256));
    state.SetBytesProcessed(state.iterations() * std::int64_t(page.size()));
}

void NameCutToFit(benchmark::State& state) {
    const std::string name(std::size_t(state.range(0)), 'a');
    const auto width = [](const std::string& text) { return double(text.size()) * 7; };
    for (auto _ : state) benchmark::DoNotOptimize(common::cutInMiddleToFit(name, 500, width));
    state.SetBytesProcessed(state.iterations() * std::int64_t(name.size()));
}

// `wc -c` reading a file of the same size, as the floor of any reading.
void WcReadsTheBytes(benchmark::State& state) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("reading-bench-" + std::to_string(::getpid()));
    std::ofstream(path, std::ios::binary) << std::string(std::size_t(state.range(0)), 'a');
    for (auto _ : state) {
        const double took = bench::runTool({"wc", "-c", path});
        if (took < 0) state.SkipWithError("wc did not run");
        state.SetIterationTime(took < 0 ? 0 : took);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(DrivesFileOfOneLine)->Arg(500'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrivesFileOfLongestFolders)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaylistOfOneLine)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PageShapeOfATable)->Arg(19)->Arg(190)->Unit(benchmark::kMillisecond);
BENCHMARK(NameCutToFit)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(WcReadsTheBytes)->Arg(10'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::runBenchmarks(argc, argv);
    return 0;
}
