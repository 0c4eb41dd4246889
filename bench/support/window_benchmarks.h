#pragma once
// What the window benchmarks share: painting a form once off screen, and a 1920 x 1080 screen
// for windows that size themselves to the screen.
#include "bench/support/run_benchmarks.h"

#include "platform/forms/internal/qt.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bench {

// Renders the whole window off screen, windowless controls and child windows included.
inline void paintOnce(forms::Form& f) {
    QWidget* window = forms::detail::Access::peer(f)->widget;
    benchmark::DoNotOptimize(window->grab());
}

// Runs the selected benchmarks headless on one 1920 x 1080 screen at 96 dpi.
inline void runOnFullHdScreen(int& argc, char** argv) {
    const std::string config = "/tmp/bench_screen_" + std::to_string(getpid()) + ".json";
    std::ofstream(config)
        << R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
        << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 0);
    runHeadlessBenchmarks(argc, argv);
    std::remove(config.c_str());
}

} // namespace bench
