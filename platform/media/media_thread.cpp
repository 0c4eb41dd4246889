#include "platform/media/media_thread.h"

#include "platform/forms/end_routines.h"
#include "platform/media/session.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <mutex>

namespace media {

struct MediaThread::State {
    QThread thread;
    QObject* context = nullptr;
    std::atomic<int> held{0}; // waits that ran out whose work has not run yet
};

namespace {

MediaThread* instance = nullptr;

// Runs while the application object goes away: devices close on their thread, then it ends.
void shutDown() {
    if (!instance) return;
    processSession().closeAll();
    instance->post([] { QThread::currentThread()->quit(); });
    if (instance->wait()) delete instance; // a thread that would not end is left to the process's exit
    instance = nullptr;
}

} // namespace

MediaThread::MediaThread() : s_(std::make_unique<State>()) {
    s_->thread.setObjectName("media");
    s_->context = new QObject;
    s_->context->moveToThread(&s_->thread);
    QObject::connect(&s_->thread, &QThread::finished, s_->context, &QObject::deleteLater);
    s_->thread.start();
}

MediaThread* MediaThread::get() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (!instance) {
        if (!QCoreApplication::instance()) return nullptr;
        // The multimedia backend is chosen once, before its first object: the FFmpeg one knows
        // a file's length as soon as it is opened and plays every kind the programs use.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        instance = new MediaThread;
        qAddPostRoutine(shutDown);
        // A program that ends without taking its application object down (End) ends the
        // thread too, before the exit handlers take what its work still uses.
        forms::addEndRoutine(shutDown);
    }
    return instance;
}

MediaThread::~MediaThread() = default;

bool MediaThread::wait() { return s_->thread.wait(3000); }

QObject* MediaThread::context() { return s_->context; }

bool MediaThread::onMediaThread() const { return QThread::currentThread() == &s_->thread; }

bool MediaThread::held() const { return s_->held.load() > 0; }

void MediaThread::noteHeld() {
    ++s_->held;
    post([state = s_.get()] { --state->held; }); // runs once what held the thread has ended
}

void MediaThread::post(std::function<void()> work) {
    if (onMediaThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(s_->context, std::move(work), Qt::QueuedConnection);
}

} // namespace media
