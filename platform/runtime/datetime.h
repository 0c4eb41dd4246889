#pragma once
// Calendar dates and times of day in local time, and the fixed texts the programs show and
// sort by. Every text here is the same whatever the host's locale.
#include <cstdint>
#include <string>

namespace rt {

struct DateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;

    bool operator==(const DateTime&) const = default;
};

// Local wall time counted in milliseconds since 1970-01-01 00:00 of the same (local) calendar,
// so that turning it into a date needs no time zone.
DateTime dateTimeFromLocalMs(std::int64_t localMs);
std::int64_t localMsFromDateTime(const DateTime& dt);

// Local date and time of a host file time (seconds since the epoch, UTC).
DateTime localDateTimeFromEpoch(std::int64_t epochSeconds);

// The general date text: "m/d/yyyy h:mm:ss AM" (no leading zeros on month, day and hour, a
// 12-hour clock); at exactly midnight the time is left out: "12/31/2008".
std::string generalDate(const DateTime& dt);

// "m/d/yyyy", the short date.
std::string shortDate(const DateTime& dt);

// "h:mm:ss AM", the long time.
std::string longTime(const DateTime& dt);

// "yyyymmddHHMMSS" on a 24-hour clock: sorts in time order as text.
std::string sortKey(const DateTime& dt);

// Date$: "mm-dd-yyyy".
std::string dateText(const DateTime& dt);

// Time$: "hh:mm:ss" on a 24-hour clock.
std::string timeText(const DateTime& dt);

} // namespace rt
