#pragma once
// One playback stream on the sound server, through the sound library's own client: the server is
// found as every client finds it (PULSE_SERVER, unix: and tcp: addresses, client.conf, the
// runtime folder). The connection and the stream are watched here: a server that refuses, goes
// away or was never there is told, and the place heard is read from the stream's own timing,
// so a server that stalls stands the place still. Safe to use from any thread; no call waits on
// the server.
#include "platform/media/mci_error.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace media {

// Interleaved 32-bit float samples.
struct SoundFormat {
    int rate = 44100;
    int channels = 2;
};

class SoundOutput {
public:
    enum class State { Connecting, Ready, Failed };

    // Starts connecting at once, without waiting.
    explicit SoundOutput(SoundFormat format);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    State state() const;
    // Why it failed: NoSoundOutput (no server), ServerRefused (access denied), SoundLost (the
    // server went away once connected), DeviceFailed (anything else).
    MciError failure() const;
    // Waits at most `limit` for the connection to be ready or to fail; the state then.
    State waitSettled(std::chrono::milliseconds limit);
    // Waits at most `limit` for the server to want samples, for a change of state or for wake().
    void waitForWork(std::chrono::milliseconds limit);
    void wake();

    // Frames the server takes now; 0 while not ready.
    std::int64_t writableFrames();
    // Hands `frames` frames over; false when the stream is gone.
    bool write(const float* samples, std::int64_t frames);
    // Holds the sound where it is (true), or lets it go on.
    void cork(bool hold);
    // Asks the server to play out what it holds; drained() tells when it has.
    void drain();
    bool drained() const;
    // The server answers about the stream but does not play it on (stuck_stream_watch.h): the
    // stream is best made again.
    bool stuck();
    // Frames handed over so far.
    std::int64_t writtenFrames() const;
    // Frames heard so far, by the stream's timing: never more than the server has said it played,
    // moved on a little between its reports, and still while it is held or says nothing.
    std::int64_t heardFrames();

    const SoundFormat& format() const { return format_; }

private:
    struct Core;
    SoundFormat format_;
    std::unique_ptr<Core> core_;
};

} // namespace media
