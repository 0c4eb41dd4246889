#include "platform/wave/pulse_session.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace wave::detail {

namespace {
// A server too busy to take a connection (its queue of connections not yet taken is full, as
// on a machine that gives it no time) refuses it at once, as a server that is not there does:
// the library cannot tell them apart, so a refused connection is asked for again, for at most
// this long.
constexpr std::chrono::milliseconds kBusyPatience{600};
} // namespace

PulseSession::~PulseSession() { disconnect(); }

Result PulseSession::connect(const char* clientName) {
    const auto giveUp = std::chrono::steady_clock::now() + kBusyPatience;
    auto pause = std::chrono::milliseconds(10);
    for (;;) {
        const int error = connectOnce(clientName);
        if (error == 0) return Result::Ok;
        if (error == PA_ERR_ACCESS) return Result::AccessDenied;
        // A server that took the connection and did not answer has had its time already.
        if (error != PA_ERR_CONNECTIONREFUSED || std::chrono::steady_clock::now() + pause > giveUp)
            return Result::NoDriver;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}

int PulseSession::connectOnce(const char* clientName) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return PA_ERR_INTERNAL;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), clientName);
    if (!context_) {
        disconnect();
        return PA_ERR_INTERNAL;
    }
    pa_context_set_state_callback(
        context_, [](pa_context*, void* self) { static_cast<PulseSession*>(self)->signal(); }, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        const int error = pa_context_errno(context_);
        disconnect();
        return error ? error : PA_ERR_CONNECTIONREFUSED;
    }
    if (pa_threaded_mainloop_start(loop_) < 0) {
        disconnect();
        return PA_ERR_INTERNAL;
    }
    lock();
    pa_context_state_t state = PA_CONTEXT_UNCONNECTED;
    const bool answered = waitFor(
        [&] {
            state = pa_context_get_state(context_);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        },
        kConnectWithinUs);
    const int error = !answered ? PA_ERR_TIMEOUT : state == PA_CONTEXT_READY ? 0 : pa_context_errno(context_);
    unlock();
    if (error != 0) disconnect();
    return error;
}

void PulseSession::disconnect() {
    if (loop_) pa_threaded_mainloop_stop(loop_);
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    if (loop_) {
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

bool PulseSession::waitFor(const std::function<bool()>& done, pa_usec_t limitUs) {
    struct Deadline {
        PulseSession* session;
        bool passed = false;
    } deadline{this};
    pa_time_event* timer = pa_context_rttime_new(
        context_, pa_rtclock_now() + limitUs,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
            auto* d = static_cast<Deadline*>(self);
            d->passed = true;
            d->session->signal();
        },
        &deadline);
    bool held = done();
    while (!held && !deadline.passed) {
        pa_threaded_mainloop_wait(loop_);
        held = done();
    }
    if (timer) pa_threaded_mainloop_get_api(loop_)->time_free(timer);
    return held;
}

void PulseSession::wait(pa_operation* op) {
    if (!op) return;
    const bool finished = waitFor([&] {
        return pa_operation_get_state(op) != PA_OPERATION_RUNNING ||
               !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_));
    });
    // A cancelled operation calls back no more: what it would fill is gone by then.
    if (!finished) pa_operation_cancel(op);
    pa_operation_unref(op);
}

} // namespace wave::detail
