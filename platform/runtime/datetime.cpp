/*
 * Converts between local milliseconds and calendar fields by integer arithmetic alone, and formats
 * the fields as fixed texts. Both directions go through a day count from 1970-01-01; a DateTime
 * holds whole seconds, so milliseconds are lost on the way there and back. Only the conversion
 * from epoch seconds asks the host for its time zone.
 */
#include "platform/runtime/datetime.h"

#include <cstdio>
#include <ctime>

namespace rt {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from 1 March, so that a leap day comes last and shifts no later month;
    // January and February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before a month: 31 for
    // April, 61 for May. The -3 wraps as unsigned, and the sum wraps back.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 itself, era 4 and day 135080 of it give 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365; without that, the last days of a long run of
    // years would count as the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

int hour12(int hour) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int h = hour % 12;
    return h == 0 ? 12 : h;
}

} // namespace

DateTime dateTimeFromLocalMs(std::int64_t localMs) {
    // Rounds down for negative times too, so that msOfDay is never negative: -1 gives day -1 and
    // 86,399,999 ms, which is 1969-12-31 23:59:59.
    std::int64_t days = localMs >= 0 ? localMs / kMsPerDay : -((-localMs + kMsPerDay - 1) / kMsPerDay);
    std::int64_t msOfDay = localMs - days * kMsPerDay;
    DateTime dt;
    civilFromDays(days, dt.year, dt.month, dt.day);
    std::int64_t secs = msOfDay / 1000;
    dt.hour = static_cast<int>(secs / 3600);
    dt.minute = static_cast<int>(secs / 60 % 60);
    dt.second = static_cast<int>(secs % 60);
    return dt;
}

std::int64_t localMsFromDateTime(const DateTime& dt) {
    std::int64_t days =
        daysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day));
    return days * kMsPerDay + ((dt.hour * 60LL + dt.minute) * 60 + dt.second) * 1000;
}

DateTime localDateTimeFromEpoch(std::int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    // Without a host conversion the seconds are split as they stand, which gives the date in UTC.
    if (!localtime_r(&t, &tm)) return dateTimeFromLocalMs(epochSeconds * 1000);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string shortDate(const DateTime& dt) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%d", dt.month, dt.day, dt.year);
    return buf;
}

std::string longTime(const DateTime& dt) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", hour12(dt.hour), dt.minute, dt.second,
                  dt.hour < 12 ? "AM" : "PM");
    return buf;
}

std::string generalDate(const DateTime& dt) {
    if (dt.hour == 0 && dt.minute == 0 && dt.second == 0) return shortDate(dt);
    return shortDate(dt) + " " + longTime(dt);
}

std::string sortKey(const DateTime& dt) {
    char buf[40];
    // Fixed widths from the largest unit to the smallest make text order time order: noon on 1
    // January 2009 gives "20090101120000".
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", dt.year, dt.month, dt.day, dt.hour, dt.minute,
                  dt.second);
    return buf;
}

std::string dateText(const DateTime& dt) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", dt.month, dt.day, dt.year);
    return buf;
}

std::string timeText(const DateTime& dt) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", dt.hour, dt.minute, dt.second);
    return buf;
}

} // namespace rt
