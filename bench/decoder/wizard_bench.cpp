// The picture-book wizard's step-three preview of a 12-megapixel photo: the picture decoded
// shrunk into the preview box and painted, beside djpeg's own shrunk decode and its whole decode
// of the same picture. WIZARD_BENCH_DIR picks the file system (/tmp when unset).
#include "bench/support/child_process.h"
#include "bench/support/run_benchmarks.h"
#include "bench/support/work_folder.h"
#include "decoder/books/picture_book_wizard.h"
#include "decoder/launcher/program.h"

#include "platform/system/drives.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

namespace {

std::string benchDir() {
    static const std::string dir = bench::workFolder("WIZARD_BENCH_DIR", "wizard-bench");
    return dir;
}

// Two 4000 x 3000 photo-like JPEGs made once from smoothed noise: 0 camera-sized (about 3.5 MB,
// every band smoothed), 1 the harder case the other picture benchmarks use (about 14 MB, the
// green band raw noise). "" when vips is missing.
const std::string& photo(int kind) {
    static const std::array<std::string, 2> paths = [] {
        std::array<std::string, 2> out;
        const std::string d = benchDir(), n = d + "/n.v", b = d + "/b.v", s = d + "/s.v";
        if (bench::runTool({"vips", "gaussnoise", n, "4000", "3000", "--mean", "128", "--sigma", "40"}) < 0 ||
            bench::runTool({"vips", "gaussblur", n, b, "3"}) < 0 ||
            bench::runTool({"vips", "gaussblur", n, s, "1.5"}) < 0)
            return out;
        const std::array<std::string, 2> green{s, n};
        for (std::size_t k = 0; k < out.size(); ++k) {
            const std::string c = d + "/c.v", u = d + "/u.v",
                              jpeg = d + "/photo" + std::to_string(k) + ".jpg";
            if (bench::runTool({"vips", "bandjoin", b + " " + green[k] + " " + b, c}) < 0 ||
                bench::runTool({"vips", "cast", c, u, "uchar"}) < 0 ||
                bench::runTool({"vips", "jpegsave", u, jpeg, "--Q", "90"}) < 0)
                return std::array<std::string, 2>{};
            out[k] = jpeg;
        }
        return out;
    }();
    return paths[std::size_t(kind)];
}

void BM_WizardPreviewTwelveMegapixelJpeg(benchmark::State& state) {
    const std::string& jpeg = photo(int(state.range(0)));
    if (jpeg.empty()) state.SkipWithError("vips could not make the picture");
    state.SetLabel(std::to_string(std::filesystem::file_size(jpeg) / 1000000) + " MB");
    decoder::Program program;
    decoder::useProgram(&program);
    decoder::PictureBookWizard& wiz = *decoder::bookWizard;
    const std::string path = sys::toWindowsPath(jpeg);
    // The titles step, reached as a user reaches it: the picture chosen, the welcome page's
    // "Next  >", then "Next  >" past the style panel.
    wiz.Show();
    wiz.addChosenPicture(path);
    wiz.Command1_Click();
    wiz.Command4_Click();
    wiz.Command4_Click();
    if (wiz.steps().step() != decoder::books::PictureBookWizardStep::Three)
        state.SkipWithError("not on the titles step");
    for (auto _ : state) {
        wiz.showPreview(path);
        wiz.Refresh();
        forms::DoEvents();
        state.PauseTiming();
        wiz.clearPreview();
        state.ResumeTiming();
    }
    forms::Unload(wiz);
    decoder::useProgram(nullptr);
}

// djpeg's own shrunk decode (an eighth each way) and its whole decode of the same picture.
void BM_DjpegEighth(benchmark::State& state) {
    const std::string& jpeg = photo(int(state.range(0)));
    if (jpeg.empty()) state.SkipWithError("vips could not make the picture");
    for (auto _ : state) {
        const double seconds = bench::runTool({"djpeg", "-scale", "1/8", "-outfile", "/dev/null", jpeg});
        if (seconds < 0) state.SkipWithError("djpeg is not installed");
        state.SetIterationTime(seconds);
    }
}

void BM_DjpegWholePicture(benchmark::State& state) {
    const std::string& jpeg = photo(int(state.range(0)));
    if (jpeg.empty()) state.SkipWithError("vips could not make the picture");
    for (auto _ : state) {
        const double seconds = bench::runTool({"djpeg", "-outfile", "/dev/null", jpeg});
        if (seconds < 0) state.SkipWithError("djpeg is not installed");
        state.SetIterationTime(seconds);
    }
}

} // namespace

BENCHMARK(BM_WizardPreviewTwelveMegapixelJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DjpegEighth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_DjpegWholePicture)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    bench::removeWorkFolder(benchDir());
    return 0;
}
