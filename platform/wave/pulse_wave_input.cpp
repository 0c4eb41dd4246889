// The default input read from the sound server. The server's main loop thread is the reader:
// its read callback copies each fragment into the buffer at the head of the queue and, when
// that buffer is full, sets its done flag and posts one notification to the user-interface
// thread through a context object living there. Deleting that object at close drops
// notifications not yet delivered.
#include "platform/wave/pulse_session.h"
#include "platform/wave/wave_input.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <deque>

namespace wave {

namespace {

class PulseWaveInput : public WaveInput {
public:
    ~PulseWaveInput() override { teardown(); }

    Result open(const WaveFormat& format, std::function<void()> notify) override;
    Result prepare(WaveHeader& header) override;
    Result unprepare(WaveHeader& header) override;
    Result addBuffer(WaveHeader& header) override;
    Result start() override;
    Result stop() override;
    Result reset() override;
    Result close() override;
    std::int64_t soundMissingMs() const override { return missingMs_; }
    void onLost(std::function<void()> lost) override {
        detail::SessionLock lock(session_);
        lost_ = std::move(lost);
    }

private:
    static void onRead(pa_stream* s, size_t, void* self) { static_cast<PulseWaveInput*>(self)->read(s); }
    Result connectStream(const WaveFormat& format); // with the loop locked
    void read(pa_stream* s);
    void store(const std::uint8_t* bytes, size_t n);
    // Stores the mean of each frame of two channels as one.
    void storeMean(const std::uint8_t* bytes, size_t n);
    // How many bytes of silence a hole may still add: the input delivers no more than it ran.
    size_t holeRoom() const;
    void returnHead();
    // With the loop locked, as the input stops: how far what the buffers got falls short of the
    // time it ran, after giving sound on its way a moment to arrive.
    void measureMissing();
    void streamLost(); // with the loop locked
    void cork(bool paused);
    void teardown();

