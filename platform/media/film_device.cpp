#include "platform/media/film_device.h"

#include "platform/forms/window_handle.h"
#include "platform/media/film_clock.h"
#include "platform/media/film_pictures.h"
#include "platform/media/opening_device.h"
#include "platform/media/song_device.h"
#include "platform/media/video_child.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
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

// The film's window and the newest picture on its way to it; one the window's thread has not
// taken yet is replaced, so a busy window drops pictures instead of piling them up. The window
// is made, placed and ended on the window's thread only; the film's own threads reach it by
// posting there.
struct Screen : std::enable_shared_from_this<Screen> {
    std::mutex mutex;
    QImage newest;
    bool pending = false;
    QPointer<VideoChild> child;
    bool placed = false; // a "put window" placed it (the window's thread's own)

    // Runs `job` on the window's thread, where the child lives.
    void post(std::function<void(Screen&)> job) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self = shared_from_this(), job = std::move(job)] { job(*self); },
            Qt::QueuedConnection);
    }
    // Once the film is open: a window no "put window" placed yet takes the film's natural size;
    // a film that failed to open leaves no window behind.
    void opened(std::optional<VideoSize> natural) {
        post([natural](Screen& s) {
            if (!s.child) return;
            if (!natural) {
                delete s.child.data();
                return;
            }
            if (s.placed) return;
            if (natural->width > 0 && natural->height > 0)
                s.child->setGeometry(0, 0, natural->width, natural->height);
            s.child->show();
        });
    }

    void take(FilmPicture picture) {
        auto* pixels = new std::vector<std::uint32_t>(std::move(picture.pixels));
        QImage image(
            reinterpret_cast<uchar*>(pixels->data()), picture.width, picture.height, picture.width * 4,
            QImage::Format_RGB32, [](void* p) { delete static_cast<std::vector<std::uint32_t>*>(p); },
            pixels);
        {
            std::lock_guard lock(mutex);
            newest = std::move(image);
            if (std::exchange(pending, true)) return;
        }
        post([](Screen& s) {
            QImage shown;
            {
                std::lock_guard lock(s.mutex);
                shown = std::exchange(s.newest, QImage());
                s.pending = false;
            }
            if (s.child) s.child->showPicture(std::move(shown));
        });
    }
};

