// The shared about box's star field, as the hub shows it: 1,000 steps of 30 stars on the open
// box offscreen (30 erases, 30 pixel tests, up to 30 dots a step), the covered pixels worked
// out once beforehand as the box does after its load. At one step every 3 ms, a step under
// 0.3 ms keeps the open box under a tenth of a core.
#include "bench/support/run_benchmarks.h"
#include "common/about_box.h"

#include <benchmark/benchmark.h>

namespace {

void HubAboutStarsStep(benchmark::State& state) {
    common::aboutBoxShow("About Torvane 2009", false);
    common::AboutBox& box = *common::aboutBox;
    box.Timer1.Enabled(false); // the benchmark runs the steps itself
    box.timer1_Timer();
    for (auto _ : state) box.timer1_Timer();
    state.counters["steps/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(HubAboutStarsStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    return 0;
}
