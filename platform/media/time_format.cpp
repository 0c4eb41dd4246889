/*
 * Converts positions between a millisecond count and the text of commands and replies. Reading
 * checks each field and gives an error instead of a position when the text is malformed or names a
 * track the timeline lacks. Disc positions are worked out by adding the lengths of the earlier
 * tracks, and written by taking them off again. Divisions into disc frames round down, while video
 * frames round to the nearest.
 */
#include "platform/media/time_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace media {
namespace {

constexpr int kDiscFramesPerSecond = 75;
// Past every place a millisecond count can hold (2^63 ms), and minutes that count never reaches.
constexpr double kBeyondEveryPlace = 9223372036854775808.0;
// Halved so that the minutes, once in milliseconds, leave room for the seconds, frames and track
// start added to them.
constexpr std::int64_t kLongestMinutes = std::numeric_limits<std::int64_t>::max() / 60000 / 2;

// Tracks count from 1: with lengths 1000, 2000 and 3000, track 3 starts at 3000 and track 1 at 0.
std::int64_t trackStartMs(const Timeline& t, size_t track) {
    std::int64_t start = 0;
    for (size_t i = 1; i < track && i <= t.tracksMs.size(); ++i) start += t.tracksMs[i - 1];
    return start;
}

// The whole field has to be one number: "12a", "-1", an empty field and a number too large for 64
// bits are all refused.
bool readField(std::string_view s, std::int64_t& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

// 61500 ms are 4612 whole frames, written "01:01:37". Minutes may run past two digits.
std::string minutesSecondsFrames(std::int64_t ms) {
    const std::int64_t frames = ms * kDiscFramesPerSecond / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(frames / (60 * 75)),
                  static_cast<long long>(frames / 75 % 60), static_cast<long long>(frames % 75));
    return text;
}

} // namespace

std::variant<std::int64_t, MciError> positionFromText(const std::string& text, TimeFormat format,
                                                      const Timeline& timeline) {
    // In tmsf a text without colons is a packed number, so a plain "2" is the start of track 2,
    // and 1966338 (hex 1E0102) is track 2 at 1 minute 30 seconds.
    if (format != TimeFormat::Tmsf || text.find(':') == std::string::npos) {
        std::int64_t n = 0;
        if (!readField(text, n)) return MciError::BadNumber;
        if (format == TimeFormat::Milliseconds) return n;
        if (format == TimeFormat::Frames) {
            if (timeline.framesPerSecond <= 0) return MciError::BadTimeFormat;
            const double ms = std::round(double(n) * 1000.0 / timeline.framesPerSecond);
            // A frame no millisecount can hold lies past every film.
            if (!(ms < kBeyondEveryPlace)) return MciError::OutOfRange;
            return static_cast<std::int64_t>(ms);
        }
        // A packed tmsf number: the track in the low byte, then minutes, seconds and frames.
        const std::int64_t track = n & 0xFF, minute = (n >> 8) & 0xFF, second = (n >> 16) & 0xFF,
                           frame = (n >> 24) & 0xFF;
        if (track < 1 || static_cast<size_t>(track) > timeline.tracksMs.size()) return MciError::OutOfRange;
        return trackStartMs(timeline, track) + (minute * 60 + second) * 1000 +
               frame * 1000 / kDiscFramesPerSecond;
    }
    std::int64_t fields[4] = {0, 0, 0, 0};
    size_t at = 0;
    // Fields left out at the end stay 0, so "2:01" is one minute into track 2. A closing colon
    // still leads to one more, empty field, which is refused, and so is a colon after the fourth.
    for (int i = 0; i < 4 && at <= text.size(); ++i) {
        const size_t colon = text.find(':', at);
        const std::string_view part =
            std::string_view(text).substr(at, colon == std::string::npos ? std::string::npos : colon - at);
        if (!readField(part, fields[i])) return MciError::BadNumber;
        if (colon == std::string::npos) break;
        at = colon + 1;
        if (i == 3) return MciError::BadNumber;
    }
    if (fields[0] < 1 || static_cast<size_t>(fields[0]) > timeline.tracksMs.size())
        return MciError::OutOfRange;
    if (fields[2] > 59 || fields[3] >= kDiscFramesPerSecond) return MciError::BadNumber;
    // This has to come before the multiplication below, which could overflow otherwise.
    if (fields[1] > kLongestMinutes) return MciError::OutOfRange;
    // With a first track of 60000 ms, "2:01:30:37" gives 60000 + 90000 + 493 = 150493.
    return trackStartMs(timeline, fields[0]) + (fields[1] * 60 + fields[2]) * 1000 +
           fields[3] * 1000 / kDiscFramesPerSecond;
}

std::string positionText(std::int64_t ms, TimeFormat format, const Timeline& timeline) {
    switch (format) {
    case TimeFormat::Milliseconds: return std::to_string(ms);
    case TimeFormat::Frames:
        // Rounding to the nearest brings back the frame a position was made from: at 30 frames a
        // second frame 1 is 33 ms, which is 0.99 frames and is written as 1.
        return std::to_string(
            static_cast<std::int64_t>(std::llround(ms * timeline.framesPerSecond / 1000.0)));
    case TimeFormat::Tmsf: break;
    }
    // A place on the border belongs to the later track: with two tracks of 60000 ms, 60000 is
    // "02:00:00:00". Past the end the last track goes on counting, and a timeline without tracks
    // counts as track 1.
    size_t track = 1;
    std::int64_t start = 0;
    while (track < timeline.tracksMs.size() && ms >= start + timeline.tracksMs[track - 1]) {
        start += timeline.tracksMs[track - 1];
        ++track;
    }
    std::string head = std::to_string(track);
    if (head.size() < 2) head.insert(0, "0");
    return head + ":" + minutesSecondsFrames(ms - start);
}

std::string lengthText(std::int64_t ms, TimeFormat format, const Timeline& timeline) {
    if (format == TimeFormat::Tmsf) return minutesSecondsFrames(ms);
    return positionText(ms, format, timeline);
}

} // namespace media
