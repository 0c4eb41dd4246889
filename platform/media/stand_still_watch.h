#pragma once
// What a song on the toolkit's path that plays and does not move has come to. Its backend may
// never make an output for it (its clock then creeps on by a thousandth of real time, so that
// the song would wait for its first sound for good): such a song is started afresh once. One
// whose output is there and takes no sound (held at the server, or full and sent nowhere), or
// one that stands still for long all the same, has lost its sound.
#include <chrono>
#include <cstdint>
#include <optional>

namespace media {

class StandStillWatch {
public:
    using Clock = std::chrono::steady_clock;
    enum class Verdict { Playing, StartAfresh, Lost };

    static constexpr std::chrono::seconds kBeforeStartingAfresh{2};
    static constexpr std::chrono::seconds kLongestStandStill{10}; // as long as the wave output waits

    // A new play: the song may be started afresh again.
    void played();
    // The song does not play now (paused, stopped, at its end): its stand-still starts over.
    void notPlaying();
    // Where the playing song is at `now`, at `rate`, and whether its backend has made an output
    // since it was played.
    Verdict look(std::int64_t positionMs, double rate, bool outputMade, Clock::time_point now);

private:
    std::optional<std::int64_t> watched_; // where it was when it last moved
    Clock::time_point stillSince_;        // and when that was
    bool startedAfresh_ = false;          // in this stand-still
};

} // namespace media
