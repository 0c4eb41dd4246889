#include "platform/media/file_device.h"

#include "platform/forms/window_handle.h"
#include "platform/media/media_thread.h"
#include "platform/media/mp3_length.h"
#include "platform/media/stand_still_watch.h"
#include "platform/media/video_child.h"

#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace media {
namespace {

// The player and its outputs, owned by and used on the media thread only.
struct PlayerCore {
    QObject* owner = nullptr; // parent of the objects below, so that they go on their own thread
    QMediaPlayer* player = nullptr;
    QVideoSink* sink = nullptr;
    QTimer* endWatch = nullptr;
    QTimer* serverWatch = nullptr;
    std::optional<std::int64_t> until;      // play stops here
    bool lost = false;                      // the sound server went away under the song
    std::optional<std::int64_t> counted;    // the length counted frame by frame (MP3)
    StandStillWatch standStill;

    std::int64_t length() const { return counted.value_or(player->duration()); }
    bool stopped = true; // stopped (not paused) as the commands see it
    bool atEnd = false;
    bool wantsVideo = false;
    double rate = 1.0;
    QPointer<VideoChild> child;     // lives on the user-interface thread
    QMetaObject::Connection frames; // the sink's pictures, handed over on the backend's thread

    // The load, shared by the media thread that ends it and the caller that waits or gives up.
    using Work = std::function<MciError(PlayerCore&)>;
    std::mutex gate;
    std::condition_variable settledSignal;
    bool settled = false;
    MciError outcome = MciError::None;
    std::vector<Work> deferred; // commands given while the file loaded, run once it has

