#pragma once
// The clocks the runtime reads: a monotonic one for waits and a local wall clock for Date$,
// Time$ and Timer. Tests put a FakeClock in place so that nothing depends on the real time.
#include "platform/runtime/datetime.h"

#include <cstdint>
#include <string>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary start; never goes back, unaffected by changes of the
    // wall clock or midnight.
    virtual std::int64_t monotonicMs() = 0;
    // Local wall time in milliseconds (see dateTimeFromLocalMs).
    virtual std::int64_t localMs() = 0;
};

// A clock that stands still until it is moved.
class FakeClock : public Clock {
public:
    explicit FakeClock(const DateTime& start = DateTime{2009, 1, 1, 12, 0, 0});
    std::int64_t monotonicMs() override { return monotonic_; }
    std::int64_t localMs() override { return local_; }
    // Moves both clocks forward by `ms`.
    void advance(std::int64_t ms);
    // Sets the wall clock; the monotonic clock stays.
    void setLocal(const DateTime& dt, int millisecond = 0);

private:
    std::int64_t monotonic_ = 0;
    std::int64_t local_ = 0;
};

// The clock in use: the system's clocks unless a test replaced them.
Clock& clock();

// Says yes at its first call and then at most once every `intervalMs` of the clock in use: for
// a long job that repaints or lets messages through only as often as anyone can see it.
class Pacer {
public:
    explicit Pacer(std::int64_t intervalMs) : intervalMs_(intervalMs) {}
    [[nodiscard]] bool due();

private:
    std::int64_t intervalMs_;
    std::int64_t last_ = 0;
    bool started_ = false;
};

// Puts `replacement` in use (not owned); nullptr goes back to the system's clocks.
void setClock(Clock* replacement);

// Now, in local time.
DateTime now();

// Timer: seconds since local midnight, with the milliseconds as the fraction.
double timer();

// Date$ ("mm-dd-yyyy") and Time$ ("hh:mm:ss") of now.
std::string dateText();
std::string timeText();

} // namespace rt
