// The ZIP module beside Debian's zip and unzip, same run, same disk: listing a 10,000-entry
// archive into the contents window's hidden list with its labels (headless) against "unzip -l";
// extracting a 1 GB archive into an empty folder against "unzip -q -d"; and a 5,000-file archive
// made by the create wizard's per-file adds in one job and by one chooser add, against
// "zip -q -r -6" ("-j" where folders are not kept); removing one entry of 10,100 (400 MB) against
// "zip -d". ARCHIVES_BENCH_DIR picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "bench/support/zip_archives.h"
#include "decoder/archives/archive_contents_window.h"
#include "decoder/archives/changes.h"
#include "decoder/archives/contents_window.h"
#include "decoder/archives/extraction.h"
#include "decoder/launcher/program.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Chosen once and then reused, so that the archives kept by the functions below stay in one place
// until main removes them.
std::string workDir() {
    static const std::string dir = bench::workFolder("ARCHIVES_BENCH_DIR", "archives-bench");
    return dir;
}

// `count` small text files of a few kilobytes in a folder of their own.
const std::string& filesFolder(std::size_t count) {
    // One folder per count, made on first use; an empty string marks one not made yet. A std::map
    // keeps its elements in place when others are added, so the returned reference stays good
    // after a later call with another count.
    static std::map<std::size_t, std::string> made;
    std::string& folder = made[count];
    if (folder.empty()) {
        folder = workDir() + "/files" + std::to_string(count);
        bench::writeSmallTextFiles(folder, count);
    }
    return folder;
}

// Zips the 10,000 small files on the first call and hands the same archive to both listing
// benchmarks. -j leaves out the folder part of the names.
const std::string& listArchive() {
    static const std::string archive = [] {
        const std::string path = workDir() + "/ten-thousand.zip";
        bench::runTool({"zip", "-q", "-r", "-j", path, filesFolder(10000)});
        return path;
    }();
    return archive;
}

const std::string& bigArchive() {
    static const std::string archive = bench::makeBigArchive(workDir());
    return archive;
}

// Drops messages and answers no to questions, so that a run never waits for a user.
class NoDialogs : public decoder::ArchiveDialogs {
public:
    void message(const std::string&) override {}
    bool askYesNo(const std::string&) override { return false; }
};

// Ignores progress reports, so the extraction is timed without the cost of drawing them.
class NoProgress : public decoder::ExtractionProgress {
public:
    void step(std::uint64_t, std::uint64_t) override {}
};

// Stands in for the window's list with n rows, all selected at first. A row must lie between 0 and
// n - 1, as the index is not checked.
class AllRows : public decoder::EntryRows {
public:
    explicit AllRows(int n) : selected_(static_cast<std::size_t>(n), true) {}
    int ListCount() const override { return static_cast<int>(selected_.size()); }
    bool Selected(int row) const override { return selected_[static_cast<std::size_t>(row)]; }
    void Selected(int row, bool on) override { selected_[static_cast<std::size_t>(row)] = on; }

private:
    std::vector<bool> selected_;
};

// Splits the archive's Windows path at its last backslash into the session's folder and file name:
// Z:\bench\big.zip gives Z:\bench and big.zip.
void pointAt(decoder::Session& session, const std::string& hostArchive) {
    const std::string windows = sys::toWindowsPath(hostArchive);
    const std::size_t slash = windows.rfind('\\');
    session.currentDir = windows.substr(0, slash);
    session.currentName = windows.substr(slash + 1);
}

void BM_ListArchive_Ours(benchmark::State& state) {
    decoder::Program program;
    // Makes the local program the current one, so it has to be withdrawn before the function
    // returns.
    decoder::useProgram(&program);
    pointAt(program.session, listArchive());
    std::size_t rows = 0;
    for (auto _ : state) {
        // A new view for each iteration, inside the timing, so the figure covers setting it up as
        // well as filling the list.
        decoder::ContentsListing view(*decoder::archiveContentsWindow);
        if (decoder::listarchiveview(program.zip, program.session, view) != decoder::ListingOutcome::Listed)
            state.SkipWithError("listing failed");
        // Reported as a counter, so that a reader can see the time belongs to 10,000 rows and not
        // to a short listing.
        rows = static_cast<std::size_t>(decoder::archiveContentsWindow->List1.ListCount());
    }
    state.counters["rows"] = double(rows);
    // The program is destroyed when the function returns, and this keeps a pointer to it from
    // staying behind for the next benchmark.
    decoder::useProgram(nullptr);
}

void BM_ListArchive_unzip(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = bench::runTool({"unzip", "-l", listArchive()});
        if (seconds < 0) state.SkipWithError("unzip failed");
        state.SetIterationTime(seconds);
    }
}

