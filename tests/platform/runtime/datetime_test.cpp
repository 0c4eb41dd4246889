/*
 * Checks the texts made from a date, the count of local milliseconds, and the clock that the timer
 * and the argument-free date and time texts read. That clock is one replaceable global: a test
 * puts its own in with setClock and must take it out before the object dies.
 */
#include "platform/runtime/clock.h"
#include "platform/runtime/datetime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeText, GeneralDateSortKeyAndFixedForms) {
    struct Case {
        rt::DateTime dt;
        const char* general;
        // Fourteen digits with leading zeros, year first, so that comparing the texts orders the
        // times.
        const char* key;
    } cases[] = {
        {{2008, 12, 31, 13, 5, 9}, "12/31/2008 1:05:09 PM", "20081231130509"},
        {{2008, 8, 2, 3, 54, 47}, "8/2/2008 3:54:47 AM", "20080802035447"},
        {{2009, 1, 1, 0, 0, 0}, "1/1/2009", "20090101000000"},
        {{2009, 1, 1, 0, 0, 1}, "1/1/2009 12:00:01 AM", "20090101000001"},
        {{2009, 1, 1, 12, 0, 0}, "1/1/2009 12:00:00 PM", "20090101120000"},
        {{2009, 1, 1, 23, 59, 59}, "1/1/2009 11:59:59 PM", "20090101235959"},
    };
    // Exactly midnight leaves the time out of the general date; one second later it is back, with
    // hour 0 written as 12 AM.
    for (const auto& c : cases) {
        EXPECT_EQ(rt::generalDate(c.dt), c.general);
        EXPECT_EQ(rt::sortKey(c.dt), c.key);
    }
    // Month, day, hour, minute and second are single digits, so each needs its leading zero.
    rt::DateTime dt{2026, 3, 7, 9, 4, 5};
    EXPECT_EQ(rt::dateText(dt), "03-07-2026");
    EXPECT_EQ(rt::timeText(dt), "09:04:05");
}

TEST(DateTimeText, LocalMillisecondsRoundTripAcrossLeapDays) {
    // 2000 has a 29 February and 2100 has none, by the century rule; 1969 lies before the Unix
    // epoch, where rounding toward zero would go wrong.
    for (rt::DateTime dt : {rt::DateTime{2000, 2, 29, 23, 59, 59}, rt::DateTime{1969, 12, 31, 0, 0, 0},
                            rt::DateTime{2100, 3, 1, 12, 30, 0}})
        EXPECT_EQ(rt::dateTimeFromLocalMs(rt::localMsFromDateTime(dt)), dt);
}

TEST(Clocks, FakeClockDrivesTimerDateAndTheMonotonicClock) {
    rt::FakeClock fake(rt::DateTime{2008, 12, 31, 23, 59, 59});
    rt::setClock(&fake);
    // 23 * 3600 + 59 * 60 + 59, one second before midnight.
    EXPECT_DOUBLE_EQ(rt::timer(), 86399.0);
    std::int64_t start = rt::clock().monotonicMs();
    fake.advance(1500);
    EXPECT_EQ(rt::clock().monotonicMs() - start, 1500);
    EXPECT_DOUBLE_EQ(rt::timer(), 0.5); // past midnight: Timer starts again, the wait does not
    EXPECT_EQ(rt::dateText(), "01-01-2009");
    EXPECT_EQ(rt::timeText(), "00:00:00");
    // Setting the wall clock moves date and timer, but the monotonic count must stay at 1500, or
    // waits would jump.
    fake.setLocal(rt::DateTime{2009, 6, 1, 8, 0, 0}, 250);
    EXPECT_DOUBLE_EQ(rt::timer(), 8 * 3600 + 0.25);
    EXPECT_EQ(rt::clock().monotonicMs() - start, 1500);
    // The fake lives on this stack frame, so the global must let go of it before the test returns.
    rt::setClock(nullptr);
    EXPECT_NE(&rt::clock(), &fake);
}

} // namespace
