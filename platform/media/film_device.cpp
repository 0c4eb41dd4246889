#include "platform/media/film_device.h"

#include "platform/media/file_device.h"
#include "platform/media/song_device.h"

#include <cstdlib>

namespace media {
namespace {

// Pictures this far ahead of the sound heard wait for it; they go on once it has caught up.
constexpr std::int64_t kPicturesAheadMs = 400;

class FilmDevice : public Device {
public:
    FilmDevice(OpenRequest request, std::unique_ptr<Device> pictures, std::unique_ptr<Device> sound)
        : request_(std::move(request)), pictures_(std::move(pictures)), sound_(std::move(sound)) {}

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        holding_ = false;
        if (const MciError e = pictures_->play(fromMs, toMs); e != MciError::None) return e;
        if (!sound_) return MciError::None;
        if (lostSound()) {
            // The sound went with its server: a new one is made, and plays from where the
            // pictures stand, once a server answers again.
            auto again = openSongDevice(soundRequest());
            auto* device = std::get_if<std::unique_ptr<Device>>(&again);
            if (!device) return std::get<MciError>(again);
            sound_ = std::move(*device);
            (void)sound_->setVolume(volume_);
            (void)sound_->setSpeed(speed_);
            if (!fromMs) fromMs = picturesAt();
        }
        return sound_->play(fromMs, toMs);
    }
    MciError pause() override { return both([](Device& d) { return d.pause(); }); }
    MciError resume() override {
        holding_ = false;
        return both([](Device& d) { return d.resume(); });
    }
    MciError stop() override {
        holding_ = false;
        return both([](Device& d) { return d.stop(); });
    }
    MciError seek(std::int64_t ms) override {
        holding_ = false;
        return both([ms](Device& d) { return d.seek(ms); });
    }
    Answer<std::int64_t> lengthMs() override { return pictures_->lengthMs(); }
    Answer<std::int64_t> positionMs() override {
        auto pictures = pictures_->positionMs();
        if (!sound_ || std::holds_alternative<MciError>(pictures)) return pictures;
        auto heard = sound_->positionMs();
        if (std::holds_alternative<MciError>(heard)) {
            // The sound is lost: the pictures stop with it, and the film says why.
            (void)pictures_->pause();
            holding_ = false;
            return heard;
        }
        const std::int64_t seen = std::get<std::int64_t>(pictures), at = std::get<std::int64_t>(heard);
        const Mode soundMode = sound_->mode();
        // Sound that has ended before the pictures leaves the place to them.
        if (soundMode == Mode::Stopped && !holding_) return std::max(seen, at);
        if (!holding_ && soundMode != Mode::Paused && seen - at > kPicturesAheadMs &&
            pictures_->mode() == Mode::Playing) {
            (void)pictures_->pause();
            holding_ = true;
        } else if (holding_ && (at >= seen || soundMode == Mode::Stopped)) {
            (void)pictures_->resume();
            holding_ = false;
        }
        return at;
    }
    Mode mode() override {
        if (holding_) return Mode::Playing; // waiting for the sound is playing all the same
        return pictures_->mode();
    }
    MciError setVolume(int volume) override {
        volume_ = volume;
        return sound_ ? sound_->setVolume(volume) : MciError::None;
    }
    MciError setSpeed(int speed) override {
        if (const MciError e = pictures_->setSpeed(speed); e != MciError::None) return e;
        speed_ = speed;
        if (sound_) (void)sound_->setSpeed(speed);
        return MciError::None;
    }
    int speed() override { return pictures_->speed(); }
    Answer<VideoSize> naturalSize() override { return pictures_->naturalSize(); }
    double framesPerSecond() override { return pictures_->framesPerSecond(); }
    MciError putWindow(int left, int top, int width, int height) override {
        return pictures_->putWindow(left, top, width, height);
    }

private:
    template <typename Command>
    MciError both(Command command) {
        const MciError e = command(*pictures_);
        if (sound_ && !lostSound()) (void)command(*sound_);
        return e;
    }
    bool lostSound() { return std::holds_alternative<MciError>(sound_->positionMs()); }
    std::int64_t picturesAt() {
        auto at = pictures_->positionMs();
        return std::holds_alternative<std::int64_t>(at) ? std::get<std::int64_t>(at) : 0;
    }
    OpenRequest soundRequest() const { return OpenRequest{request_.type, request_.hostPath, request_.element, std::nullopt}; }

    OpenRequest request_;
    std::unique_ptr<Device> pictures_;
    std::unique_ptr<Device> sound_; // none for a film without sound
    bool holding_ = false;          // the pictures wait for the sound
    int volume_ = 1000;
    int speed_ = 1000;
};

} // namespace

Answer<std::unique_ptr<Device>> openFilmDevice(const OpenRequest& request) {
    // The sound first: a film that cannot be heard is refused before its window is made.
    std::unique_ptr<Device> sound;
    auto opened = openSongDevice(OpenRequest{request.type, request.hostPath, request.element, std::nullopt});
    if (auto* device = std::get_if<std::unique_ptr<Device>>(&opened)) {
        sound = std::move(*device);
    } else if (const MciError e = std::get<MciError>(opened); e != MciError::CannotLoad) {
        return e; // no server, or one that refuses
    }
    auto pictures = openFileDevice(request);
    if (auto* e = std::get_if<MciError>(&pictures)) return *e;
    return std::unique_ptr<Device>(std::make_unique<FilmDevice>(
        request, std::move(std::get<std::unique_ptr<Device>>(pictures)), std::move(sound)));
}

} // namespace media
