#pragma once
// A clock that only moves when the test advances it; due timers fire in time order.
#include "platform/forms/clock.h"

#include <map>

namespace forms::testing {

class FakeClock : public Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    int startTimer(int intervalMs, std::function<void()> tick) override;
    void stopTimer(int id) override;

    // Moves time forward, firing each timer as often as it falls due on the way.
    void advance(std::int64_t ms);
    int runningTimers() const { return int(timers_.size()); }

private:
    struct Entry {
        int interval;
        std::int64_t due;
        std::function<void()> tick;
    };
    std::int64_t now_ = 0;
    int last_ = 0;
    std::map<int, Entry> timers_;
};

} // namespace forms::testing
