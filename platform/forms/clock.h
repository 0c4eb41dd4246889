#pragma once
// Timers: repeating ticks scheduled on the runtime's monotonic clock (rt::clock()). The program
// runs on Qt's timers; tests install a fake that fires due timers as they advance time.
#include <cstdint>
#include <functional>

namespace forms {

class Clock {
public:
    virtual ~Clock() = default;
    // The runtime's monotonic clock, the same one waits read.
    std::int64_t nowMs() const;
    // Calls tick every intervalMs until stopped; returns an id for stopTimer.
    virtual int startTimer(int intervalMs, std::function<void()> tick) = 0;
    virtual void stopTimer(int id) = 0;
};

Clock& clock();
// Installs a clock (nullptr: the real one again). Timers already running stay on the clock
// that started them.
void setClock(Clock* c);

} // namespace forms
