// The create wizard beside Debian's tools, same run, same disk: step five on the launcher's page
// over 5,000 picked files (one new archive written once) against "zip -q -j -6" of the same
// files; and the page scan of a 20 MB page holding 100,000 links (1,000 distinct targets, each
// tested once) against "grep -ciE 'href=|src=|round='". WIZARD_BENCH_DIR picks the file system
// (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/own_drive.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "bench/support/zip_archives.h"
#include "decoder/create_wizard/page_folder.h"
#include "decoder/create_wizard/page_scan.h"
#include "decoder/create_wizard/wizard_texts.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string workDir() {
    static const std::string dir = bench::workFolder("WIZARD_BENCH_DIR", "wizard-bench");
    return dir;
}

const std::string& filesFolder() {
    static const std::string folder = [] {
        const std::string f = workDir() + "/files";
        bench::writeSmallTextFiles(f, 5000);
        return f;
    }();
    return folder;
}

void BM_StepFive5000_Ours(benchmark::State& state) {
    decoder::Program program;
    decoder::useProgram(&program);
    decoder::LauncherWindow& w = *decoder::launcherWindow;
    const std::string folder = sys::toWindowsPath(workDir());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(workDir() + "/wizard.zip");
        w.List2.Clear();
        for (int i = 0; i < 5000; ++i)
            w.List2.AddItem(sys::toWindowsPath(filesFolder() + "/file" + std::to_string(i) + ".txt"));
        program.session.currentDir = folder;
        program.session.currentName = "wizard.zip";
        w.Label2.Caption(decoder::wizard_texts::kZipMode);
        w.Label4.Caption(decoder::wizard_texts::kStepFourPicked);
        state.ResumeTiming();
        w.Command1_Click();
        if (w.Label4.Caption() != decoder::wizard_texts::kDone) state.SkipWithError("step five failed");
    }
    decoder::useProgram(nullptr);
}

void BM_Zip5000_zip(benchmark::State& state) {
    const std::string archive = workDir() + "/theirs.zip";
    for (auto _ : state) {
        fs::remove(archive);
        const double seconds = bench::runTool({"zip", "-q", "-r", "-j", "-6", archive, filesFolder()});
        if (seconds < 0) state.SkipWithError("zip failed");
        state.SetIterationTime(seconds);
    }
}

// 100,000 links in 20 MB of text, to 1,000 pictures and pages that are there.
const std::string& bigPage() {
    static const std::string page = [] {
        const std::string site = workDir() + "/site";
        fs::create_directories(site);
        for (int i = 0; i < 500; ++i) {
            std::ofstream(site + "/p" + std::to_string(i) + ".jpg") << "x";
            std::ofstream(site + "/p" + std::to_string(i) + ".htm") << "x";
        }
        const std::string path = site + "/index.htm";
        std::ofstream out(path, std::ios::binary);
        std::mt19937 random(11);
        const std::string filler(150, 'w');
        for (int i = 0; i < 100000; ++i) {
            const int n = static_cast<int>(random() % 500);
            switch (i % 3) {
            case 0: out << "<p>" << filler << " <a href=\"p" << n << ".htm\">page</a></p>\r\n"; break;
            case 1: out << "<p>" << filler << " <img src=\"p" << n << ".jpg\"></p>\r\n"; break;
            default: out << "<td background=\"p" << n << ".jpg\">" << filler << "</td>\r\n"; break;
            }
        }
        return path;
    }();
    return page;
}

void BM_PageScan20MB_Ours(benchmark::State& state) {
    const std::string site = fs::path(bigPage()).parent_path().string();
    std::size_t found = 0;
    for (auto _ : state) {
        // As the chooser's Select scans a picked page: the folder, the page read, each target
        // tested in the folder.
        const decoder::PageFolder folder(sys::toWindowsPath(site));
        decoder::PageScan scan([&folder](const std::string& target) { return folder.holds(target); });
        folder.scanPage("index.htm", scan);
        found = scan.images().size() + scan.pages().size();
    }
    state.counters["found"] = double(found);
}

// The scan alone, the page in memory and every target valid: what the keyword search costs.
void BM_PageScan20MB_ScanOnly(benchmark::State& state) {
    std::ifstream in(bigPage(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    for (auto _ : state) {
        decoder::PageScan scan([](const std::string&) { return true; });
        scan.scanText(page);
        benchmark::DoNotOptimize(scan.pages().size());
    }
}

void BM_PageScan20MB_grep(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = bench::runTool({"grep", "-ciE", "href=|src=|round=", bigPage()});
        if (seconds < 0) state.SkipWithError("grep failed");
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_StepFive5000_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Zip5000_zip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PageScan20MB_Ours)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageScan20MB_ScanOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageScan20MB_grep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    const bench::OwnDrive drive("wizard-bench-c");
    drive.startAtHome();
    bench::runHeadlessBenchmarks(argc, argv);
    bench::removeWorkFolder(workDir());
    return 0;
}
