/*
 * Raises Tick from a repeating timer of the forms clock. Only restart starts that timer, after
 * stopping the previous one, so a Timer has at most one running; a timerId_ of 0 means none.
 */
#include "platform/forms/timer.h"

#include "platform/forms/clock.h"

namespace forms {

Timer::Timer(Container* parent, Rect at, const Props& props)
    : Control(parent, at, CommonProps{false, props.Enabled, props.ToolTipText, props.Tag, props.TabIndex, 0}),
      interval_(props.Interval) {
    restart();
}

Timer::~Timer() {
    // The clock's callback holds `this`, so it must not outlive the object.
    if (timerId_) clock().stopTimer(timerId_);
}

Timer::Props Timer::snapshot() const {
    Props p;
    p.Interval = interval_;
    p.Enabled = Enabled();
    p.Tag = Tag();
    return p;
}

void Timer::Interval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    restart();
}

void Timer::Enabled(bool v) {
    if (v == Enabled()) return; // enabling a running timer does not restart its interval
    Control::Enabled(v);
    restart();
}

void Timer::unloading() {
    // Stays set, so a later change of Interval or Enabled cannot start the timer again.
    unloaded_ = true;
    if (timerId_) clock().stopTimer(timerId_);
    timerId_ = 0;
}

void Timer::restart() {
    if (timerId_) clock().stopTimer(timerId_);
    timerId_ = 0;
    if (unloaded_ || !Enabled() || interval_ <= 0) return;
    timerId_ = clock().startTimer(interval_, [this] {
        // A handler that runs the event loop can let the clock fire again; that tick is dropped,
        // not saved for later.
        if (running_) return;
        running_ = true;
        Tick();
        running_ = false;
    });
}

} // namespace forms
