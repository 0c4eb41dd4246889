// How many frames a second a film's pictures can be drawn: each frame of a 640 x 360 MPEG-4 film
// decoded and converted, at its own size and for a window twice as large, the clock stepped a
// frame at a time as fast as the pictures come. A film plays at 25 or 30; the figure says how
// much room is left.
#include "bench/support/run_benchmarks.h"
#include "platform/media/film_pictures.h"
#include "tests/platform/media/media_fixtures.h"

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace {

std::string gFilm;
constexpr int kFrames = 250; // ten seconds at 25 a second

void FramesDrawn(benchmark::State& state) {
    std::mutex mutex;
    std::condition_variable came;
    std::int64_t lastAt = -1;
    auto opened = media::FilmPictures::open(gFilm, [&](media::FilmPicture p) {
        std::lock_guard lock(mutex);
        lastAt = p.atMs;
        came.notify_all();
    });
    auto* pictures = std::get_if<std::unique_ptr<media::FilmPictures>>(&opened);
    if (!pictures) {
        state.SkipWithError("the film did not open");
        return;
    }
    const int scale = static_cast<int>(state.range(0));
    (*pictures)->setSize(640 * scale, 360 * scale);
    std::int64_t frame = 0;
    for (auto _ : state) {
        const std::int64_t at = (frame++ % kFrames) * 40;
        (*pictures)->showAt(at);
        std::unique_lock lock(mutex);
        came.wait(lock, [&] { return lastAt == at; });
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path folder = fs::temp_directory_path() / ("film_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    gFilm = (folder / "film.avi").string();
    if (!media_test::runTool("ffmpeg",
                             {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=10",
                              "-c:v", "mpeg4", "-q:v", "3", "-y", gFilm})) {
        std::fprintf(stderr, "film_bench: ffmpeg is needed to make the film\n");
        return 1;
    }
    benchmark::RegisterBenchmark("FramesDrawn/own_size", FramesDrawn)
        ->Arg(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FramesDrawn/twice_the_size", FramesDrawn)
        ->Arg(2)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    bench::runBenchmarks(argc, argv);
    fs::remove_all(folder);
    return 0;
}
