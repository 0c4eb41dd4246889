#include "platform/forms/testing/fake_clock.h"

#include <algorithm>

namespace forms::testing {

int FakeClock::startTimer(int intervalMs, std::function<void()> tick) {
    const std::int64_t now = runtime_.monotonicMs();
    timers_[++last_] = Entry{std::max(1, intervalMs), now + std::max(1, intervalMs), std::move(tick)};
    return last_;
}

void FakeClock::stopTimer(int id) { timers_.erase(id); }

void FakeClock::advance(std::int64_t ms) {
    const std::int64_t end = runtime_.monotonicMs() + ms;
    for (;;) {
        // The earliest due timer (lowest id first on ties) fires next.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due))
                next = it;
        if (next == timers_.end()) break;
        runtime_.advance(next->second.due - runtime_.monotonicMs());
        next->second.due += next->second.interval;
        auto tick = next->second.tick; // the handler may stop or restart this timer
        tick();
    }
    runtime_.advance(end - runtime_.monotonicMs());
}

} // namespace forms::testing
