#pragma once
// The clock behind timers and waits: monotonic milliseconds and repeating timers. The program
// runs on the real one; tests install a fake that they advance by hand.
#include <cstdint>
#include <functional>

namespace forms {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
    // Calls tick every intervalMs until stopped; returns an id for stopTimer.
    virtual int startTimer(int intervalMs, std::function<void()> tick) = 0;
    virtual void stopTimer(int id) = 0;
};

Clock& clock();
// Installs a clock (nullptr: the real one again). Timers already running stay on the clock
// that started them.
void setClock(Clock* c);

} // namespace forms
