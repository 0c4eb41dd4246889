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
    // A clock that moves only when told moves on by `ms` here and returns true, so a wait
    // (forms::Wait) returns at once; the real clock returns false and the wait runs.
    virtual bool skipWait(int ms) { return (void)ms, false; }
};

Clock& clock();
// Installs a clock (nullptr: the real one again). Timers already running stay on the clock
// that started them.
void setClock(Clock* c);

} // namespace forms
