#include "platform/media/sound_output.h"

#include "platform/media/stuck_stream_watch.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace media {
namespace {

using Clock = std::chrono::steady_clock;

// How far ahead of the loudspeaker samples are handed over: enough that a busy machine does not
// starve the stream (a quarter second ran dry under load, and silence was heard inside a song),
// little enough that a change of volume is heard soon.
constexpr int kAheadMs = 500;
// Between two reports of the server's timing, the place heard moves on by the clock, by this
// much at most: a server that stops answering stands the place still.
constexpr auto kLargestGuess = std::chrono::milliseconds(150);
// How often the server is asked where the stream stands while the stream plays.
constexpr auto kTimingEvery = std::chrono::milliseconds(40);
// A stream the server answers about but does not play on for this long is stuck.
constexpr auto kStuckAfter = std::chrono::milliseconds(2000);
// A stream the server fails before it is ready is made again this many times, this long apart.
constexpr int kStreamTries = 10;
constexpr pa_usec_t kStreamRetryAfterUs = 200 * 1000;

// The lock of the library's loop thread, held for a scope. The loop thread gives it up while
// it waits on its sockets, so taking it never waits on the server.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

} // namespace

struct SoundOutput::Core {
    SoundFormat format;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;

    // Changed on the loop thread with the loop lock held; read under `m` as well.
    mutable std::mutex m;
    std::condition_variable changed;
    State state = State::Connecting;
    MciError failure = MciError::None;
    bool contextReady = false;
    bool drainedAll = false;
    bool draining = false;    // all is handed over: the server is asked for no more than to play it out
    std::uint64_t events = 0; // counts wake-ups, so that none is missed

    // Only touched with the loop lock held.
    std::int64_t written = 0;
    std::int64_t reportedFrames = 0;
    Clock::time_point reportedAt;
    bool reported = false;
    bool reportedPlaying = false; // the server said the stream plays (not waiting to fill, not held)
    bool timingAsked = false;
    Clock::time_point timingAskedAt;
    bool corked = false;    // held by the program (a pause)
    bool suspended = false; // held by the server: its output is suspended (taken by another program)
    std::int64_t heardSoFar = 0;
    int streamTries = 0;
    pa_time_event* retryTimer = nullptr;
    std::int64_t readFrames = 0; // where the server reads in the stream, as it last said
    StuckStreamWatch watch{kStuckAfter};

    void notify() {
        {
            std::lock_guard lock(m);
            ++events;
        }
        changed.notify_all();
    }
    void fail(MciError why) {
        {
            std::lock_guard lock(m);
            if (state == State::Failed) return;
            state = State::Failed;
            failure = why;
            ++events;
        }
        changed.notify_all();
    }

