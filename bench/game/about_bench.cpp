// One tick of the about box's star field on the real window: 30 stars erased, moved, their
// pixels read and drawn again, and the window's repaint of the points that changed, as the event
// loop runs it between ticks. The budget is 1 ms.
#include "bench/support/run_benchmarks.h"
#include "game/about/about_box.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AboutBoxStarTick(benchmark::State& state) {
    game::about::AboutBox& f = *game::about::aboutBox;
    f.Show();
    f.Timer1.Enabled(false); // ticks come only from the measure
    forms::DoEvents();
    f.Timer1_Timer(); // the covered pixels are worked out on the first tick after the load
    for (auto _ : state) {
        f.Timer1_Timer();
        forms::DoEvents();
    }
    game::about::aboutBox.unload();
    forms::DoEvents();
}

BENCHMARK(BM_AboutBoxStarTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    return 0;
}