    // On the media thread: the load ended. The commands given meanwhile run now, in their
    // order, unless the caller gave the load up before.
    void settle(MciError e) {
        std::vector<Work> waiting;
        {
            std::lock_guard lock(gate);
            if (settled) return;
            settled = true;
            outcome = e;
            waiting.swap(deferred);
        }
        settledSignal.notify_all();
        if (e != MciError::None) return;
        for (Work& work : waiting) (void)work(*this);
    }
    // On the caller's thread: how the load ended, or nullopt while it goes on; a load still
    // going at `deadline` is given up (Timeout), and nothing given meanwhile runs.
    std::optional<MciError> loadOutcome(std::chrono::steady_clock::time_point deadline) {
        std::lock_guard lock(gate);
        if (!settled && std::chrono::steady_clock::now() >= deadline) giveUp();
        return settled ? std::optional(outcome) : std::nullopt;
    }
    // The device goes while its file loads: nothing given meanwhile runs.
    void abandonLoad() {
        std::lock_guard lock(gate);
        giveUp();
    }
    // Keeps `work` for the end of the load; false when the load has ended and it can run now.
    bool deferWhileLoading(Work& work) {
        std::lock_guard lock(gate);
        if (settled) return false;
        deferred.push_back(std::move(work));
        return true;
    }
    // With the gate held: the load counts as not answering, whatever it does later.
    void giveUp() {
        settled = true;
        outcome = MciError::Timeout;
        deferred.clear();
    }
    // Waits for the load until `until`: how it ended, or nullopt while it goes on.
    std::optional<MciError> waitLoaded(std::chrono::steady_clock::time_point until,
                                       std::chrono::steady_clock::time_point deadline) {
        {
            std::unique_lock lock(gate);
            settledSignal.wait_until(lock, until, [this] { return settled; });
        }
        return loadOutcome(deadline);
    }
    void reachedStop() {
        player->pause();
        stopped = true;
        endWatch->stop();
    }
    // Ends the player on the media thread before anything it owns goes: nothing of ours is
    // called from it any more, the end watch stops, and the cleared source makes the backend
    // end its decoding and output threads here and now, so that no picture or queued signal
    // of theirs is left to outlive the objects it names. Then everything is deleted at once.
    void close() {
        if (!owner) return;
        QObject::disconnect(player, nullptr, owner, nullptr);
        QObject::disconnect(frames);
        endWatch->stop();
        serverWatch->stop();
        player->stop();
        player->setSource(QUrl());
        delete owner;
        owner = nullptr;
        player = nullptr;
        sink = nullptr;
        endWatch = nullptr;
        serverWatch = nullptr;
    }
    // The server is gone: the backend's output is ended at once, and the song says so from now
    // on. Should ending it hold this thread, the commands that follow fail at once (Timeout).
    void loseSound() {
        lost = true;
        stopped = true;
        endWatch->stop();
        serverWatch->stop();
        player->stop();
    }
    // A song that plays and stands still while the server is there: see StandStillWatch.
    void watchProgress() {
        if (stopped || atEnd || rate <= 0 || player->playbackState() != QMediaPlayer::PlayingState) {
            standStill.notPlaying();
            return;
        }
        switch (standStill.look(player->position(), rate, true, std::chrono::steady_clock::now())) {
        case StandStillWatch::Verdict::Playing: break;
        case StandStillWatch::Verdict::StartAfresh: startAfresh(); break;
        case StandStillWatch::Verdict::Lost: loseSound(); break;
        }
    }
    // The backend made no output for the song: it is given a new one of its own for the same
    // file, played from where the song stands. Its threads wait on nothing but themselves (no
    // output, so nothing of the server's), and end at once.
    void startAfresh() {
        const QUrl source = player->source();
        const std::int64_t at = player->position();
        player->setSource(QUrl());
        player->setSource(source);
        if (at > 0) player->setPosition(at);
        player->play();
        player->setPlaybackRate(rate);
    }
    ~PlayerCore() {
        // Only a player whose device never closed it is still here: it goes on its own thread.
        if (owner) owner->deleteLater();
    }
};

struct FrameSlot {
    std::mutex mutex;
    QVideoFrame frame;
    bool pending = false;
};

bool playable(const QMediaPlayer& p, bool wantsVideo) { return wantsVideo ? p.hasVideo() : p.hasAudio(); }

std::chrono::milliseconds songLoadBound{30000};
// A song's open waits this long for its file, so that one that loads at once opens loaded.
constexpr std::chrono::milliseconds kQuickLoad{250};

class FileDevice : public Device {
public:
    FileDevice(MediaThread& thread, std::shared_ptr<PlayerCore> core, QPointer<VideoChild> child,
               std::chrono::steady_clock::time_point loadDeadline)
        : thread_(thread), core_(std::move(core)), child_(std::move(child)), loadDeadline_(loadDeadline) {}
    ~FileDevice() override {
        // The player is ended and destroyed on its own thread, in its turn before any device
        // opened later. A device still loading is not waited for (its load holds the thread);
        // otherwise the wait is bounded, and a close that outlasts it still runs there.
        // A load given up for its bound may hold the thread still: not waited for either.
        const auto loaded = loadOutcome();
        const bool loading = !loaded || *loaded == MciError::Timeout;
        if (!loaded) core_->abandonLoad();
        auto close = [core = std::move(core_)] {
            core->close();
            return true;
        };
        if (loading)
            thread_.post(std::move(close));
        else
            (void)thread_.call<bool>(std::move(close), kCommandBound);
        delete child_.data();
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        return run([fromMs, toMs](PlayerCore& c) {
            if (c.lost) return MciError::SoundLost;
            if (fromMs) {
                c.player->setPosition(*fromMs);
                c.atEnd = false;
            } else if (c.atEnd) {
                c.player->setPosition(0); // playing again from the end starts over
                c.atEnd = false;
            }
            c.until = toMs;
            c.stopped = false;
            c.standStill.played();
            c.player->play();
            c.player->setPlaybackRate(c.rate); // the backend forgets a rate set while stopped
            if (c.until) c.endWatch->start();
            c.serverWatch->start();
            return MciError::None;
        });
    }
    MciError pause() override {
        return run([](PlayerCore& c) {
            if (c.player->playbackState() == QMediaPlayer::PlayingState) c.player->pause();
            return MciError::None;
        });
    }
    MciError resume() override {
        return run([](PlayerCore& c) {
            if (c.player->playbackState() == QMediaPlayer::PausedState && !c.stopped) {
                c.player->play();
                c.player->setPlaybackRate(c.rate);
            }
            return MciError::None;
        });
    }
    MciError stop() override {
        return run([](PlayerCore& c) {
            if (c.player->playbackState() == QMediaPlayer::PlayingState) c.player->pause();
            c.stopped = true;
            c.endWatch->stop();
            return MciError::None;
        });
    }
    MciError seek(std::int64_t ms) override {
        return run([ms](PlayerCore& c) {
            if (c.player->playbackState() == QMediaPlayer::PlayingState) c.player->pause();
            c.player->setPosition(ms);
            c.atEnd = false;
            c.stopped = true;
            return MciError::None;
        });
    }
    Answer<std::int64_t> lengthMs() override {
        if (!loadOutcome()) return core_->counted.value_or(0); // known once the file has loaded
        return ask<std::int64_t>([](PlayerCore& c) { return c.length(); });
    }
    Answer<std::int64_t> positionMs() override {
        if (!loadOutcome()) return std::int64_t{0};
        auto at = ask<std::int64_t>([](PlayerCore& c) -> std::int64_t {
            if (c.lost) return -1;
            if (c.atEnd) return c.length();
            return c.player->position();
        });
        if (auto* ms = std::get_if<std::int64_t>(&at); ms && *ms < 0) return MciError::SoundLost;
        return at;
    }
    Mode mode() override {
        const auto loaded = loadOutcome();
        if (!loaded) return Mode::NotReady;
        if (*loaded != MciError::None) return Mode::Stopped;
        auto m = ask<Mode>([](PlayerCore& c) {
            if (c.stopped || c.atEnd) return Mode::Stopped;
            switch (c.player->playbackState()) {
            case QMediaPlayer::PlayingState: return Mode::Playing;
            case QMediaPlayer::PausedState: return Mode::Paused;
            case QMediaPlayer::StoppedState: break;
            }
            return Mode::Stopped;
        });
        return std::holds_alternative<Mode>(m) ? std::get<Mode>(m) : Mode::NotReady;
    }
    MciError setVolume(int volume) override {
        (void)volume; // the film's sound is played apart (film_device.h)
        return MciError::None;
    }
    MciError setSpeed(int speed) override {
        const MciError e = run([speed](PlayerCore& c) {
            c.rate = speed / 1000.0;
            c.player->setPlaybackRate(c.rate);
            return MciError::None;
        });
        if (e == MciError::None) speed_ = speed;
        return e;
    }
    int speed() override { return speed_; }
    Answer<VideoSize> naturalSize() override {
        if (!child_) return MciError::NotSupported;
        return ask<VideoSize>([](PlayerCore& c) {
            const QSize s = c.player->metaData().value(QMediaMetaData::Resolution).toSize();
            return VideoSize{s.width(), s.height()};
        });
    }
    double framesPerSecond() override {
        if (!child_) return 0;
        auto fps = ask<double>([](PlayerCore& c) {
            return c.player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
        });
        return std::holds_alternative<double>(fps) ? std::get<double>(fps) : 0;
    }
    MciError putWindow(int left, int top, int width, int height) override {
        if (!child_) return MciError::NotSupported;
        child_->setGeometry(left, top, width, height);
        return MciError::None;
    }

private:
    // A command waits this long for the backend: it answers at once unless something holds it.
    static constexpr std::chrono::milliseconds kCommandBound{700};
    // How the load ended; nullopt while it goes on.
    std::optional<MciError> loadOutcome() { return core_->loadOutcome(loadDeadline_); }
    // A command given while the file loads is kept for the end of the load and succeeds now; one
    // given after a load that failed fails as it did.
    MciError run(PlayerCore::Work work) {
        if (core_->deferWhileLoading(work)) return MciError::None;
        if (const MciError failed = *loadOutcome(); failed != MciError::None) return failed;
        auto answer = thread_.call<MciError>([core = core_, work = std::move(work)] { return work(*core); },
                                             kCommandBound);
        return answer.value_or(MciError::Timeout);
    }
    template <typename T>
    Answer<T> ask(std::function<T(PlayerCore&)> work) {
        if (const MciError failed = loadOutcome().value_or(MciError::None); failed != MciError::None)
            return failed;
        auto result =
            thread_.call<T>([core = core_, work = std::move(work)] { return work(*core); }, kCommandBound);
        if (!result) return MciError::Timeout;
        return *result;
    }

