// The archive window's actions on 1 GB of extracted copies (100 entries of 10 MB), same run, same
// disk: the changed-copies check of "Repack and exit" beside cat of the copies to /dev/null;
// saving one changed 10 MB entry back into the 1 GB archive beside "zip -q" updating the same
// entry in a copy of the archive; moving the copies into another folder beside mv.
// ARCHIVES_BENCH_DIR picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "bench/support/zip_archives.h"
#include "decoder/archive_window/entry_moves.h"
#include "decoder/archive_window/put_back.h"

#include "platform/system/drives.h"
#include "platform/zip/open_archive.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 100;
// 10 MiB, so the 100 copies come to 1,048,576,000 bytes.
constexpr std::size_t kEntrySize = 10u << 20;

std::string benchDir() {
    static const std::string dir = bench::workFolder("ARCHIVES_BENCH_DIR", "archive-actions-bench");
    return dir;
}

// Holds the copies and nothing else. prepare zips this whole folder, so the archives and the
// folder for moved copies lie beside it and not inside.
std::string copiesDir() { return benchDir() + "/work"; }
std::string entryName(int i) { return "entry" + std::to_string(i) + ".bin"; }

// The state the six benchmarks share. They work on the same copies on disk, so one that moves them
// must put them back. hostFiles runs by entry number, while rows follows the order of the archive,
// and the two orders may differ.
struct Set {
    decoder::NewZip zip;
    decoder::Session session;
    std::vector<std::string> rows;
    std::vector<std::string> hostFiles;
    std::string ours, theirs; // two equal archives
    bool ok = false;
};

// Copies cut from real files, an archive of them made by zip, and a second one for zip to update.
void prepare(Set& s) {
    // Fills the set, and sets ok only at the end: any early return leaves it false, and the
    // benchmarks then skip with a message.
    fs::create_directories(copiesDir());
    const std::string& chunk = bench::realFileBytes();
    std::error_code ec;
    // Two entry sizes are the least that works: the offset below is taken modulo chunk size minus
    // entry size, which must be neither zero nor negative.
    if (chunk.size() < kEntrySize * 2) return;
    for (int i = 0; i < kEntries; ++i) {
        const std::string host = copiesDir() + "/" + entryName(i);
        std::ofstream out(host, std::ios::binary);
        // Spreads the cuts over the chunk so that the copies differ, while offset plus entry size
        // stays inside it. With a chunk of 67,108,864 bytes the modulus is 56,623,104: entry 1
        // starts at 32,436,224, and entry 2 wraps round to 8,249,344.
        const std::size_t at = (std::size_t(i) * 7919 * 4096) % (chunk.size() - kEntrySize);
        out.write(chunk.data() + at, static_cast<std::streamsize>(kEntrySize));
        s.hostFiles.push_back(host);
        s.zip.extractedFiles.insert(host);
    }
    s.ours = benchDir() + "/ours.zip";
    s.theirs = benchDir() + "/theirs.zip";
    // -j stores bare file names, so the entries are called entry0.bin and so on, as entryName
    // gives them. -1 picks zip's fastest compression, since making the archive is not measured.
    if (bench::runTool({"zip", "-q", "-1", "-r", "-j", s.ours, copiesDir()}) < 0) return;
    // A plain file copy gives both sides the same starting archive. An error lands in ec and
    // decides ok below.
    fs::copy_file(s.ours, s.theirs, ec);
    // Row i is entry i, in the order zip wrote them.
    const auto archive = zipio::OpenArchive::open(s.ours);
    for (std::uint64_t i = 0; archive && i < archive->entryCount(); ++i)
        s.rows.push_back(archive->facts(i)->name);
    const std::string windows = sys::toWindowsPath(s.ours);
    s.session.currentDir = windows.substr(0, windows.rfind('\\'));
    s.session.currentName = "ours.zip";
    s.session.workDir = sys::toWindowsPath(copiesDir());
    s.ok = !ec;
}

Set& theSet() {
    static Set set;
    // The static initialiser runs prepare once, on the first call. A failure therefore lasts for
    // the whole run and is not tried again.
    static const bool prepared = [] {
        prepare(set);
        return true;
    }();
    (void)prepared;
    return set;
}

// Times the check on copies that nobody has changed, so a present but empty result is the one
// right answer. A missing result and a list with names in it both count as failures.
void BM_RepackCheck_Ours(benchmark::State& state) {
    Set& s = theSet();
    if (!s.ok) return state.SkipWithError("the copies or the archive could not be made");
    for (auto _ : state) {
        const auto changed = decoder::changedCopies(s.zip, s.ours, s.rows, s.session.workDir);
        if (!changed || !changed->empty()) state.SkipWithError("the check found changes");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kEntries * std::int64_t(kEntrySize));
}

