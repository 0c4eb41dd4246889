#pragma once
// Wave input: the default recording device, filled through caller-owned buffers. The device
// fills queued buffers in the order they were queued, sets each one's done flag and then
// posts one notification per returned buffer to the user-interface thread (also while a modal
// dialog runs there). Every call answers with a result code; errorText gives its text.
#include "platform/wave/wave_types.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace wave {

class WaveInput {
public:
    virtual ~WaveInput() = default;

    // Opens the default input for `format` (16-bit PCM, one or two channels). `notify` runs on
    // the user-interface thread once per returned buffer, until the device is closed.
    [[nodiscard]] virtual Result open(const WaveFormat& format, std::function<void()> notify) = 0;
    // A buffer must be prepared before it is queued and unprepared once it is back.
    [[nodiscard]] virtual Result prepare(WaveHeader& header) = 0;
    [[nodiscard]] virtual Result unprepare(WaveHeader& header) = 0;
    // Queues a prepared buffer: clears its done flag and its count of bytes recorded.
    [[nodiscard]] virtual Result addBuffer(WaveHeader& header) = 0;
    // Starts filling buffers; sound from before the start is not kept.
    [[nodiscard]] virtual Result start() = 0;
    // Pauses; the buffer being filled keeps what it holds and stays queued.
    [[nodiscard]] virtual Result stop() = 0;
    // Stops and returns every queued buffer at once, the one being filled with the bytes
    // recorded so far; when reset returns, their done flags are set.
    [[nodiscard]] virtual Result reset() = 0;
    // Closes the device; refused while buffers are queued. Pending notifications are dropped.
    [[nodiscard]] virtual Result close() = 0;
    // How much of the time between the last start and the stop or reset that ended it the
    // buffers got no sound for, in milliseconds: a server that stalled meanwhile delivered less
    // than the time it ran, or, back from the stall, delivered what it owed at once, more than
    // the buffers queued could take. 0 when it kept up.
    virtual std::int64_t soundMissingMs() const { return 0; }
    // `lost` runs once on the user-interface thread when the open device stops delivering for
    // good (the sound server went away); no buffer returns by itself after that.
    virtual void onLost(std::function<void()> lost) { (void)lost; }
};

// The real default input (the sound server's default source).
std::unique_ptr<WaveInput> makeDefaultWaveInput();

} // namespace wave
