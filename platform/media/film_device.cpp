#include "platform/media/film_device.h"

#include "platform/forms/window_handle.h"
#include "platform/media/film_clock.h"
#include "platform/media/film_pictures.h"
#include "platform/media/song_device.h"
#include "platform/media/video_child.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace media {
namespace {

using namespace std::chrono_literals;

// How often the film's clock is read while it is open: well under a frame.
constexpr auto kTick = 10ms;

// The film's sound: the file played as a song, through the sound path every song takes.
Answer<std::unique_ptr<Device>> openFilmSound(const OpenRequest& request) {
    return openSongDevice(OpenRequest{request.type, request.hostPath, request.element, std::nullopt});
}

// The newest picture on its way to the window; one the window's thread has not taken yet is
// replaced, so a busy window drops pictures instead of piling them up.
struct Screen : std::enable_shared_from_this<Screen> {
    std::mutex mutex;
    QImage newest;
    bool pending = false;
    QPointer<VideoChild> child;

    void take(FilmPicture picture) {
        auto* pixels = new std::vector<std::uint32_t>(std::move(picture.pixels));
        QImage image(
            reinterpret_cast<uchar*>(pixels->data()), picture.width, picture.height, picture.width * 4,
            QImage::Format_RGB32, [](void* p) { delete static_cast<std::vector<std::uint32_t>*>(p); },
            pixels);
        std::lock_guard lock(mutex);
        newest = std::move(image);
        if (std::exchange(pending, true)) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = shared_from_this()] {
                QImage shown;
                {
                    std::lock_guard lock(self->mutex);
                    shown = std::exchange(self->newest, QImage());
                    self->pending = false;
                }
                if (self->child) self->child->showPicture(std::move(shown));
            },
            Qt::QueuedConnection);
    }
};

class FilmDevice : public Device {
public:
    FilmDevice(std::shared_ptr<Screen> screen, std::unique_ptr<FilmPictures> pictures,
               std::unique_ptr<Device> timeline)
        : screen_(std::move(screen)), pictures_(std::move(pictures)), timeline_(std::move(timeline)),
          ticker_([this] { tick(); }) {}
    ~FilmDevice() override {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        ticker_.join();
        pictures_.reset();
        timeline_.reset();
        delete screen_->child.data();
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        return poked(timeline_->play(fromMs, toMs), true);
    }
    MciError pause() override { return poked(timeline_->pause(), false); }
    MciError resume() override { return poked(timeline_->resume(), true); }
    MciError stop() override { return poked(timeline_->stop(), false); }
    MciError seek(std::int64_t ms) override { return poked(timeline_->seek(ms), false); }
    Answer<std::int64_t> lengthMs() override {
        // The sound's own length once it knows it, so that its end is the film's.
        auto length = timeline_->lengthMs();
        if (auto* ms = std::get_if<std::int64_t>(&length); ms && *ms <= 0) return pictures_->lengthMs();
        return length;
    }
    Answer<std::int64_t> positionMs() override { return timeline_->positionMs(); }
    Mode mode() override { return timeline_->mode(); }
    MciError setVolume(int volume) override { return timeline_->setVolume(volume); }
    MciError setSpeed(int speed) override { return timeline_->setSpeed(speed); }
    int speed() override { return timeline_->speed(); }
    Answer<VideoSize> naturalSize() override { return pictures_->naturalSize(); }
    double framesPerSecond() override { return pictures_->framesPerSecond(); }
    MciError putWindow(int left, int top, int width, int height) override {
        if (!screen_->child) return MciError::NoWindow;
        screen_->child->setGeometry(left, top, width, height);
        pictures_->setSize(screen_->child->width(), screen_->child->height());
        return MciError::None;
    }

private:
    // A command that moves or holds the clock shows its frame at once, not at the next tick.
    MciError poked(MciError e, bool running) {
        if (e == MciError::None) running_ = running;
        wake_.notify_all();
        return e;
    }
    // Shows the frame due at the film's clock, a tick at a time; a clock that fails (its sound
    // lost) holds the picture where it was.
    void tick() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            lock.unlock();
            const auto at = timeline_->positionMs();
            if (const auto* ms = std::get_if<std::int64_t>(&at))
                pictures_->showAt(between_.at(*ms, running_, timeline_->speed() / 1000.0,
                                              std::chrono::steady_clock::now()));
            lock.lock();
            wake_.wait_for(lock, kTick, [this] { return quit_; });
        }
    }

    std::shared_ptr<Screen> screen_;
    std::unique_ptr<FilmPictures> pictures_;
    std::unique_ptr<Device> timeline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::atomic<bool> running_ = false; // as the commands left it
    BetweenReports between_;            // the ticker's own
    std::thread ticker_;                // last: it starts once everything it reads is in place
};

} // namespace

Answer<std::unique_ptr<Device>> openFilmDevice(const OpenRequest& request) {
    const QFileInfo info(QString::fromStdString(request.hostPath));
    if (!info.isFile() || !info.isReadable()) return MciError::CannotLoad;
    QWidget* parent = request.parent ? forms::windowOfHandle(*request.parent) : nullptr;
    if (!parent) return MciError::NoWindow;
    auto screen = std::make_shared<Screen>();
    auto pictures =
        FilmPictures::open(request.hostPath, [screen](FilmPicture p) { screen->take(std::move(p)); });
    if (auto* e = std::get_if<MciError>(&pictures)) return *e;
    auto& film = std::get<std::unique_ptr<FilmPictures>>(pictures);
    std::unique_ptr<Device> timeline;
    if (film->hasSound()) {
        auto sound = openFilmSound(request);
        // Sound that cannot be decoded leaves the pictures alone, on their own clock.
        if (auto* e = std::get_if<MciError>(&sound); e && *e != MciError::CannotLoad) return *e;
        if (auto* device = std::get_if<std::unique_ptr<Device>>(&sound)) timeline = std::move(*device);
    }
    // The film's open waits for no server: a sound whose server has not answered yet holds the
    // pictures at its start until it does.
    if (!timeline) timeline = std::make_unique<FilmClock>(film->lengthMs());
    screen->child = new VideoChild(parent);
    const VideoSize size = film->naturalSize();
    if (size.width > 0 && size.height > 0) screen->child->setGeometry(0, 0, size.width, size.height);
    screen->child->show();
    return std::unique_ptr<Device>(
        std::make_unique<FilmDevice>(screen, std::move(film), std::move(timeline)));
}

} // namespace media