// Times extraction alone: the destination is emptied with the clock stopped. The folder, the
// dialogs and the progress object are shared by the iterations, while the zip state is made anew.
void BM_Extract1GB_Ours(benchmark::State& state) {
    decoder::Session session;
    pointAt(session, bigArchive());
    const std::string destination = workDir() + "/ours";
    session.workDir = sys::toWindowsPath(destination);
    NoDialogs dialogs;
    NoProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        bench::freshFolder(destination);
        // A new object each round, so nothing recorded about files extracted earlier carries over
        // into an emptied folder.
        decoder::NewZip zip;
        state.ResumeTiming();
        AllRows rows(1);
        const auto report = decoder::extractentries(zip, session, rows, progress, dialogs);
        if (!report.notExtracted.empty()) state.SkipWithError("extraction failed");
    }
}

void BM_Extract1GB_unzip(benchmark::State& state) {
    const std::string destination = workDir() + "/theirs";
    for (auto _ : state) {
        // Emptying the folder costs nothing in the figure, because the time reported is the one
        // runTool returns. The -o below keeps unzip from stopping to ask about overwriting.
        bench::freshFolder(destination);
        const double seconds = bench::runTool({"unzip", "-q", "-o", bigArchive(), "-d", destination});
        if (seconds < 0) state.SkipWithError("unzip failed");
        state.SetIterationTime(seconds);
    }
}

// Builds the Windows paths from file0.txt upwards, so the names have to match those
// writeSmallTextFiles gives. The first call also creates the files, which is why the benchmarks
// call it before their loops.
std::vector<std::string> windowsFiles(std::size_t count) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < count; ++i)
        paths.push_back(sys::toWindowsPath(filesFolder(count) + "/file" + std::to_string(i) + ".txt"));
    return paths;
}

// Adds the files in 5,000 calls of one path each, held together as a single job. The call that
// ends the job is inside the timing, so work put off until then is counted too.
void BM_WizardAdds5000_Ours(benchmark::State& state) {
    const std::vector<std::string> paths = windowsFiles(5000);
    decoder::Session session;
    pointAt(session, workDir() + "/wizard.zip");
    NoDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round must begin without an archive, or it would add to the last one. Removing a
        // file that does not exist is no error, so the first round passes as well.
        fs::remove(workDir() + "/wizard.zip");
        decoder::NewZip zip;
        state.ResumeTiming();
        decoder::beginZipJob(zip);
        for (const std::string& path : paths)
            (void)decoder::zipfromwizard(zip, session, {path}, false, dialogs);
        // The results of the single adds are dropped, and the outcome of the whole job is judged
        // here.
        if (decoder::endZipJob(zip, dialogs) != zipio::ZipResult::Ok) state.SkipWithError("add failed");
    }
}

void BM_ChooserAdd5000_Ours(benchmark::State& state) {
    const std::vector<std::string> paths = windowsFiles(5000);
    decoder::Session session;
    pointAt(session, workDir() + "/chooser.zip");
    NoDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(workDir() + "/chooser.zip");
        decoder::NewZip zip;
        state.ResumeTiming();
        // The chooser's add itself: every selected file in one call (the copies and the listing
        // after it are the archive window's).
        if (decoder::zipfromwizard(zip, session, paths, false, dialogs) != zipio::ZipResult::Ok)
            state.SkipWithError("add failed");
    }
}

void BM_Add5000_zip(benchmark::State& state) {
    const std::string folder = filesFolder(5000), archive = workDir() + "/theirs.zip";
    for (auto _ : state) {
        // zip updates an archive that already exists, so without this the second round would
        // measure an update and not a creation.
        fs::remove(archive);
        const double seconds = bench::runTool({"zip", "-q", "-r", "-6", "-j", archive, folder});
        if (seconds < 0) state.SkipWithError("zip failed");
        state.SetIterationTime(seconds);
    }
}