    MediaThread& thread_;
    std::shared_ptr<PlayerCore> core_;
    QPointer<VideoChild> child_;
    std::chrono::steady_clock::time_point loadDeadline_;
    int speed_ = 1000;
};

// Builds the player on the media thread; the core is settled once the file has loaded or been
// refused.
void startLoading(const std::shared_ptr<PlayerCore>& core, const QString& path) {
    PlayerCore& c = *core;
    c.owner = new QObject;
    c.player = new QMediaPlayer(c.owner);
    c.endWatch = new QTimer(c.owner);
    c.endWatch->setInterval(10);
    c.serverWatch = new QTimer(c.owner);
    c.serverWatch->setInterval(250);
    std::weak_ptr<PlayerCore> weak = core;
    // While a song plays, the server is looked for a few times a second: the backend's output
    // does not outlive it gracefully. An output the backend could not open (the server went as
    // it started) stands the song still even once a server is back: it is lost as well, as is
    // a song that stands still for long with the server there.
    QObject::connect(c.serverWatch, &QTimer::timeout, c.owner, [weak] {
        auto core = weak.lock();
        if (!core || core->lost) return;
        core->watchProgress();
    });
    QObject::connect(c.endWatch, &QTimer::timeout, c.owner, [weak] {
        auto core = weak.lock();
        if (core && core->until && core->player->position() >= *core->until) core->reachedStop();
    });
    if (c.wantsVideo) {
        c.sink = new QVideoSink(c.owner);
        c.player->setVideoSink(c.sink);
        // Only the newest picture is converted and shown: a slow conversion drops frames
        // instead of piling them up behind the commands that wait on this thread. The backend
        // hands pictures over from a thread of its own, which may still do so while the player
        // goes away: the conversion is queued to the media thread's lasting object, never to
        // the player's, which may already be gone.
        auto slot = std::make_shared<FrameSlot>();
        c.frames = QObject::connect(
            c.sink, &QVideoSink::videoFrameChanged,
            [slot, lasting = MediaThread::get()->context(), child = c.child](const QVideoFrame& frame) {
                std::lock_guard lock(slot->mutex);
                slot->frame = frame;
                if (std::exchange(slot->pending, true)) return;
                QMetaObject::invokeMethod(
                    lasting,
                    [slot, child] {
                        QVideoFrame newest;
                        {
                            std::lock_guard lock(slot->mutex);
                            newest = slot->frame;
                            slot->pending = false;
                        }
                        VideoChild::deliver(child, newest.toImage());
                    },
                    Qt::QueuedConnection);
            });
    }
    // Whatever thread the backend tells from, the handlers run here, and only while the player is ours.
    QObject::connect(
        c.player, &QMediaPlayer::mediaStatusChanged, c.owner, [weak](QMediaPlayer::MediaStatus status) {
            auto core = weak.lock();
            if (!core) return;
            switch (status) {
            case QMediaPlayer::LoadedMedia:
                core->settle(playable(*core->player, core->wantsVideo) && core->player->duration() > 0
                                 ? MciError::None
                             : core->wantsVideo && core->player->hasAudio() ? MciError::NoPicture
                                                                            : MciError::CannotLoad);
                break;
            case QMediaPlayer::InvalidMedia: core->settle(MciError::CannotLoad); break;
            case QMediaPlayer::EndOfMedia:
                core->atEnd = true;
                core->stopped = true;
                core->endWatch->stop();
                break;
            default: break;
            }
        });
    QObject::connect(c.player, &QMediaPlayer::errorOccurred, c.owner,
                     [weak](QMediaPlayer::Error, const QString&) {
                         auto core = weak.lock();
                         if (!core) return;
                         if (!core->loadOutcome(std::chrono::steady_clock::time_point::max())) {
                             core->settle(MciError::CannotLoad);
                             return;
                         }
                         // Data that ends or breaks off while playing ends the song there.
                         core->atEnd = true;
                         core->stopped = true;
                         core->endWatch->stop();
                     });
    c.player->setSource(QUrl::fromLocalFile(path));
}

} // namespace

