// The about box's star field: one tick on the shown box (30 erases, 30 pixel tests, up to 30
// stars), the covered pixels worked out once beforehand as the box does after its load.
#include "bench/support/run_benchmarks.h"
#include "decoder/launcher/about_box.h"
#include "decoder/launcher/program.h"

#include <benchmark/benchmark.h>

namespace {

void AboutStarsTick(benchmark::State& state) {
    decoder::Program program;
    decoder::useProgram(&program);
    decoder::AboutBox& f = *decoder::aboutBox;
    f.Timer1.Enabled(false); // the benchmark runs the ticks itself
    f.Show();
    f.timer1_Timer();
    for (auto _ : state) f.timer1_Timer();
    state.counters["ticks/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(AboutStarsTick)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace

int main(int argc, char** argv) {
    bench::runHeadlessBenchmarks(argc, argv);
    return 0;
}
