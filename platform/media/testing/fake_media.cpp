/*
 * Plays scripted media on a fake clock. A FakeMedia makes itself the device factory and hooks the
 * process's session, so each command is recorded first, then answered from the script or passed
 * on. Opens that reach the factory become FakeDevices, which play nothing: they hold a position, a
 * mode and the clock time of the last look, and work out the time played when they are next
 * called. Devices write what tests ask about (open count, last stop place, window place) back into
 * the FakeMedia, which therefore has to outlive them.
 */
#include "platform/media/testing/fake_media.h"

#include "platform/media/command_parser.h"
#include "platform/runtime/clock.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace media::testing {
namespace {

std::string folded(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

class FakeDevice : public Device {
public:
    FakeDevice(FakeMedia& owner, FakeFile facts, std::vector<std::int64_t> tracks)
        : owner_(owner), facts_(facts), tracks_(std::move(tracks)) {
        ++owner_.openCount_;
    }
    ~FakeDevice() override { --owner_.openCount_; }

    // Without a start the play goes on from the present position, so settle() has to bring that up
    // to date before the mode and the clock time are set anew.
    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        settle();
        owner_.playedTo_ = toMs;
        if (fromMs) at_ = *fromMs;
        until_ = toMs.value_or(length());
        mode_ = Mode::Playing;
        since_ = now();
        return MciError::None;
    }
    MciError pause() override {
        settle();
        if (mode_ == Mode::Playing) mode_ = Mode::Paused;
        return MciError::None;
    }
    // The clock time starts afresh here, so the time spent paused is not added to the position. A
    // device that is stopped or already playing stays as it is.
    MciError resume() override {
        settle();
        if (mode_ == Mode::Paused) {
            mode_ = Mode::Playing;
            since_ = now();
        }
        return MciError::None;
    }
    MciError stop() override {
        settle();
        mode_ = Mode::Stopped;
        return MciError::None;
    }
    // No settle() is needed, as both position and mode are overwritten. A place past the end is
    // refused before anything changes, so a playing device then plays on.
    MciError seek(std::int64_t ms) override {
        if (ms > length()) return MciError::OutOfRange;
        mode_ = Mode::Stopped;
        at_ = ms;
        return MciError::None;
    }
    Answer<std::int64_t> lengthMs() override { return length(); }
    Answer<std::int64_t> positionMs() override {
        settle();
        return at_;
    }
    Mode mode() override {
        settle();
        return mode_;
    }
    MciError setVolume(int) override { return MciError::None; }
    MciError setSpeed(int speed) override {
        if (facts_.framesPerSecond <= 0) return MciError::NotSupported;
        // The time played so far has to be counted at the old speed before the new one takes over.
        settle();
        speed_ = speed;
        return MciError::None;
    }
    int speed() override { return speed_; }
    Answer<std::vector<std::int64_t>> trackLengthsMs() override {
        if (!tracks_.empty()) return tracks_;
        // A file counts as one track as long as itself.
        return std::vector<std::int64_t>{length()};
    }
    Answer<VideoSize> naturalSize() override {
        if (facts_.framesPerSecond <= 0) return MciError::NotSupported;
        return VideoSize{facts_.width, facts_.height};
    }
    double framesPerSecond() override { return facts_.framesPerSecond; }
    MciError putWindow(int left, int top, int width, int height) override {
        if (facts_.framesPerSecond <= 0) return MciError::NotSupported;
        owner_.placed_ = {left, top, width, height};
        return MciError::None;
    }

private:
    static std::int64_t now() { return rt::clock().monotonicMs(); }
    std::int64_t length() const {
        return tracks_.empty() ? facts_.lengthMs
                               : std::accumulate(tracks_.begin(), tracks_.end(), std::int64_t{0});
    }
    // Moves the position on by the time played since the last look.
    void settle() {
        if (mode_ != Mode::Playing) return;
        const std::int64_t t = now();
        at_ += (t - since_) * speed_ / 1000;
        since_ = t;
        if (at_ >= until_) {
            at_ = until_;
            mode_ = Mode::Stopped;
        }
    }

    FakeMedia& owner_;
    FakeFile facts_;
    std::vector<std::int64_t> tracks_;
    Mode mode_ = Mode::Stopped;
    std::int64_t at_ = 0, until_ = 0, since_ = 0;
    int speed_ = 1000;
};

FakeMedia::FakeMedia() {
    useDeviceFactory(this);
    // An empty optional lets the command go on to the real session. The lookup is by the exact
    // string, case included, unlike the file names.
    processSession().setHook([this](std::string_view command) -> std::optional<Outcome> {
        sent_.emplace_back(command);
        const auto it = answers_.find(std::string(command));
        if (it == answers_.end()) return std::nullopt;
        return it->second;
    });
}

// The open devices refer to this object and count themselves out of it, so the session is closed
// while the members still exist.
FakeMedia::~FakeMedia() {
    processSession().setHook(nullptr);
    processSession().closeAll();
    useDeviceFactory(nullptr);
}

void FakeMedia::file(const std::string& element, FakeFile facts) { files_[folded(element)] = facts; }
void FakeMedia::anyFile(FakeFile facts) { anyFile_ = facts; }
void FakeMedia::disc(std::vector<std::int64_t> trackLengthsMs) { disc_ = std::move(trackLengthsMs); }
void FakeMedia::noDisc() { disc_.reset(); }
void FakeMedia::answer(const std::string& command, std::string reply) {
    answers_[command] = {MciError::None, std::move(reply)};
}
void FakeMedia::answer(const std::string& command, MciError error) { answers_[command] = {error, {}}; }

Answer<std::unique_ptr<Device>> FakeMedia::open(const OpenRequest& request) {
    if (request.type == DeviceType::CdAudio) {
        // A disc scripted with no tracks fails like an empty drive.
        if (!disc_ || disc_->empty()) return MciError::NoMedia;
        // The default facts have no frame rate, so a disc refuses the video calls, and its length
        // is the sum of its tracks.
        return std::unique_ptr<Device>(std::make_unique<FakeDevice>(*this, FakeFile{}, *disc_));
    }
    const auto it = files_.find(folded(request.element));
    // A file named in the script wins over the facts for any file, even when its own facts say
    // that the open fails.
    const std::optional<FakeFile> facts = it != files_.end() ? std::optional(it->second) : anyFile_;
    if (!facts) return MciError::CannotLoad;
    if (facts->openError != MciError::None) return facts->openError;
    return std::unique_ptr<Device>(std::make_unique<FakeDevice>(*this, *facts, std::vector<std::int64_t>{}));
}

} // namespace media::testing
