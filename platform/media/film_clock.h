#pragma once
// The clock of a film without sound: it runs from the moment the film plays, at the film's
// speed, and stops at the end of the film or of the range played. It answers as a device, so
// that a film is driven the same whether its sound or this clock keeps its time.
#include "platform/media/device.h"

#include <chrono>
#include <functional>
#include <mutex>

namespace media {

class FilmClock : public Device {
public:
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    explicit FilmClock(std::int64_t lengthMs, Now now = std::chrono::steady_clock::now)
        : length_(lengthMs), now_(std::move(now)) {}

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override;
    MciError pause() override;
    MciError resume() override;
    MciError stop() override;
    MciError seek(std::int64_t ms) override;
    Answer<std::int64_t> lengthMs() override { return length_; }
    Answer<std::int64_t> positionMs() override;
    Mode mode() override;
    MciError setVolume(int) override { return MciError::None; } // nothing to hear
    MciError setSpeed(int speed) override;
    int speed() override;

private:
    enum class State { Stopped, Playing, Paused };
    // With the mutex held: the position now, the clock stopped once it reaches its end.
    std::int64_t settle();
    // With the mutex held: the position now becomes the one the clock runs on from.
    std::int64_t rebase();

    const std::int64_t length_;
    const Now now_;
    std::mutex mutex_;
    State state_ = State::Stopped;
    std::int64_t at_ = 0; // the position when `since_` was taken
    std::chrono::steady_clock::time_point since_;
    std::optional<std::int64_t> until_;
    int speed_ = 1000;
};

// The film's clock between the reports of a sound that tells its place in steps (a tenth of a
// second or so): while it plays and its reports move on, the clock runs on from the last report
// at the film's speed, at most kAheadMs past it, and it does not step back for a report that
// lags a little.
class BetweenReports {
public:
    static constexpr std::int64_t kAheadMs = 150;
    static constexpr std::int64_t kStepMs = 1000; // a report further on is a seek, not a step
    std::int64_t at(std::int64_t reportedMs, bool running, double rate,
                    std::chrono::steady_clock::time_point now);

private:
    std::optional<std::int64_t> reported_;
    std::chrono::steady_clock::time_point since_;
    std::int64_t last_ = 0;
    bool moving_ = false;
};

} // namespace media
