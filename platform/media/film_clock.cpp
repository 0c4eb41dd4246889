/*
 * Works out a film's position from the time elapsed since a stored base, with no timer or thread.
 * Commands move that base under the mutex, and the end of the film or range is noticed only when a
 * later call settles the clock. The second class smooths positions reported in steps and takes no
 * lock.
 */
#include "platform/media/film_clock.h"

#include <algorithm>

namespace media {

std::int64_t FilmClock::settle() {
    if (state_ != State::Playing) return at_;
    const auto now = now_();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - since_).count();
    const std::int64_t end = std::min(until_.value_or(length_), length_);
    // Microseconds times thousandths of normal speed: 2 s at speed 500 give 2000000 * 500 / 1000 /
    // 1000 = 1000 ms.
    const std::int64_t at = std::min(end, at_ + elapsed * speed_ / 1000 / 1000);
    // Taken from the last command each time, so that no rounding adds up while it plays.
    if (at >= end) {
        at_ = end;
        state_ = State::Stopped;
    }
    return at;
}

std::int64_t FilmClock::rebase() {
    at_ = settle();
    since_ = now_();
    return at_;
}

MciError FilmClock::play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) {
    std::lock_guard lock(mutex_);
    rebase();
    if (fromMs)
        at_ = std::clamp<std::int64_t>(*fromMs, 0, length_);
    else if (at_ >= length_)
        at_ = 0; // playing again from the end starts over
    until_ = toMs;
    since_ = now_();
    // A range that ends at or before its start, such as 5000 to 3000, never runs.
    state_ = until_ && at_ >= *until_ ? State::Stopped : State::Playing;
    return MciError::None;
}

MciError FilmClock::pause() {
    std::lock_guard lock(mutex_);
    rebase();
    if (state_ == State::Playing) state_ = State::Paused;
    return MciError::None;
}

MciError FilmClock::resume() {
    std::lock_guard lock(mutex_);
    if (state_ == State::Paused) {
        // Taking the base time anew leaves the pause out of the elapsed time.
        since_ = now_();
        state_ = State::Playing;
    }
    return MciError::None;
}

MciError FilmClock::stop() {
    std::lock_guard lock(mutex_);
    rebase();
    state_ = State::Stopped;
    return MciError::None;
}

MciError FilmClock::seek(std::int64_t ms) {
    std::lock_guard lock(mutex_);
    at_ = std::clamp<std::int64_t>(ms, 0, length_);
    state_ = State::Stopped;
    return MciError::None;
}

Answer<std::int64_t> FilmClock::positionMs() {
    std::lock_guard lock(mutex_);
    return settle();
}

Mode FilmClock::mode() {
    std::lock_guard lock(mutex_);
    // Called for its effect: a clock past its end turns Stopped before state_ is read.
    settle();
    switch (state_) {
    case State::Playing: return Mode::Playing;
    case State::Paused: return Mode::Paused;
    case State::Stopped: break;
    }
    return Mode::Stopped;
}

MciError FilmClock::setSpeed(int speed) {
    std::lock_guard lock(mutex_);
    // Counts the time so far at the old speed before the new one applies.
    rebase();
    speed_ = speed;
    return MciError::None;
}

int FilmClock::speed() {
    std::lock_guard lock(mutex_);
    return speed_;
}

std::int64_t BetweenReports::at(std::int64_t reportedMs, bool running, double rate,
                                std::chrono::steady_clock::time_point now) {
    if (reported_ != reportedMs) {
        // Only a sound seen moving on runs the clock on: not one still starting, nor one sought.
        moving_ = reported_ && reportedMs > *reported_ && reportedMs - *reported_ <= kStepMs;
        reported_ = reportedMs;
        since_ = now;
    }
    if (!running) moving_ = false;
    std::int64_t at = reportedMs;
    // Reports of 1000 then 1100 at rate 1 give 1160 after 60 ms, and 1250 at most. A report of
    // 1120 next still gives 1160, as it lags by no more than kAheadMs.
    if (moving_) {
        const double elapsed = std::chrono::duration<double, std::milli>(now - since_).count() * rate;
        at += std::clamp<std::int64_t>(static_cast<std::int64_t>(elapsed), 0, kAheadMs);
        if (at < last_ && last_ - at <= kAheadMs) at = last_;
    }
    last_ = at;
    return at;
}

} // namespace media