// The open film: its pictures shown at its clock. It touches no window, so that it can be made
// and ended on the opener's thread.
class FilmDevice : public Device {
public:
    FilmDevice(std::unique_ptr<FilmPictures> pictures, std::unique_ptr<Device> timeline)
        : pictures_(std::move(pictures)), timeline_(std::move(timeline)), ticker_([this] { tick(); }) {}
    ~FilmDevice() override {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        ticker_.join();
        pictures_.reset();
        timeline_.reset();
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        return poked(timeline_->play(fromMs, toMs), true);
    }
    MciError pause() override { return poked(timeline_->pause(), false); }
    MciError resume() override { return poked(timeline_->resume(), true); }
    MciError stop() override { return poked(timeline_->stop(), false); }
    MciError seek(std::int64_t ms) override { return poked(timeline_->seek(ms), false); }
    Answer<std::int64_t> lengthMs() override {
        // The sound's own length once it knows it, so that its end is the film's; until its server
        // answers, the pictures'. The length told never shrinks (a sound a few milliseconds shorter
        // than its pictures), so a place a caller took from it stays on the film.
        auto length = timeline_->lengthMs();
        if (auto* e = std::get_if<MciError>(&length)) return *e;
        std::int64_t ms = std::get<std::int64_t>(length);
        if (ms <= 0) ms = pictures_->lengthMs();
        std::int64_t told = longestTold_.load();
        while (ms > told && !longestTold_.compare_exchange_weak(told, ms)) {}
        return std::max(ms, told);
    }
    Answer<std::int64_t> positionMs() override { return timeline_->positionMs(); }
    Mode mode() override { return timeline_->mode(); }
    MciError setVolume(int volume) override { return timeline_->setVolume(volume); }
    MciError setSpeed(int speed) override { return timeline_->setSpeed(speed); }
    int speed() override { return timeline_->speed(); }
    Answer<VideoSize> naturalSize() override { return pictures_->naturalSize(); }
    double framesPerSecond() override { return pictures_->framesPerSecond(); }
    // The window itself is placed by the film's window (FilmWindow); the pictures take its size.
    MciError putWindow(int, int, int width, int height) override {
        pictures_->setSize(std::max(width, 0), std::max(height, 0));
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

    std::unique_ptr<FilmPictures> pictures_;
    std::unique_ptr<Device> timeline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::atomic<bool> running_ = false; // as the commands left it
    BetweenReports between_;            // the ticker's own
    std::atomic<std::int64_t> longestTold_ = 0;
    std::thread ticker_; // last: it starts once everything it reads is in place
};

// The film's pictures and sound, opened on the opener's thread: reading a long film's index
// takes a while.
Answer<std::unique_ptr<Device>> openFilm(const OpenRequest& request, const std::shared_ptr<Screen>& screen) {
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
    return std::unique_ptr<Device>(std::make_unique<FilmDevice>(std::move(film), std::move(timeline)));
}

// The film as the caller holds it: its window, made and placed on the caller's thread, and the
// film itself, which answers "not ready" (no size, no frame rate, length 0) while it opens.
class FilmWindow : public Device {
public:
    FilmWindow(std::shared_ptr<Screen> screen, std::unique_ptr<Device> film)
        : screen_(std::move(screen)), film_(std::move(film)) {}
    ~FilmWindow() override {
        film_.reset();
        delete screen_->child.data();
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        return film_->play(fromMs, toMs);
    }
    MciError pause() override { return film_->pause(); }
    MciError resume() override { return film_->resume(); }
    MciError stop() override { return film_->stop(); }
    MciError seek(std::int64_t ms) override { return film_->seek(ms); }
    Answer<std::int64_t> lengthMs() override { return film_->lengthMs(); }
    Answer<std::int64_t> positionMs() override { return film_->positionMs(); }
    Mode mode() override { return film_->mode(); }
    MciError setVolume(int volume) override { return film_->setVolume(volume); }
    MciError setSpeed(int speed) override { return film_->setSpeed(speed); }
    int speed() override { return film_->speed(); }
    Answer<VideoSize> naturalSize() override { return film_->naturalSize(); }
    double framesPerSecond() override { return film_->framesPerSecond(); }
    MciError putWindow(int left, int top, int width, int height) override {
        if (const MciError e = film_->putWindow(left, top, width, height); e != MciError::None) return e;
        if (!screen_->child) return MciError::NoWindow;
        screen_->child->setGeometry(left, top, width, height);
        screen_->child->show();
        screen_->placed = true;
        return MciError::None;
    }

private:
    std::shared_ptr<Screen> screen_;
    std::unique_ptr<Device> film_;
};

} // namespace

Answer<std::unique_ptr<Device>> openFilmDevice(const OpenRequest& request) {
    const QFileInfo info(QString::fromStdString(request.hostPath));
    if (!info.isFile() || !info.isReadable()) return MciError::CannotLoad;
    QWidget* parent = request.parent ? forms::windowOfHandle(*request.parent) : nullptr;
    if (!parent) return MciError::NoWindow;
    auto screen = std::make_shared<Screen>();
    screen->child = new VideoChild(parent);
    auto film = openInBackground([request, screen]() -> Answer<std::unique_ptr<Device>> {
        auto opened = openFilm(request, screen);
        std::optional<VideoSize> natural;
        if (auto* device = std::get_if<std::unique_ptr<Device>>(&opened)) {
            const auto size = (*device)->naturalSize();
            const auto* known = std::get_if<VideoSize>(&size);
            natural = known ? *known : VideoSize{};
        }
        screen->opened(natural);
        return opened;
    });
    return std::unique_ptr<Device>(std::make_unique<FilmWindow>(std::move(screen), std::move(film)));
}

} // namespace media
