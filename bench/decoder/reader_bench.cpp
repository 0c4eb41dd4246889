// The book reader on a book of 20 pages, each with its own 12-megapixel JPEG, as the writer
// makes them: "Next >" to the painted page (the next page's picture decoded ahead while the
// page before is read), the first page on opening, and a cold jump to the last page from the
// contents; beside each, djpeg decoding the same picture in the same run as the floor. Turning
// the pages also gives the reader's resident memory once every page has been shown.
// READER_BENCH_DIR picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/resident_memory.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "decoder/books/htx_pages.h"
#include "decoder/launcher/program.h"
#include "decoder/reader/book_reader_window.h"

#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 20;

std::string benchDir() {
    static const std::string dir = [] {
        const std::string d = bench::workFolder("READER_BENCH_DIR", "reader-bench");
        fs::create_directories(d + "/book");
        return d;
    }();
    return dir;
}

// 20 distinct photo-like 4000 x 3000 JPEGs (smoothed noise, a seed each) and their pages.
const std::vector<std::string>& bookPages() {
    static const std::vector<std::string> pages = [] {
        std::vector<std::string> out;
        const std::string d = benchDir(), book = d + "/book";
        for (int i = 1; i <= kPages; ++i) {
            const std::string n = std::to_string(i), v = d + "/n.v", b = d + "/b.v", c = d + "/c.v",
                              u = d + "/u.v";
            const std::string jpeg = book + "/photo" + n + ".jpg";
            if (bench::runTool({"vips", "gaussnoise", v, "4000", "3000", "--mean", "128", "--sigma", "40",
                                "--seed", n}) < 0 ||
                bench::runTool({"vips", "gaussblur", v, b, "3"}) < 0 ||
                bench::runTool({"vips", "bandjoin", b + " " + v + " " + b, c}) < 0 ||
                bench::runTool({"vips", "cast", c, u, "uchar"}) < 0 ||
                bench::runTool({"vips", "jpegsave", u, jpeg, "--Q", "90"}) < 0)
                return std::vector<std::string>{};
            decoder::books::PageStyle style;
            const std::string page = book + "/" + decoder::books::htxPageName(i);
            std::ofstream(page, std::ios::binary) << decoder::books::htxPageText(
                {"Page " + n, "photo" + n + ".jpg", {"Caption " + n}, false}, style);
            out.push_back(sys::toWindowsPath(page));
        }
        return out;
    }();
    return pages;
}

struct OpenReader {
    decoder::Program program;
    OpenReader() {
        decoder::useProgram(&program);
        program.session.workDir = sys::toWindowsPath(benchDir() + "/book");
    }
    ~OpenReader() {
        if (decoder::bookReaderWindow.isLoaded()) {
            decoder::bookReaderWindow->List1.Clear(); // the book stays for the next round
            forms::Unload(*decoder::bookReaderWindow);
        }
        decoder::useProgram(nullptr);
    }
    // The reader as the archive window hands it a book: lists filled, first page shown.
    decoder::BookReaderWindow& open() {
        decoder::BookReaderWindow& r = *decoder::bookReaderWindow;
        for (const std::string& page : bookPages()) {
            r.addFile(page);
            r.addPage(page);
        }
        r.navigate(bookPages().front());
        r.show();
        painted(r);
        return r;
    }
    static void painted(decoder::BookReaderWindow& r) {
        r.Refresh();
        forms::DoEvents();
    }
};

void requireBook(benchmark::State& state) {
    if (bookPages().size() != kPages) state.SkipWithError("vips could not make the pictures");
}

void BM_ReaderFirstPage(benchmark::State& state) {
    requireBook(state);
    std::optional<OpenReader> reader;
    for (auto _ : state) {
        state.PauseTiming();
        reader.reset(); // closing waits for the next page's picture: not part of the opening
        reader.emplace();
        state.ResumeTiming();
        reader->open();
    }
}

void BM_ReaderNextPage(benchmark::State& state) {
    requireBook(state);
    OpenReader reader;
    decoder::BookReaderWindow& r = reader.open();
    int shown = 0;
    double mostResident = bench::residentMegabytes();
    for (auto _ : state) {
        state.PauseTiming();
        if (shown == kPages - 1) {
            r.Command3_Click(static_cast<int>(decoder::PageButton::First));
            shown = 0;
        }
        r.WebBrowser1.WaitForPictures(); // a reader looks at a page longer than its neighbour's decode
        mostResident = std::max(mostResident, bench::residentMegabytes());
        state.ResumeTiming();
        r.Command3_Click(static_cast<int>(decoder::PageButton::Next));
        OpenReader::painted(r);
        ++shown;
    }
    r.WebBrowser1.WaitForPictures();
    // The reader's whole resident memory, at its most after any page was shown and its
    // neighbours' pictures decoded: pages not shown are let go.
    state.counters["MB resident"] = std::max(mostResident, bench::residentMegabytes());
}

void BM_ReaderContentsToLastPage(benchmark::State& state) {
    requireBook(state);
    std::optional<OpenReader> reader;
    for (auto _ : state) {
        state.PauseTiming();
        reader.reset();
        reader.emplace();
        decoder::BookReaderWindow& r = reader->open();
        r.WebBrowser1.WaitForPictures(); // only the second page's picture is ready: the last is cold
        state.ResumeTiming();
        r.Command4_Click();
        r.List3.ListIndex(kPages - 1);
        OpenReader::painted(r);
    }
}

void BM_DjpegOnePicture(benchmark::State& state) {
    requireBook(state);
    const std::string jpeg = benchDir() + "/book/photo1.jpg";
    for (auto _ : state) {
        const double seconds = bench::runTool({"djpeg", "-outfile", "/dev/null", jpeg});
        if (seconds < 0) state.SkipWithError("djpeg is not installed");
        state.SetIterationTime(seconds);
    }
}

// The toolkit's own decode of the same picture, the part of a cold page that is the picture.
void BM_ToolkitDecodeOnePicture(benchmark::State& state) {
    requireBook(state);
    const std::string jpeg = sys::toWindowsPath(benchDir() + "/book/photo1.jpg");
    for (auto _ : state) benchmark::DoNotOptimize(forms::LoadPicture(jpeg));
}

} // namespace

BENCHMARK(BM_ReaderFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReaderNextPage)->Unit(benchmark::kMillisecond)->Iterations(19);
BENCHMARK(BM_ReaderContentsToLastPage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ToolkitDecodeOnePicture)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DjpegOnePicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    bench::removeWorkFolder(benchDir());
    return 0;
}
