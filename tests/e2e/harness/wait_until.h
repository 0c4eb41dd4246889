#pragma once
// Waiting on a condition with a deadline: the only way the roads wait.
#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

// The default deadline of a wait: long enough for a loaded two-core machine.
inline constexpr std::chrono::milliseconds kPatience{20000};
// How long a window's place must hold before it counts as final: its program looks for the
// window manager's frame for about two seconds after it shows.
inline constexpr std::chrono::milliseconds kPlacing{2500};
// How long a window's place must hold, once the window manager has framed it, before a road takes
// it: its program places it again as soon as it learns the frame, later on a loaded machine.
inline constexpr std::chrono::milliseconds kSettling{1000};

// Polls `condition` until it holds or the deadline passes; true when it held.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds deadline = kPatience) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

// Polls `read` until what it reads has stayed the same for `hold`, or the deadline passes;
// true when it held. For things that come to rest: a window's place, a redrawn picture.
template <class Read>
bool waitUntilSteady(Read read, std::chrono::milliseconds hold,
                     std::chrono::milliseconds deadline = kPatience) {
    auto shown = read();
    auto since = std::chrono::steady_clock::now();
    return waitUntil(
        [&] {
            auto now = read();
            if (now != shown) {
                shown = std::move(now);
                since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - since >= hold;
        },
        deadline);
}

} // namespace e2e