    detail::PulseSession session_;
    pa_stream* stream_ = nullptr;
    QObject* poster_ = nullptr;
    std::function<void()> notify_;
    std::function<void()> lost_; // guarded by the loop's lock
    bool lostSaid_ = false;
    WaveFormat format_;
    std::deque<WaveHeader*> queue_; // guarded by the loop's lock
    bool open_ = false;
    bool started_ = false;
    pa_usec_t startedAt_ = 0;     // guarded by the loop's lock, as is
    std::uint64_t delivered_ = 0; // the bytes stored since the start
    std::uint64_t dropped_ = 0;   // of those, the bytes that found no buffer queued
    // When the input first delivered after the start, and how much: a source takes its time to
    // begin, which is no sound lost. 0 before the first delivery.
    pa_usec_t firstDeliveryAt_ = 0;
    std::uint64_t firstDelivery_ = 0;
    std::int64_t missingMs_ = 0;
};

// Sound a running input has not delivered yet: what the server holds for it and what is still
// on its way. Beyond this, sound was lost.
constexpr std::int64_t kDeliveryLagMs = 500;

bool supported(const WaveFormat& f) {
    return f.formatTag == formatPcm && f.bitsPerSample == 16 && (f.channels == 1 || f.channels == 2) &&
           f.samplesPerSec >= 1000 && f.samplesPerSec <= 192000 && f.blockAlign == f.channels * 2;
}

Result PulseWaveInput::open(const WaveFormat& format, std::function<void()> notify) {
    if (open_) return Result::Allocated;
    if (!supported(format)) return Result::BadFormat;
    if (const Result r = session_.connect("wave input"); r != Result::Ok) return r;
    format_ = format;
    notify_ = std::move(notify);
    poster_ = new QObject;
    session_.lock();
    const Result r = connectStream(format);
    if (r == Result::Ok) open_ = true;
    session_.unlock();
    if (r != Result::Ok) {
        teardown();
        return r;
    }
    open_ = true;
    return Result::Ok;
}

Result PulseWaveInput::connectStream(const WaveFormat& format) {
    // Two channels whatever the recording keeps: a mono recording is their mean, made here,
    // as the servers mix two channels into one at different levels (PipeWire's sum is 3 dB
    // above what was played).
    const pa_sample_spec spec{PA_SAMPLE_S16LE, format.samplesPerSec, 2};
    stream_ = pa_stream_new(session_.context(), "Recording", &spec, nullptr);
    if (!stream_) return Result::BadFormat;
    pa_stream_set_state_callback(
        stream_,
        [](pa_stream* s, void* self) {
            auto* input = static_cast<PulseWaveInput*>(self);
            input->session_.signal();
            if (!PA_STREAM_IS_GOOD(pa_stream_get_state(s))) input->streamLost();
        },
        this);
    pa_stream_set_read_callback(stream_, &PulseWaveInput::onRead, this);
    // Fragments of about a tenth of a second, the length of one capture buffer.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = std::max<std::uint32_t>(format.blockAlign, format.avgBytesPerSec / 10 /
                                                                   format.blockAlign * format.blockAlign) *
                    (2 / format.channels);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
    if (pa_stream_connect_record(stream_, nullptr, &attr, flags) < 0) return Result::Error;
    pa_stream_state_t state = PA_STREAM_UNCONNECTED;
    const bool answered = session_.waitFor([&] {
        state = pa_stream_get_state(stream_);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    if (!answered) return Result::NoDriver; // the server stalls
    return state == PA_STREAM_READY ? Result::Ok : Result::Error;
}

void PulseWaveInput::read(pa_stream* s) {
    while (pa_stream_readable_size(s) > 0) {
        const void* data = nullptr;
        size_t n = 0;
        if (pa_stream_peek(s, &data, &n) < 0 || n == 0) return;
        if (started_) {
            if (data && format_.channels == 1) {
                storeMean(static_cast<const std::uint8_t*>(data), n);
            } else if (data) {
                store(static_cast<const std::uint8_t*>(data), n);
            } else {
                // A hole in the stream: keep the time it covers as silence, but never more
                // than the time the input has run, whatever size the hole claims.
                static const std::uint8_t zeros[4096] = {};
                const size_t hole = n / 2 * format_.channels; // in the recording's channels
                for (size_t left = std::min(hole, holeRoom()); left > 0;) {
                    const size_t step = std::min(left, sizeof zeros);
                    store(zeros, step);
                    left -= step;
                }
            }
        }
        pa_stream_drop(s);
    }
    session_.signal(); // for a stop waiting for sound on its way
}

void PulseWaveInput::measureMissing() {
    const auto shortfallMs = [this] {
        const auto ms = [this](std::uint64_t bytes) {
            return static_cast<std::int64_t>(bytes * 1000 / format_.avgBytesPerSec);
        };
        const pa_usec_t now = pa_rtclock_now();
        if (firstDeliveryAt_ == 0) return static_cast<std::int64_t>((now - startedAt_) / 1000);
        const auto sinceFirstMs = static_cast<std::int64_t>((now - firstDeliveryAt_) / 1000);
        return sinceFirstMs + ms(firstDelivery_) - ms(delivered_);
    };
    read(stream_);
    // Sound still on its way arrives within the lag; a stalled server delivers none.
    (void)session_.waitFor(
        [&] { return shortfallMs() <= kDeliveryLagMs || !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)); },
        kDeliveryLagMs * 1000);
    const std::int64_t shortfall = shortfallMs();
    const auto droppedMs = static_cast<std::int64_t>(dropped_ * 1000 / format_.avgBytesPerSec);
    const std::int64_t missing = std::max<std::int64_t>(0, shortfall) + droppedMs;
    missingMs_ = missing > kDeliveryLagMs ? missing : 0;
}

size_t PulseWaveInput::holeRoom() const {
    const pa_usec_t ran = pa_rtclock_now() - startedAt_ + 1000 * 1000; // a second of slack
    const auto due = static_cast<std::uint64_t>(static_cast<double>(ran) * format_.avgBytesPerSec / 1e6);
    const std::uint64_t room = due > delivered_ ? due - delivered_ : 0;
    return static_cast<size_t>(room / format_.blockAlign * format_.blockAlign);
}

void PulseWaveInput::storeMean(const std::uint8_t* bytes, size_t n) {
    std::int16_t mono[2048];
    for (size_t at = 0; at + 4 <= n;) {
        size_t made = 0;
        for (; made < std::size(mono) && at + 4 <= n; ++made, at += 4) {
            std::int16_t left, right;
            std::memcpy(&left, bytes + at, 2);
            std::memcpy(&right, bytes + at + 2, 2);
            mono[made] = static_cast<std::int16_t>((int(left) + int(right)) / 2);
        }
        store(reinterpret_cast<const std::uint8_t*>(mono), made * 2);
    }
}

void PulseWaveInput::store(const std::uint8_t* bytes, size_t n) {
    if (firstDeliveryAt_ == 0) {
        firstDeliveryAt_ = pa_rtclock_now();
        firstDelivery_ = n;
    }
    delivered_ += n;
    // With no buffer queued the sound is lost, as on any device that runs out of buffers; a
    // server that stalled can deliver what it owes at once when it comes back, more than the
    // buffers hold, and that is sound lost as well.
    if (queue_.empty()) dropped_ += n;
    while (n > 0 && !queue_.empty()) {
        WaveHeader& h = *queue_.front();
        const size_t step = std::min<size_t>(n, h.bufferLength - h.bytesRecorded);
        std::memcpy(h.data + h.bytesRecorded, bytes, step);
        h.bytesRecorded += static_cast<std::uint32_t>(step);
        bytes += step;
        n -= step;
        if (h.bytesRecorded == h.bufferLength) returnHead();
        if (queue_.empty()) dropped_ += n;
    }
}

void PulseWaveInput::streamLost() {
    // Once, and only for an input that was running: a stream that never got ready is an open
    // that failed, which open() reports itself.
    if (!open_ || lostSaid_ || !lost_) return;
    lostSaid_ = true;
    QMetaObject::invokeMethod(
        poster_,
        [this] {
            if (lost_) lost_();
        },
        Qt::QueuedConnection);
}

void PulseWaveInput::returnHead() {
    WaveHeader& h = *queue_.front();
    queue_.pop_front();
    storeFlags(h, (loadFlags(h) & ~headerInQueue) | headerDone);
    QMetaObject::invokeMethod(
        poster_,
        [this] {
            if (notify_) notify_();
        },
        Qt::QueuedConnection);
}

Result PulseWaveInput::prepare(WaveHeader& header) {
    if (!open_) return Result::InvalidHandle;
    if (!header.data || header.bufferLength == 0 || header.bufferLength % format_.blockAlign != 0)
        return Result::InvalidParameter;
    storeFlags(header, loadFlags(header) | headerPrepared);
    return Result::Ok;
}

Result PulseWaveInput::unprepare(WaveHeader& header) {
    if (!open_) return Result::InvalidHandle;
    if (loadFlags(header) & headerInQueue) return Result::StillRecording;
    storeFlags(header, loadFlags(header) & ~headerPrepared);
    return Result::Ok;
}

Result PulseWaveInput::addBuffer(WaveHeader& header) {
    if (!open_) return Result::InvalidHandle;
    if (!(loadFlags(header) & headerPrepared)) return Result::Unprepared;
    detail::SessionLock lock(session_);
    header.bytesRecorded = 0;
    storeFlags(header, (loadFlags(header) & ~headerDone) | headerInQueue);
    queue_.push_back(&header);
    return Result::Ok;
}

void PulseWaveInput::cork(bool paused) {
    pa_operation* op = pa_stream_cork(stream_, paused ? 1 : 0, nullptr, nullptr);
    if (op) pa_operation_unref(op);
}

Result PulseWaveInput::start() {
    if (!open_) return Result::InvalidHandle;
    detail::SessionLock lock(session_);
    if (pa_stream_get_state(stream_) != PA_STREAM_READY) return Result::Error;
    started_ = true;
    startedAt_ = pa_rtclock_now();
    delivered_ = 0;
    dropped_ = 0;
    firstDeliveryAt_ = 0;
    firstDelivery_ = 0;
    missingMs_ = 0;
    cork(false);
    return Result::Ok;
}

Result PulseWaveInput::stop() {
    if (!open_) return Result::InvalidHandle;
    detail::SessionLock lock(session_);
    if (started_) measureMissing();
    started_ = false;
    cork(true);
    return Result::Ok;
}

Result PulseWaveInput::reset() {
    if (!open_) return Result::InvalidHandle;
    detail::SessionLock lock(session_);
    // Whatever the server already holds for us belongs to the buffer being filled.
    if (started_) measureMissing();
    started_ = false;
    cork(true);
    while (!queue_.empty()) returnHead();
    return Result::Ok;
}

Result PulseWaveInput::close() {
    if (!open_) return Result::InvalidHandle;
    {
        detail::SessionLock lock(session_);
        if (!queue_.empty()) return Result::StillRecording;
    }
    teardown();
    return Result::Ok;
}

void PulseWaveInput::teardown() {
    if (stream_) {
        session_.lock();
        started_ = false;
        queue_.clear();
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
        session_.unlock();
    }
    session_.disconnect(); // joins the reader thread: nothing posts after this
    delete poster_;
    poster_ = nullptr;
    notify_ = nullptr;
    lost_ = nullptr;
    open_ = false;
}

} // namespace

std::unique_ptr<WaveInput> makeDefaultWaveInput() { return std::make_unique<PulseWaveInput>(); }

} // namespace wave