void setSongLoadBound(std::chrono::milliseconds bound) { songLoadBound = bound; }

Answer<std::unique_ptr<Device>> openFileDevice(const OpenRequest& request) {
    MediaThread* thread = MediaThread::get();
    if (!thread) return MciError::DeviceFailed;
    const QString path = QString::fromStdString(request.hostPath);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return MciError::CannotLoad;
    QPointer<VideoChild> child;
    const bool video = request.parent.has_value();
    // A film is shown at its size as it opens, so its open waits for the load; it does not
    // wait behind a backend that holds the thread already.
    if (video && thread->held()) return MciError::Timeout;
    if (video) {
        QWidget* parent = forms::windowOfHandle(*request.parent);
        if (!parent) return MciError::NoWindow;
        child = new VideoChild(parent);
    }
    auto core = std::make_shared<PlayerCore>();
    core->wantsVideo = video;
    // The backend times an MP3 without a frame count by its first frame's bit rate.
    if (!video && info.suffix().compare("mp3", Qt::CaseInsensitive) == 0)
        core->counted = mpegAudioFileLengthMs(request.hostPath);
    core->child = child;
    const auto now = std::chrono::steady_clock::now();
    thread->post([core, path] { startLoading(core, path); });
    // A song that loads at once opens as any device does. One that takes longer is handed over
    // loading (its mode reads "not ready"): the program goes on meanwhile, and a slow machine or
    // a backend still busy with the song before is waited for as long as a load may take, not
    // as long as a command may.
    if (!video) {
        const auto deadline = now + songLoadBound;
        auto device = std::make_unique<FileDevice>(*thread, core, child, deadline);
        if (const auto loaded = core->waitLoaded(std::min(now + kQuickLoad, deadline), deadline);
            loaded && *loaded != MciError::None)
            return *loaded;
        return std::unique_ptr<Device>(std::move(device));
    }
    const auto deadline = now + MediaThread::defaultBound();
    auto device = std::make_unique<FileDevice>(*thread, core, child, deadline);
    // A film that does not load in time closes on its own thread as the device goes.
    if (const MciError e = *core->waitLoaded(deadline, deadline); e != MciError::None) return e;
    {
        auto size = device->naturalSize();
        if (auto* s = std::get_if<VideoSize>(&size); s && s->width > 0)
            child->setGeometry(0, 0, s->width, s->height);
        child->show();
    }
    return std::unique_ptr<Device>(std::move(device));
}

} // namespace media
