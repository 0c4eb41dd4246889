/*
 * Runs repeating ticks on Qt timers that callers know by number, unless setClock has put another
 * clock in front.
 */
#include "platform/forms/clock.h"

#include "platform/forms/internal/qt.h"

#include "platform/runtime/clock.h"

#include <QTimer>

#include <map>

namespace forms {

namespace {

class RealClock : public Clock {
public:
    int startTimer(int intervalMs, std::function<void()> tick) override {
        detail::ensureApplication();
        auto* t = new QTimer();
        t->setTimerType(Qt::PreciseTimer);
        t->setInterval(intervalMs);
        QObject::connect(t, &QTimer::timeout, std::move(tick));
        t->start();
        timers_[++last_] = t;
        return last_;
    }
    void stopTimer(int id) override {
        auto it = timers_.find(id);
        // An unknown or already stopped id is ignored.
        if (it == timers_.end()) return;
        it->second->stop();
        // A tick may stop its own timer, so the object must outlive the signal being delivered.
        it->second->deleteLater();
        timers_.erase(it);
    }

private:
    std::map<int, QTimer*> timers_;
    int last_ = 0;
};

RealClock& realClock() {
    // Never deleted, so timers can still be stopped while static objects are destroyed at exit.
    static RealClock* c = new RealClock();
    return *c;
}

Clock* g_clock = nullptr;

} // namespace

std::int64_t Clock::nowMs() const { return rt::clock().monotonicMs(); }

Clock& clock() { return g_clock ? *g_clock : realClock(); }
void setClock(Clock* c) { g_clock = c; }

} // namespace forms
