/*
 * Supplies the time behind the runtime's date, timer and waiting functions. They read it through
 * clock(), which returns the replacement held in one process-wide pointer or, while that is null,
 * a system clock made at its first use. Wall time is counted in local milliseconds, so the date
 * and text functions need no time zone of their own.
 */
#include "platform/runtime/clock.h"

#include <chrono>
#include <ctime>

namespace rt {
namespace {

class SystemClock : public Clock {
public:
    std::int64_t monotonicMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    std::int64_t localMs() override {
        using namespace std::chrono;
        std::int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        std::time_t t = static_cast<std::time_t>(utcMs / 1000);
        std::tm tm{};
        // The UTC offset in force at this moment, summer time included, in seconds east of
        // Greenwich. If the conversion fails it is 0 and the result is UTC.
        long offset = localtime_r(&t, &tm) ? tm.tm_gmtoff : 0;
        return utcMs + static_cast<std::int64_t>(offset) * 1000;
    }
};

SystemClock& systemClock() {
    static SystemClock c;
    return c;
}

Clock*& current() {
    static Clock* c = nullptr;
    return c;
}

} // namespace

FakeClock::FakeClock(const DateTime& start) : local_(localMsFromDateTime(start)) {}

void FakeClock::advance(std::int64_t ms) {
    monotonic_ += ms;
    local_ += ms;
}

void FakeClock::setLocal(const DateTime& dt, int millisecond) {
    local_ = localMsFromDateTime(dt) + millisecond;
}

Clock& clock() {
    Clock* c = current();
    return c ? *c : systemClock();
}

void setClock(Clock* replacement) { current() = replacement; }

bool Pacer::due() {
    const std::int64_t now = clock().monotonicMs();
    // The interval counts from the last yes, not from a fixed grid: with 100 ms, a yes at 0 and
    // one at 250 put the next at 350 or later.
    if (started_ && now - last_ < intervalMs_) return false;
    started_ = true;
    last_ = now;
    return true;
}

DateTime now() { return dateTimeFromLocalMs(clock().localMs()); }

double timer() {
    constexpr std::int64_t msPerDay = 86'400'000;
    std::int64_t ms = clock().localMs() % msPerDay;
    // The remainder takes the sign of the dividend, so a time before 1970 needs a day added: -1
    // becomes 86,399,999, or 86399.999 seconds.
    if (ms < 0) ms += msPerDay;
    return static_cast<double>(ms) / 1000.0;
}

std::string dateText() { return dateText(now()); }

std::string timeText() { return timeText(now()); }

} // namespace rt