    static void onContext(pa_context* c, void* data) {
        auto* core = static_cast<Core*>(data);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            core->contextReady = true;
            core->openStream();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: {
            const int error = pa_context_errno(c);
            core->fail(error == PA_ERR_ACCESS ? MciError::ServerRefused
                       : core->contextReady   ? MciError::SoundLost
                                              : MciError::NoSoundOutput);
            break;
        }
        default: break;
        }
    }
    static void onStream(pa_stream* s, void* data) {
        auto* core = static_cast<Core*>(data);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY: {
            core->noteSuspended(pa_stream_is_suspended(s) == 1);
            {
                std::lock_guard lock(core->m);
                if (core->state == State::Connecting) core->state = State::Ready;
                ++core->events;
            }
            core->changed.notify_all();
            break;
        }
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            // The stream goes with its connection, or the server ended it (its output went away).
            if (pa_context_get_state(core->context) != PA_CONTEXT_READY)
                onContext(core->context, core);
            else if (core->state != State::Ready && core->streamTries < kStreamTries)
                core->retryStreamSoon();
            else
                core->fail(core->state == State::Ready ? MciError::SoundLost : MciError::DeviceFailed);
            break;
        default: break;
        }
    }
    static void onWritable(pa_stream*, size_t, void* data) { static_cast<Core*>(data)->notify(); }
    // The server suspends the stream's output when another program takes the device (or the
    // console is switched), and lets it go again: the sound waits meanwhile, as through a stall.
    static void onSuspended(pa_stream* s, void* data) {
        auto* core = static_cast<Core*>(data);
        core->noteSuspended(pa_stream_is_suspended(s) == 1);
        core->notify();
    }
    // The place heard stands where it is while the output is held, and moves on from there once
    // the server says where the stream stands again; the watch for a stuck stream starts anew.
    void noteSuspended(bool held) {
        if (held == suspended) return;
        const auto now = Clock::now();
        if (held) heardSoFar = guessHeard(now, true);
        reported = false;
        suspended = held;
        watch.restart(now);
    }
    // The place heard is where the server reads, less what its output holds yet: the time the
    // answer took on its way is left out, so an answer held up by a stalled server does not put
    // the place ahead by the stall.
    static void onTiming(pa_stream* s, int success, void* data) {
        auto* core = static_cast<Core*>(data);
        core->timingAsked = false;
        const pa_timing_info* timing = success ? pa_stream_get_timing_info(s) : nullptr;
        if (!timing || timing->read_index_corrupt || timing->read_index < 0) return;
        const auto now = Clock::now();
        core->readFrames = timing->read_index / core->bytesPerFrame();
        const std::int64_t queued =
            std::int64_t(timing->sink_usec * pa_usec_t(core->format.rate) / PA_USEC_PER_SEC);
        core->reportedFrames = std::max<std::int64_t>(0, core->readFrames - queued);
        core->reportedAt = now;
        core->reported = true;
        core->reportedPlaying = timing->playing != 0;
        core->watch.answered(now, core->readFrames);
    }
    static void onDrained(pa_stream*, int success, void* data) {
        auto* core = static_cast<Core*>(data);
        if (!success) {
            core->refused([core] { core->askDrain(); });
            return;
        }
        {
            std::lock_guard lock(core->m);
            core->drainedAll = true;
        }
        core->notify();
    }

    static void onCorked(pa_stream*, int success, void* data) {
        auto* core = static_cast<Core*>(data);
        if (!success) core->refused([core] { core->askCork(); });
    }
    // Asks the server to hold the stream or let it go, as the program last wished, and to play
    // out what it holds: with the loop lock held.
    void askCork() {
        if (pa_operation* o = pa_stream_cork(stream, corked ? 1 : 0, &Core::onCorked, this))
            pa_operation_unref(o);
        else
            refused([] {});
    }
    void askDrain() {
        if (pa_operation* o = pa_stream_drain(stream, &Core::onDrained, this))
            pa_operation_unref(o);
        else
            refused([] {});
    }
    // Whether the stream and its connection still stand: a refusal that comes with their end is
    // told by their states (lost, refused).
    bool streamStands() const {
        return stream && pa_stream_get_state(stream) == PA_STREAM_READY &&
               pa_context_get_state(context) == PA_CONTEXT_READY;
    }
    // The server refused an operation on a stream that stands. One it did not answer in time (it
    // stalled longer than the library waits for an answer) may be done late or never: it is
    // asked again. Any other refusal leaves the stream doing what the program did not ask for,
    // and ends it with why.
    template <typename AskAgain>
    void refused(AskAgain askAgain) {
        if (!streamStands()) return;
        if (pa_context_errno(context) == PA_ERR_TIMEOUT)
            askAgain();
        else
            fail(MciError::DeviceFailed);
    }

    // A server that has just come up may fail a stream while it sets up its outputs: the stream
    // is made again a moment later, a few times, before the output counts as failed.
    void retryStreamSoon() {
        if (retryTimer) return;
        retryTimer =
            pa_context_rttime_new(context, pa_rtclock_now() + kStreamRetryAfterUs, &Core::onRetry, this);
        if (!retryTimer) fail(MciError::DeviceFailed);
    }
    static void onRetry(pa_mainloop_api* api, pa_time_event* timer, const struct timeval*, void* data) {
        auto* core = static_cast<Core*>(data);
        api->time_free(timer);
        core->retryTimer = nullptr;
        core->dropStream();
        if (pa_context_get_state(core->context) != PA_CONTEXT_READY) return; // told by the context
        ++core->streamTries;
        core->openStream();
    }
    void dropStream() {
        if (!stream) return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_set_suspended_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    void openStream() {
        pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, std::uint32_t(format.rate), std::uint8_t(format.channels)};
        pa_channel_map map;
        if (!pa_sample_spec_valid(&spec) ||
            !pa_channel_map_init_extend(&map, unsigned(format.channels), PA_CHANNEL_MAP_DEFAULT)) {
            fail(MciError::DeviceFailed);
            return;
        }
        stream = pa_stream_new(context, "Playback", &spec, &map);
        if (!stream) {
            fail(MciError::DeviceFailed);
            return;
        }
        pa_stream_set_state_callback(stream, &Core::onStream, this);
        pa_stream_set_write_callback(stream, &Core::onWritable, this);
        pa_stream_set_suspended_callback(stream, &Core::onSuspended, this);
        pa_buffer_attr attr;
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = std::uint32_t(pa_usec_to_bytes(pa_usec_t(kAheadMs) * 1000, &spec));
        attr.prebuf = std::uint32_t(-1);
        attr.minreq = std::uint32_t(-1);
        attr.fragsize = std::uint32_t(-1);
        if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
            fail(MciError::DeviceFailed);
    }
    // With the loop lock held: the frame heard at `now`, from the server's last report moved on
    // by the clock (by kLargestGuess at most) while the server says the stream plays, never back
    // and never past what was handed over.
    std::int64_t guessHeard(Clock::time_point now, bool moving) const {
        if (!reported) return heardSoFar;
        std::int64_t heard = reportedFrames;
        if (moving && reportedPlaying) {
            const auto guess = std::min<Clock::duration>(now - reportedAt, kLargestGuess);
            heard +=
                std::chrono::duration_cast<std::chrono::microseconds>(guess).count() * format.rate / 1000000;
        }
        return std::max(heardSoFar, std::min(heard, written));
    }
    std::int64_t bytesPerFrame() const { return std::int64_t(sizeof(float)) * format.channels; }
};

