#pragma once
// Time that only moves when the test advances it: due timers fire in time order, and the
// runtime's clock (waits, Timer, Date$) moves in step with them.
#include "platform/forms/clock.h"
#include "platform/runtime/clock.h"

#include <map>

namespace forms::testing {

class FakeClock : public Clock {
public:
    int startTimer(int intervalMs, std::function<void()> tick) override;
    void stopTimer(int id) override;
    // A wait moves the time on as advance does.
    bool skipWait(int ms) override {
        advance(ms);
        return true;
    }

    // Moves time forward, firing each timer as often as it falls due on the way.
    void advance(std::int64_t ms);
    int runningTimers() const { return int(timers_.size()); }
    // The runtime clock this one drives; FormsTest puts it in place.
    rt::FakeClock& runtimeClock() { return runtime_; }

private:
    struct Entry {
        int interval;
        std::int64_t due;
        std::function<void()> tick;
    };
    rt::FakeClock runtime_;
    int last_ = 0;
    std::map<int, Entry> timers_;
};

} // namespace forms::testing
