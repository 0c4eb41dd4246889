#pragma once
// Tells a playback stream that the server keeps answering about but no longer plays: the stream
// holds samples, the server wants no more, and the place it reads at has not moved for a while
// although its answers came all along. A server that stalls answers nothing, so a stall is never
// taken for this; once it answers again, it has the same while to move before the stream counts
// as stuck. (A server can leave a stream so after a long stall: it waits for more samples than
// it will ever ask for.)
#include <chrono>
#include <cstdint>

namespace media {

class StuckStreamWatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit StuckStreamWatch(std::chrono::milliseconds patience) : patience_(patience) {}

    // The server answered where it reads in the stream (in frames handed over).
    void answered(Clock::time_point at, std::int64_t readFrame);
    // The stream was held or let go: its place stands still for a reason meanwhile.
    void restart(Clock::time_point at);
    // Whether the stream is stuck at `now`, given whether it holds samples not yet read, whether
    // the server wants more and whether the stream is held.
    bool stuck(Clock::time_point now, bool holdsSamples, bool wantsMore, bool held) const;

private:
    std::chrono::milliseconds patience_;
    bool answeredOnce_ = false;
    Clock::time_point lastAnswer_;
    Clock::time_point answeringSince_; // the first answer after a silence
    Clock::time_point movedAt_;        // the read place last moved, or the stream was held or let go
    std::int64_t readFrame_ = 0;
};

} // namespace media
