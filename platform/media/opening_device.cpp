#include "platform/media/opening_device.h"

#include "platform/media/play_places.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace media {
namespace {

// What the device is asked while it opens, and what it became.
struct Opening {
    std::mutex mutex;
    bool done = false;
    bool dropped = false;
    std::unique_ptr<Device> device; // once open
    MciError failure = MciError::None;
    // Kept for the device.
    std::optional<int> volume, speed;
    std::optional<std::int64_t> seekMs;
    bool playAsked = false;
    std::optional<std::int64_t> playFrom, playTo;
    bool paused = false;
    struct Place {
        int left, top, width, height;
    };
    std::optional<Place> window;

    // Hands what was kept to the opened device, in the order it takes effect. Its places are
    // checked against the song now that its length is known, as an open song's are: a seek or
    // play past it is refused, and the song stays where it is.
    void giveKept(Device& d) {
        if (window) (void)d.putWindow(window->left, window->top, window->width, window->height);
        if (volume) (void)d.setVolume(*volume);
        if (speed) (void)d.setSpeed(*speed);
        const auto length = d.lengthMs();
        const std::int64_t* end = std::get_if<std::int64_t>(&length);
        if (seekMs && !playFrom && (!end || seekWithin(*seekMs, *end) == MciError::None))
            (void)d.seek(*seekMs);
        if (!playAsked) return;
        PlayPlaces places{playFrom, playTo};
        if (places.fromMs || places.toMs) {
            // Places need the length: a song that cannot tell it refuses them, as when open.
            if (!end) return;
            const auto checked = placesWithin(places, *end, *end);
            if (!std::holds_alternative<PlayPlaces>(checked)) return;
            places = std::get<PlayPlaces>(checked);
        }
        (void)d.play(places.fromMs, places.toMs);
        if (paused) (void)d.pause();
    }
    void finish(Answer<std::unique_ptr<Device>> opened) {
        std::unique_ptr<Device> unwanted;
        std::lock_guard lock(mutex);
        done = true;
        if (auto* e = std::get_if<MciError>(&opened)) {
            failure = *e;
            return;
        }
        auto& made = std::get<std::unique_ptr<Device>>(opened);
        if (dropped) {
            unwanted = std::move(made); // closed while it opened: it goes here, off the caller's thread
            return;
        }
        giveKept(*made);
        device = std::move(made);
    }
};

// The opener's one thread and the opens waiting for it. It is never taken down: a program that
// ends while a file opens does not wait for it.
class Opener {
public:
    static Opener& get() {
        static Opener* opener = new Opener;
        return *opener;
    }
    void add(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    Opener() {
        std::thread([this] { run(); }).detach();
    }
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
};

class OpeningDevice : public Device {
public:
    explicit OpeningDevice(std::shared_ptr<Opening> state) : s_(std::move(state)) {}
    ~OpeningDevice() override {
        std::unique_ptr<Device> closing;
        {
            std::lock_guard lock(s_->mutex);
            s_->dropped = true;
            closing = std::move(s_->device);
        }
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        return command([&](Device& d) { return d.play(fromMs, toMs); },
                       [&](Opening& o) {
                           o.playAsked = true;
                           o.playFrom = fromMs ? fromMs : o.seekMs;
                           o.playTo = toMs;
                           o.paused = false;
                       });
    }
    MciError pause() override {
        return command([](Device& d) { return d.pause(); }, [](Opening& o) { o.paused = o.playAsked; });
    }
    MciError resume() override {
        return command([](Device& d) { return d.resume(); }, [](Opening& o) { o.paused = false; });
    }
    MciError stop() override {
        return command([](Device& d) { return d.stop(); },
                       [](Opening& o) {
                           o.playAsked = o.paused = false;
                           o.playFrom.reset();
                       },
                       MciError::None);
    }
    MciError seek(std::int64_t ms) override {
        return command([&](Device& d) { return d.seek(ms); },
                       [&](Opening& o) {
                           o.playAsked = o.paused = false;
                           o.playFrom.reset();
                           o.seekMs = ms;
                       },
                       MciError::None);
    }
    MciError setVolume(int volume) override {
        return command([&](Device& d) { return d.setVolume(volume); }, [&](Opening& o) { o.volume = volume; },
                       MciError::None);
    }
    MciError setSpeed(int speed) override {
        if (speed <= 0) return MciError::OutOfRange;
        return command([&](Device& d) { return d.setSpeed(speed); }, [&](Opening& o) { o.speed = speed; },
                       MciError::None);
    }
    int speed() override {
        std::lock_guard lock(s_->mutex);
        if (s_->device) return s_->device->speed();
        return s_->speed.value_or(1000);
    }
    Answer<std::int64_t> lengthMs() override {
        return query<std::int64_t>([](Device& d) { return d.lengthMs(); }, [](Opening&) { return 0; });
    }
    Answer<std::int64_t> positionMs() override {
        return query<std::int64_t>([](Device& d) { return d.positionMs(); },
                                   [](Opening& o) { return o.playFrom.value_or(o.seekMs.value_or(0)); });
    }
    Answer<std::vector<std::int64_t>> trackLengthsMs() override {
        return query<std::vector<std::int64_t>>([](Device& d) { return d.trackLengthsMs(); },
                                                [](Opening&) { return std::vector<std::int64_t>{0}; });
    }
    Mode mode() override {
        std::lock_guard lock(s_->mutex);
        if (s_->device) return s_->device->mode();
        return s_->done ? Mode::Stopped : Mode::NotReady;
    }
    // A film's size and rate are not known before its open: none meanwhile (a size of 0 by 0, no
    // frames); its place is kept for it.
    Answer<VideoSize> naturalSize() override {
        return query<VideoSize>([](Device& d) { return d.naturalSize(); },
                                [](Opening&) { return VideoSize{}; });
    }
    double framesPerSecond() override {
        std::lock_guard lock(s_->mutex);
        return s_->device ? s_->device->framesPerSecond() : 0;
    }
    MciError putWindow(int left, int top, int width, int height) override {
        return command([&](Device& d) { return d.putWindow(left, top, width, height); },
                       [&](Opening& o) {
                           o.window = Opening::Place{left, top, width, height};
                       });
    }

private:
    // A command goes to the open device, is kept while it opens, and after a failed open
    // answers with why (`whenFailed`, the failure itself unless given).
    template <typename Forward, typename Keep>
    MciError command(Forward forward, Keep keep, std::optional<MciError> whenFailed = std::nullopt) {
        std::lock_guard lock(s_->mutex);
        if (s_->device) return forward(*s_->device);
        if (s_->done) return whenFailed.value_or(s_->failure);
        keep(*s_);
        return MciError::None;
    }
    template <typename T, typename Forward, typename Meanwhile>
    Answer<T> query(Forward forward, Meanwhile meanwhile) {
        std::lock_guard lock(s_->mutex);
        if (s_->device) return forward(*s_->device);
        if (s_->done) return s_->failure;
        return T(meanwhile(*s_));
    }

    std::shared_ptr<Opening> s_;
};

} // namespace

std::unique_ptr<Device> openInBackground(DeviceOpener opener) {
    auto state = std::make_shared<Opening>();
    Opener::get().add([state, opener = std::move(opener)] {
        {
            std::lock_guard lock(state->mutex);
            if (state->dropped) return; // closed before its turn came
        }
        state->finish(opener());
    });
    return std::make_unique<OpeningDevice>(state);
}

} // namespace media
