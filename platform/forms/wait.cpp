#include "platform/forms/wait.h"

#include "platform/forms/clock.h"
#include "platform/forms/internal/qt.h"
#include "platform/runtime/clock.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace forms {

void Wait(int ms, WaitMode mode) {
    if (ms <= 0) return;
    if (clock().skipWait(ms)) return;
    detail::ensureApplication();
    const QEventLoop::ProcessEventsFlags flags =
        mode == WaitMode::HoldInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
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
