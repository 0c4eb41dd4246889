// The archive window beside Debian's unzip, same run, same disk: opening a 10,000-entry, 1 GB
// archive from the launcher (`openarchive`, then the window's load: listing, extraction into a
// fresh work folder, the first ten rows with their icons, the window shown) against
// "unzip -l" followed by "unzip -q -d"; and one scroll step (a refill of ten rows and their
// icons) in archives of 10 and of 10,000 entries, with the icon lookups it made.
// ARCHIVES_BENCH_DIR picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "bench/support/zip_archives.h"
#include "decoder/archive_window/archive_window.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/program_calls.h"

#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string benchDir() {
    static const std::string dir = [] {
        const std::string d = bench::workFolder("ARCHIVES_BENCH_DIR", "archive-window-bench");
        fs::create_directories(d + "/home/temp");
        return d;
    }();
    return dir;
}

// `count` entries of `size` bytes each, cut from real files so they compress as files do.
std::string makeArchive(const std::string& name, int count, std::size_t size) {
    const std::string folder = benchDir() + "/" + name + "-files", path = benchDir() + "/" + name + ".zip";
    fs::create_directories(folder);
    const std::string& chunk = bench::realFileBytes();
    std::error_code ec;
    const char* types[] = {"txt", "jpg", "htm", "exe", "doc", "png", "zip", "pdf"};
    for (int i = 0; i < count; ++i) {
        std::ofstream out(folder + "/entry" + std::to_string(i) + "." + types[i % 8], std::ios::binary);
        const std::size_t at = (std::size_t(i) * 7919 * 64) % (chunk.size() - size);
        out.write(chunk.data() + at, static_cast<std::streamsize>(size));
    }
    const bool made = bench::runTool({"zip", "-q", "-r", "-j", path, folder}) >= 0;
    fs::remove_all(folder, ec);
    return made ? path : std::string();
}

const std::string& bigArchive() {
    static const std::string path = makeArchive("big", 10000, 100 * 1024);
    return path;
}

// The program with its launcher up, as a bare start leaves it.
decoder::Program& runningProgram() {
    static decoder::Program program;
    static decoder::ProgramCalls calls;
    static bool started = false;
    if (!started) {
        started = true;
        program.calls = &calls;
        decoder::useProgram(&program);
        decoder::launcherWindow->Show();
        program.session.programDir = sys::toWindowsPath(benchDir() + "/home");
        program.session.workDir = program.session.programDir + "\\temp";
    }
    return program;
}

void pointAt(decoder::Session& session, const std::string& hostArchive) {
    const std::string windows = sys::toWindowsPath(hostArchive);
    session.currentDir = windows.substr(0, windows.rfind('\\'));
    session.currentName = windows.substr(windows.rfind('\\') + 1);
}

void closeWindow() {
    if (decoder::archiveWindow.isLoaded()) (void)decoder::archiveWindow.unload();
}

void BM_OpenArchive_Ours(benchmark::State& state) {
    decoder::Program& program = runningProgram();
    if (bigArchive().empty()) return state.SkipWithError("zip could not make the archive");
    for (auto _ : state) {
        state.PauseTiming();
        closeWindow();
        bench::freshFolder(benchDir() + "/home/temp");
        program.zip.extractedFiles.clear();
        pointAt(program.session, bigArchive());
        state.ResumeTiming();
        decoder::openArchiveWindow();
        if (!decoder::archiveWindow.isLoaded() || !decoder::archiveWindow->Visible() ||
            decoder::archiveWindow->List1.ListCount() != 10000)
            state.SkipWithError("the window did not open on every entry");
    }
    closeWindow();
}

void BM_OpenArchive_unzip(benchmark::State& state) {
    if (bigArchive().empty()) return state.SkipWithError("zip could not make the archive");
    const std::string destination = benchDir() + "/theirs";
    for (auto _ : state) {
        bench::freshFolder(destination);
        const double list = bench::runTool({"unzip", "-l", bigArchive()});
        const double extract = bench::runTool({"unzip", "-q", "-o", bigArchive(), "-d", destination});
        if (list < 0 || extract < 0) state.SkipWithError("unzip failed");
        state.SetIterationTime(list + extract);
    }
    std::error_code ec;
    fs::remove_all(destination, ec);
}

// One step of the scroll bar (or, with ten entries and no bar, the same refill).
void BM_ScrollStep(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    decoder::Program& program = runningProgram();
    closeWindow();
    bench::freshFolder(benchDir() + "/home/temp");
    program.zip.extractedFiles.clear();
    static std::map<int, std::string> archives;
    std::string& archive = archives[entries];
    if (archive.empty()) archive = makeArchive("rows" + std::to_string(entries), entries, 100);
    pointAt(program.session, archive);
    decoder::openArchiveWindow();
    decoder::ArchiveWindow& window = *decoder::archiveWindow;
    const int before = window.iconLookups();
    int step = 0;
    for (auto _ : state) {
        if (window.VScroll2.Visible())
            window.VScroll2.Value(++step % (window.VScroll2.Max() + 1));
        else
            window.fillrows();
    }
    state.counters["lookups_per_step"] =
        benchmark::Counter(double(window.iconLookups() - before) / double(state.iterations()));
    state.counters["first_pass_lookups"] = double(before);
    closeWindow();
}

BENCHMARK(BM_OpenArchive_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenArchive_unzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ScrollStep)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    closeWindow();
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    return 0;
}
