#include "platform/forms/wait.h"

#include "platform/forms/clock.h"
#include "platform/forms/internal/qt.h"
#include "platform/runtime/clock.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <optional>

namespace forms {

namespace {

// Swallows the user's input on its way to any window while it stands.
class InputDropper : public QObject {
public:
    InputDropper() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDropper() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return true;
        default: return false;
        }
    }
};

} // namespace

void Wait(int ms, WaitMode mode) {
    if (ms <= 0) return;
    if (clock().skipWait(ms)) return;
    detail::ensureApplication();
    const QEventLoop::ProcessEventsFlags flags =
        mode == WaitMode::HoldInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
    std::optional<InputDropper> dropper;
    if (mode == WaitMode::DropInput) dropper.emplace();
    const std::int64_t end = rt::clock().monotonicMs() + ms;
    // A loop of its own, so the pause sleeps between events instead of spinning; a held event
    // stays queued until the event loop runs without the exclusion again.
    for (std::int64_t left = ms; left > 0; left = end - rt::clock().monotonicMs()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(left));
        loop.exec(flags);
    }
}

void Beep() {
    detail::ensureApplication();
    QApplication::beep();
}

} // namespace forms