// Reads the same files with cat, and counts the same number of bytes, so the two rates compare
// directly.
void BM_RepackCheck_cat(benchmark::State& state) {
    Set& s = theSet();
    if (!s.ok) return state.SkipWithError("the copies or the archive could not be made");
    std::vector<std::string> args = {"cat"};
    args.insert(args.end(), s.hostFiles.begin(), s.hostFiles.end());
    for (auto _ : state) {
        const double took = bench::runTool(args);
        if (took < 0) state.SkipWithError("cat failed");
        state.SetIterationTime(took);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kEntries * std::int64_t(kEntrySize));
}

// The first copy changed in place, differently each time.
void changeFirstCopy(Set& s, int round) {
    // Opening for both reading and writing keeps the contents; writing alone would cut the file to
    // nothing. The copy stays 10 MB long with a few bytes replaced from offset 1000.
    std::fstream f(s.hostFiles[0], std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(1000);
    // The round number makes the text differ from the last one: round 1 writes the 7 bytes "round
    // 1" at offsets 1000 to 1006.
    const std::string mark = "round " + std::to_string(round);
    f.write(mark.data(), static_cast<std::streamsize>(mark.size()));
}

// Changes the first copy untimed, then times writing that one entry back into the 1 GB archive.
void BM_SaveBack_Ours(benchmark::State& state) {
    Set& s = theSet();
    if (!s.ok) return state.SkipWithError("the copies or the archive could not be made");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        changeFirstCopy(s, ++round);
        state.ResumeTiming();
        // The copy's path is built in Windows form, with a backslash, because workDir is held in
        // that form.
        const decoder::CopyOfEntry copy{entryName(0), s.session.workDir + "\\" + entryName(0), entryName(0)};
        if (decoder::putCopiesBack(s.zip, s.session, {copy}) != zipio::ZipResult::Ok)
            state.SkipWithError("the entry was not saved back");
    }
}

void BM_SaveBack_zip(benchmark::State& state) {
    Set& s = theSet();
    if (!s.ok) return state.SkipWithError("the copies or the archive could not be made");
    int round = 0;
    for (auto _ : state) {
        changeFirstCopy(s, ++round);
        // With -j the file is matched to the existing entry0.bin and replaces it. Without it the
        // name would include folders, and zip would add a new entry instead.
        const double took = bench::runTool({"zip", "-q", "-j", s.theirs, s.hostFiles[0]});
        if (took < 0) state.SkipWithError("zip failed");
        state.SetIterationTime(took);
    }
}

// Moves every copy into another folder and back (the way back untimed).
void BM_Move_Ours(benchmark::State& state) {
    Set& s = theSet();
    if (!s.ok) return state.SkipWithError("the copies or the archive could not be made");
    const std::string there = benchDir() + "/moved";
    for (auto _ : state) {
        state.PauseTiming();
        // The target folder is made while the clock is stopped, so that the move alone is timed.
        fs::create_directories(there);
        state.ResumeTiming();
        const auto left =
            decoder::moveCopies(s.rows, s.session.workDir, sys::toWindowsPath(there), s.zip.extractedFiles);
        state.PauseTiming();
        if (!left.empty()) state.SkipWithError("copies stayed behind");
        // Restores what the next round starts from: the files in their first place, and their
        // paths in extractedFiles again.
        for (const std::string& host : s.hostFiles) {
            // The part taken from the last slash on keeps the slash, so "/entry7.bin" is appended
            // straight to the folder.
            fs::rename(there + host.substr(host.rfind('/')), host);
            s.zip.extractedFiles.insert(host);
        }
        state.ResumeTiming();
    }
}

void BM_Move_mv(benchmark::State& state) {
    Set& s = theSet();
    if (!s.ok) return state.SkipWithError("the copies or the archive could not be made");
    const std::string there = benchDir() + "/moved";
    std::vector<std::string> args = {"mv"};
    args.insert(args.end(), s.hostFiles.begin(), s.hostFiles.end());
    // mv takes its target as the last argument, and with several sources that must be an existing
    // folder, which the loop makes sure of first.
    args.push_back(there);
    for (auto _ : state) {
        fs::create_directories(there);
        const double took = bench::runTool(args);
        if (took < 0) state.SkipWithError("mv failed");
        state.SetIterationTime(took);
        for (const std::string& host : s.hostFiles) fs::rename(there + host.substr(host.rfind('/')), host);
    }
}

// The order counts, as benchmarks run in the order they are registered. The repack checks need
// copies that still match ours.zip, and the save-back runs alter the first copy, the last of them
// without updating ours.zip.
BENCHMARK(BM_RepackCheck_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RepackCheck_cat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_SaveBack_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveBack_zip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Move_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Move_mv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The shared files are made by the first benchmark that asks for them and must last until the
    // final one ends, so the folder is removed only after this call.
    bench::runBenchmarks(argc, argv);
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    return 0;
}
