#pragma once
// With MELVOX_START_TRACE set, the start's steps go to the error output as monotonic-clock
// times ("melvox <step> <ns>"), so a benchmark can show where the time to the first sound goes.
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace player {

inline void traceStart(const char* step) {
    static const bool tracing = std::getenv("MELVOX_START_TRACE") != nullptr;
    if (!tracing) return;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::fprintf(stderr, "melvox %s %lld\n", step, static_cast<long long>(ns.count()));
}

} // namespace player
