#pragma once
// A connection to the sound server on a threaded main loop, shared by the wave input and the
// mixer. Calls on the context and its streams are made with the loop locked.
#include "platform/wave/wave_types.h"

#include <pulse/pulseaudio.h>

#include <functional>

namespace wave::detail {

// How long a call waits for the server before taking it for gone: a stalled server must not
// keep the window from answering.
inline constexpr pa_usec_t kAnswerWithinUs = 1000 * 1000;
// The same for taking the connection, which the window waits for when a recording starts: the
// window answers within a second even when the server is stopped.
inline constexpr pa_usec_t kConnectWithinUs = 700 * 1000;

class PulseSession {
public:
    PulseSession() = default;
    ~PulseSession();
    PulseSession(const PulseSession&) = delete;
    PulseSession& operator=(const PulseSession&) = delete;

    // Connects to the server the sound library finds (never starts one): Ok; AccessDenied when
    // it refuses this client; NoDriver when none answers in time, or one too busy to take the
    // connection takes it not within a moment.
    Result connect(const char* clientName);
    void disconnect();

    pa_threaded_mainloop* loop() const { return loop_; }
    pa_context* context() const { return context_; }
    void lock() { pa_threaded_mainloop_lock(loop_); }
    void unlock() { pa_threaded_mainloop_unlock(loop_); }
    // With the loop locked: waits until the operation is done (or the context fails, or the
    // server did not answer in time, which cancels it).
    void wait(pa_operation* op);
    // With the loop locked: waits until `done` holds or the server did not answer in time (or
    // within `limitUs`); whether `done` holds.
    bool waitFor(const std::function<bool()>& done, pa_usec_t limitUs = kAnswerWithinUs);
    void signal() { pa_threaded_mainloop_signal(loop_, 0); }

private:
    // 0 when connected, else the library's error (PA_ERR_TIMEOUT for a server that does not answer).
    int connectOnce(const char* clientName);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

class SessionLock {
public:
    explicit SessionLock(PulseSession& s) : s_(s) { s_.lock(); }
    ~SessionLock() { s_.unlock(); }
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

private:
    PulseSession& s_;
};

} // namespace wave::detail