SoundOutput::SoundOutput(SoundFormat format) : format_(format), core_(std::make_unique<Core>()) {
    Core& c = *core_;
    c.format = format;
    c.loop = pa_threaded_mainloop_new();
    if (!c.loop) {
        c.fail(MciError::DeviceFailed);
        return;
    }
    c.context = pa_context_new(pa_threaded_mainloop_get_api(c.loop), "Torvane media");
    if (!c.context) {
        c.fail(MciError::DeviceFailed);
        return;
    }
    pa_context_set_state_callback(c.context, &Core::onContext, &c);
    // The library finds the server itself; no server is started for us.
    if (pa_context_connect(c.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        c.fail(pa_context_errno(c.context) == PA_ERR_ACCESS ? MciError::ServerRefused
                                                            : MciError::NoSoundOutput);
        return;
    }
    if (pa_threaded_mainloop_start(c.loop) < 0) c.fail(MciError::DeviceFailed);
}

SoundOutput::~SoundOutput() {
    Core& c = *core_;
    if (c.loop) {
        {
            LoopLock lock(c.loop);
            if (c.retryTimer) {
                pa_mainloop_api* api = pa_threaded_mainloop_get_api(c.loop);
                api->time_free(c.retryTimer);
                c.retryTimer = nullptr;
            }
            c.dropStream();
            if (c.context) {
                pa_context_set_state_callback(c.context, nullptr, nullptr);
                pa_context_disconnect(c.context);
                pa_context_unref(c.context);
            }
        }
        pa_threaded_mainloop_stop(c.loop);
        pa_threaded_mainloop_free(c.loop);
    } else if (c.context) {
        pa_context_unref(c.context);
    }
}

SoundOutput::State SoundOutput::state() const {
    std::lock_guard lock(core_->m);
    return core_->state;
}

MciError SoundOutput::failure() const {
    std::lock_guard lock(core_->m);
    return core_->failure;
}

SoundOutput::State SoundOutput::waitSettled(std::chrono::milliseconds limit) {
    std::unique_lock lock(core_->m);
    core_->changed.wait_for(lock, limit, [this] { return core_->state != State::Connecting; });
    return core_->state;
}

void SoundOutput::waitForWork(std::chrono::milliseconds limit) {
    std::unique_lock lock(core_->m);
    const std::uint64_t seen = core_->events;
    core_->changed.wait_for(lock, limit, [&] { return core_->events != seen; });
}

void SoundOutput::wake() { core_->notify(); }

std::int64_t SoundOutput::writableFrames() {
    if (state() != State::Ready) return 0;
    LoopLock lock(core_->loop);
    const size_t bytes = pa_stream_writable_size(core_->stream);
    if (bytes == size_t(-1)) return 0;
    return std::int64_t(bytes) / core_->bytesPerFrame();
}

bool SoundOutput::write(const float* samples, std::int64_t frames) {
    if (state() != State::Ready) return false;
    Core& c = *core_;
    LoopLock lock(c.loop);
    if (pa_stream_write(c.stream, samples, size_t(frames * c.bytesPerFrame()), nullptr, 0, PA_SEEK_RELATIVE) <
        0) {
        c.refused([] {}); // samples refused are not asked again: the song would skip them
        return false;
    }
    c.written += frames;
    return true;
}

void SoundOutput::cork(bool hold) {
    if (state() != State::Ready) return;
    Core& c = *core_;
    LoopLock lock(c.loop);
    if (c.corked == hold) return;
    // The place heard stops where it stands now, and moves on from there once the server says
    // where the stream stands again.
    const auto now = Clock::now();
    if (hold) c.heardSoFar = c.guessHeard(now, true);
    c.reported = false;
    c.corked = hold;
    c.watch.restart(now);
    c.askCork();
}

void SoundOutput::drain() {
    if (state() != State::Ready) return;
    Core& c = *core_;
    LoopLock lock(c.loop);
    c.draining = true;
    c.askDrain();
}

bool SoundOutput::drained() const {
    std::lock_guard lock(core_->m);
    return core_->drainedAll;
}

std::int64_t SoundOutput::writtenFrames() const {
    if (!core_->loop) return 0;
    LoopLock lock(core_->loop);
    return core_->written;
}

bool SoundOutput::stuck() {
    if (state() != State::Ready || drained()) return false;
    Core& c = *core_;
    LoopLock lock(c.loop);
    const size_t wanted = pa_stream_writable_size(c.stream);
    // Once all is handed over there is no more to give, whatever the server asks for.
    const bool wantsMore = !c.draining && wanted != size_t(-1) && wanted > 0;
    return c.watch.stuck(Clock::now(), c.written > c.readFrames, wantsMore, c.corked || c.suspended);
}

std::int64_t SoundOutput::heardFrames() {
    Core& c = *core_;
    if (!c.loop) return 0;
    const bool ready = state() == State::Ready;
    LoopLock lock(c.loop); // the loop thread makes the stream
    if (!c.stream) return c.heardSoFar;
    const auto now = Clock::now();
    if (ready && !c.timingAsked && now - c.timingAskedAt >= kTimingEvery) {
        if (pa_operation* o = pa_stream_update_timing_info(c.stream, &Core::onTiming, &c)) {
            pa_operation_unref(o);
            c.timingAsked = true;
            c.timingAskedAt = now;
        }
    }
    if (!c.corked) c.heardSoFar = c.guessHeard(now, ready && !c.suspended);
    return c.heardSoFar;
}

} // namespace media
