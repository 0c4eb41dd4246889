#include "platform/media/stand_still_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace media {

void StandStillWatch::played() {
    watched_.reset();
    startedAfresh_ = false;
}

void StandStillWatch::notPlaying() { watched_.reset(); }

StandStillWatch::Verdict StandStillWatch::look(std::int64_t positionMs, double rate, bool outputMade,
                                               Clock::time_point now) {
    // A tenth of a second of the song, or less at a slow rate, counts as moving.
    const std::int64_t enough = std::max<std::int64_t>(1, std::llround(100 * std::min(rate, 1.0)));
    if (!watched_) {
        watched_ = positionMs;
        stillSince_ = now;
        return Verdict::Playing;
    }
    // And a song that creeps on at a small part of its speed does not move either: a clock that
    // runs with no sound behind it runs at a thousandth of it.
    const auto stillMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - stillSince_).count();
    const double creep = 0.1 * rate * static_cast<double>(stillMs);
    if (static_cast<double>(std::abs(positionMs - *watched_)) >=
        std::max(static_cast<double>(enough), creep)) {
        watched_ = positionMs;
        stillSince_ = now;
        startedAfresh_ = false; // it moved: it started well
        return Verdict::Playing;
    }
    const auto still = now - stillSince_;
    if (still >= kLongestStandStill) return Verdict::Lost;
    // Started afresh, it keeps its stand-still's time: a song whose fresh start stands still too
    // is lost as soon as one that never had it.
    if (still >= kBeforeStartingAfresh && !outputMade && !startedAfresh_) {
        startedAfresh_ = true;
        return Verdict::StartAfresh;
    }
    return Verdict::Playing;
}

} // namespace media