// 10,100 entries of 40 KB cut from real files (about 400 MB), as a user keeps photos.
constexpr int kRemoveEntries = 10100;
// Returns an empty string when the archive could not be made, and both removal benchmarks test for
// that before they start. The static keeps a failure as it does a success, so it is not tried
// again.
const std::string& removeArchive() {
    static const std::string archive = [] {
        const std::string folder = workDir() + "/many", path = workDir() + "/many.zip";
        fs::create_directories(folder);
        const std::string& chunk = bench::realFileBytes();
        constexpr std::size_t size = 40u << 10;
        // Leaves room for the offset below, which is taken modulo chunk size minus entry size.
        if (chunk.size() < size * 2) return std::string();
        for (int i = 0; i < kRemoveEntries; ++i) {
            std::ofstream out(folder + "/photo" + std::to_string(i) + ".jpg", std::ios::binary);
            // Steps 506,816 bytes further for each file and wraps before a cut could run past the
            // end. With a chunk of 67,108,864 bytes, file 132 starts at 66,899,712 and file 133 is
            // back at 338,624.
            out.write(chunk.data() + (std::size_t(i) * 7919 * 64) % (chunk.size() - size),
                      std::streamsize(size));
        }
        if (bench::runTool({"zip", "-q", "-r", "-j", path, folder}) < 0) return std::string();
        // The loose files are no longer needed once zipped, and dropping them frees 413,696,000
        // bytes.
        fs::remove_all(folder);
        return path;
    }();
    return archive;
}

// Keeps a listing in memory in place of a window. Clear matters here: the second listing after a
// removal has to replace the first, or the row count checked below would include both.
class Rows : public decoder::ListingView {
public:
    std::vector<std::string> rows;
    void Clear() override { rows.clear(); }
    void AddItem(const std::string& row) override { rows.push_back(row); }
    void totals(const std::string&, const std::string&) override {}
};

// A list in which exactly one row is selected. The selection is fixed, so calls to change it do
// nothing.
class OneRow : public decoder::EntryRows {
public:
    OneRow(int count, int row) : count_(count), row_(row) {}
    int ListCount() const override { return count_; }
    bool Selected(int row) const override { return row == row_; }
    void Selected(int, bool) override {}

private:
    int count_, row_;
};

// The archive window's Remove of one entry in the middle: the check that the list still holds,
// the deletion (the archive written anew beside the old one) and the list read again.
void BM_RemoveOneOf10100_Ours(benchmark::State& state) {
    if (removeArchive().empty()) return state.SkipWithError("the archive could not be made");
    const std::string copy = workDir() + "/remove-ours.zip";
    NoDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        // The removal changes the archive, so each round works on a new copy and the one from
        // removeArchive stays whole for the next round and for zip.
        fs::copy_file(removeArchive(), copy, fs::copy_options::overwrite_existing);
        // Writes the fresh 400 MB copy out to disk now, so that this does not compete with the
        // removal being timed.
        bench::runTool({"sync"});
        decoder::NewZip zip;
        decoder::Session session;
        pointAt(session, copy);
        Rows view;
        (void)decoder::listarchive(zip, session, view);
        std::vector<std::string> names;
        // The entry name is the text after the last tab of a row. A row without a tab is taken
        // whole, because rfind then returns npos and adding 1 gives 0.
        for (const std::string& row : view.rows) names.push_back(row.substr(row.rfind('\t') + 1));
        state.ResumeTiming();
        // Selects row 5050 of the 10,100 in listing order. zip stored the files in the order it
        // met them, so this need not be photo5050.jpg, the entry the zip run removes by name.
        decoder::deleteentries(zip, session, OneRow(int(names.size()), kRemoveEntries / 2), names, view,
                               dialogs);
        // The view must have been filled again with 10,099 rows, which checks both the removal and
        // the new listing.
        if (int(view.rows.size()) != kRemoveEntries - 1) state.SkipWithError("the entry was not removed");
    }
}

// The same removal by zip, from the same starting archive and after the same sync. Copying and
// syncing come before runTool, so they stay out of the reported time.
void BM_RemoveOneOf10100_zip(benchmark::State& state) {
    if (removeArchive().empty()) return state.SkipWithError("the archive could not be made");
    const std::string copy = workDir() + "/remove-theirs.zip";
    for (auto _ : state) {
        fs::copy_file(removeArchive(), copy, fs::copy_options::overwrite_existing);
        bench::runTool({"sync"});
        const double seconds =
            bench::runTool({"zip", "-q", "-d", copy, "photo" + std::to_string(kRemoveEntries / 2) + ".jpg"});
        if (seconds < 0) state.SkipWithError("zip failed");
        state.SetIterationTime(seconds);
    }
}

// The zip and unzip runs use manual time because the work happens in child processes. Those that
// rebuild large files have a fixed, small number of iterations, as the untimed preparation would
// otherwise make the run very long.
BENCHMARK(BM_RemoveOneOf10100_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemoveOneOf10100_zip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ListArchive_Ours)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ListArchive_unzip)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_WizardAdds5000_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ChooserAdd5000_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Add5000_zip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Extract1GB_Ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Extract1GB_unzip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    // Comes last, since the archives made on first use are shared by benchmarks up to the end of
    // the run.
    bench::removeWorkFolder(workDir());
    return 0;
}
