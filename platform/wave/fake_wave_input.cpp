/*
 * Simulates a wave input device whose progress is driven entirely by the test. Calls through
 * FakeWaveInput first pass take(), which logs them and may return a scripted failure before any
 * state changes. Buffers must be prepared, then queued; fill() or reset() hands them back as done,
 * and dispatch() later delivers the notifications. Device and test share one state object.
 */
#include "platform/wave/fake_wave_input.h"

#include <algorithm>

namespace wave {

int FakeWaveState::count(WaveCall call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Replaces any earlier script for the same call. With times 2 and afterOk 1, the first call
// succeeds, the next two fail, and later ones succeed again.
void FakeWaveState::failNext(WaveCall call, Result result, int times, int afterOk) {
    failures[call] = Failure{result, afterOk, times};
}

Result FakeWaveState::take(WaveCall call) {
    // Logged before the script is consulted, so count() includes failed calls.
    calls.push_back(call);
    auto it = failures.find(call);
    if (it == failures.end()) return Result::Ok;
    Failure& f = it->second;
    if (f.afterOk > 0) {
        --f.afterOk;
        return Result::Ok;
    }
    const Result r = f.result;
    // The entry goes away with its last failure; a times value of 1 or less gives exactly one.
    if (--f.times <= 0) failures.erase(it);
    return r;
}

void FakeWaveState::fillPartly(std::uint32_t bytes) {
    if (queue.empty()) return;
    WaveHeader& h = *queue.front();
    const std::uint32_t room = h.bufferLength - h.bytesRecorded;
    // Limited to the room left and rounded down to whole 16-bit samples: a request for 7 bytes
    // writes 6.
    bytes = std::min(bytes, room) & ~1u;
    for (std::uint32_t i = 0; i < bytes; i += 2) {
        // The low byte comes first, so sample 0x0102 is stored as 02 01. The counter wraps from
        // 65535 to 0.
        h.data[h.bytesRecorded + i] = static_cast<std::uint8_t>(nextSample);
        h.data[h.bytesRecorded + i + 1] = static_cast<std::uint8_t>(nextSample >> 8);
        ++nextSample;
    }
    h.bytesRecorded += bytes;
}

int FakeWaveState::fill(int buffers) {
    int filled = 0;
    while (filled < buffers && !queue.empty()) {
        WaveHeader& h = *queue.front();
        // Asks only for the remaining room, so samples already written by fillPartly stay and the
        // count runs on without a gap.
        fillPartly(h.bufferLength - h.bytesRecorded);
        queue.pop_front();
        storeFlags(h, (loadFlags(h) & ~headerInQueue) | headerDone);
        ++pending;
        ++filled;
    }
    return filled;
}

void FakeWaveState::dispatch(int n) {
    // A negative n never reaches 0, so the loop runs until nothing is pending. Notifications due
    // while the device is closed are used up without a call.
    while (pending > 0 && n != 0) {
        --pending;
        if (n > 0) --n;
        if (open && notify) notify();
    }
}

void FakeWaveState::lose() {
    if (open && lost) lost();
}

Result FakeWaveInput::open(const WaveFormat& format, std::function<void()> notify) {
    const Result r = state_->take(WaveCall::Open);
    if (r != Result::Ok) return r;
    if (state_->open) return Result::Allocated;
    state_->open = true;
    state_->format = format;
    state_->notify = std::move(notify);
    return Result::Ok;
}

Result FakeWaveInput::prepare(WaveHeader& header) {
    const Result r = state_->take(WaveCall::Prepare);
    if (r != Result::Ok) return r;
    if (!state_->open) return Result::InvalidHandle;
    if (!header.data || header.bufferLength == 0) return Result::InvalidParameter;
    storeFlags(header, loadFlags(header) | headerPrepared);
    return Result::Ok;
}

Result FakeWaveInput::unprepare(WaveHeader& header) {
    const Result r = state_->take(WaveCall::Unprepare);
    if (r != Result::Ok) return r;
    if (loadFlags(header) & headerInQueue) return Result::StillRecording;
    storeFlags(header, loadFlags(header) & ~headerPrepared);
    return Result::Ok;
}

Result FakeWaveInput::addBuffer(WaveHeader& header) {
    const Result r = state_->take(WaveCall::AddBuffer);
    if (r != Result::Ok) return r;
    if (!state_->open) return Result::InvalidHandle;
    if (!(loadFlags(header) & headerPrepared)) return Result::Unprepared;
    // Clearing the old count and done flag lets a returned buffer be queued again. The queue holds
    // a pointer, so the header must stay alive until fill() or reset() takes it out.
    header.bytesRecorded = 0;
    storeFlags(header, (loadFlags(header) & ~headerDone) | headerInQueue);
    state_->queue.push_back(&header);
    return Result::Ok;
}

Result FakeWaveInput::start() {
    const Result r = state_->take(WaveCall::Start);
    // The flag is only recorded; fill() does not look at it and works on a stopped device too.
    if (r == Result::Ok) state_->started = true;
    return r;
}

Result FakeWaveInput::stop() {
    const Result r = state_->take(WaveCall::Stop);
    if (r == Result::Ok) state_->started = false;
    return r;
}

Result FakeWaveInput::reset() {
    const Result r = state_->take(WaveCall::Reset);
    if (r != Result::Ok) return r;
    state_->started = false;
    // Buffers come back in queue order with whatever they have recorded so far, perhaps nothing.
    // Their notifications wait for dispatch().
    while (!state_->queue.empty()) {
        WaveHeader& h = *state_->queue.front();
        state_->queue.pop_front();
        storeFlags(h, (loadFlags(h) & ~headerInQueue) | headerDone);
        ++state_->pending;
    }
    return Result::Ok;
}

Result FakeWaveInput::close() {
    const Result r = state_->take(WaveCall::Close);
    if (r != Result::Ok) return r;
    // Queued buffers block closing, so reset() or fill() must empty the queue first. Notifications
    // still pending are then dropped, while the call log and sample counter live on.
    if (!state_->queue.empty()) return Result::StillRecording;
    state_->open = false;
    state_->notify = nullptr;
    state_->lost = nullptr;
    state_->pending = 0;
    return Result::Ok;
}

} // namespace wave
