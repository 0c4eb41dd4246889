#include "platform/media/pcm_wave_device.h"

#include "platform/media/host_path.h"
#include "platform/media/sound_server_stream.h"
#include "platform/media/wave_file.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace media {
namespace {

using Clock = std::chrono::steady_clock;

ServerSampleFormat serverFormatOf(SampleKind kind) {
    switch (kind) {
    case SampleKind::Unsigned8: return ServerSampleFormat::Unsigned8;
    case SampleKind::Signed16: return ServerSampleFormat::Signed16;
    case SampleKind::Signed24: return ServerSampleFormat::Signed24;
    case SampleKind::Signed32: return ServerSampleFormat::Signed32;
    case SampleKind::Float32: return ServerSampleFormat::Float32;
    }
    return ServerSampleFormat::Signed16;
}

// How far ahead of the loudspeaker the samples are written: a fifth of a second, so a busy
// machine does not starve the stream. A pause or stop drops what is buffered, so they still act
// at once, and the position is what was written less what the server still holds.
constexpr int kAheadMs = 200;
constexpr int kChunkMs = 10;

// A command waits this long at most for the writer to act on it: a server that stalls holds the
// writer, never the program.
constexpr auto kCommandPatience = std::chrono::milliseconds(100);

// One file on one stream. The writer thread alone talks to the sound server, from the stream's
// opening on; commands change the wanted state under the lock and wait a moment for the writer
// to act on it. A server that goes away or stops answering ends the song there, as lost.
class PcmWaveDevice : public Device {
public:
    PcmWaveDevice(WaveLayout layout, int fd, std::unique_ptr<SoundServerStream> stream)
        : layout_(layout), fd_(fd), stream_(std::move(stream)), end_(layout.frames) {
        writer_ = std::thread([this] { writeLoop(); });
    }
    ~PcmWaveDevice() override {
        {
            std::lock_guard lock(m_);
            quit_ = true;
            // The sound ends now, not after what is buffered; a writer waiting on the server
            // stops waiting.
            stream_->interrupt();
        }
        wake_.notify_all();
        writer_.join();
        stream_.reset();
        ::close(fd_);
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        std::unique_lock lock(m_);
        if (lost_) return MciError::SoundLost;
        if (fromMs) {
            haltLocked(lock);
            cursor_ = framesOf(*fromMs);
            atEnd_ = false;
        } else if (atEnd_) {
            cursor_ = 0; // playing again from the end starts over
            atEnd_ = false;
        }
        end_ = toMs ? std::max(cursor_, framesOf(*toMs)) : layout_.frames;
        stopped_ = false;
        paused_ = false;
        if (!playing_) {
            playing_ = true;
            mark_ = {cursor_, 0, Clock::now()};
        }
        wake_.notify_all();
        return MciError::None;
    }
    MciError pause() override {
        std::unique_lock lock(m_);
        haltLocked(lock);
        return MciError::None;
    }
    MciError resume() override {
        std::unique_lock lock(m_);
        if (lost_) return MciError::SoundLost;
        if (!playing_ && !stopped_ && !atEnd_ && paused_) {
            playing_ = true;
            paused_ = false;
            mark_ = {cursor_, 0, Clock::now()};
            wake_.notify_all();
        }
        return MciError::None;
    }
    MciError stop() override {
        std::unique_lock lock(m_);
        haltLocked(lock);
        stopped_ = true;
        return MciError::None;
    }
    MciError seek(std::int64_t ms) override {
        std::unique_lock lock(m_);
        haltLocked(lock);
        cursor_ = framesOf(ms);
        atEnd_ = false;
        stopped_ = true;
        return MciError::None;
    }
    Answer<std::int64_t> lengthMs() override { return layout_.lengthMs(); }
    Answer<std::int64_t> positionMs() override {
        std::lock_guard lock(m_);
        if (lost_) return MciError::SoundLost;
        if (atEnd_) return layout_.lengthMs();
        return msOf(heardFrame(Clock::now()));
    }
    Mode mode() override {
        std::lock_guard lock(m_);
        if (stopped_ || atEnd_) return Mode::Stopped;
        return playing_ ? Mode::Playing : paused_ ? Mode::Paused : Mode::Stopped;
    }
    MciError setVolume(int volume) override {
        std::lock_guard lock(m_);
        volume_ = std::clamp(volume, 0, 1000);
        return MciError::None;
    }

    // The prestart's first play, before any command.
    void start(int volume) {
        (void)setVolume(volume);
        (void)play(std::nullopt, std::nullopt);
    }

private:
    // Where the writer stood: the frames written, how many of them still waited in the server,
    // and when.
    struct Mark {
        std::int64_t written = 0;
        std::int64_t buffered = 0;
        Clock::time_point at;
    };

    std::int64_t framesOf(std::int64_t ms) const {
        return std::clamp<std::int64_t>(ms * layout_.rate / 1000, 0, layout_.frames);
    }
    std::int64_t msOf(std::int64_t frames) const { return frames * 1000 / layout_.rate; }

    // The frame at the loudspeaker now: the buffered frames drain as time passes.
    std::int64_t heardFrame(Clock::time_point now) const {
        if (!playing_) return cursor_;
        const std::int64_t elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(now - mark_.at).count() * layout_.rate /
            1000000;
        return std::clamp(mark_.written - mark_.buffered + elapsed, mark_.written - mark_.buffered,
                          mark_.written);
    }

    // Stops writing and drops what the server still holds; the cursor goes back to the frame heard.
    void haltLocked(std::unique_lock<std::mutex>& lock) {
        if (!playing_) return;
        cursor_ = heardFrame(Clock::now());
        playing_ = false;
        paused_ = true;
        flushWanted_ = true;
        wake_.notify_all();
        wake_.wait_for(lock, kCommandPatience, [this] { return !flushWanted_; });
    }

    void writeLoop() {
        // The stream opens here, so that a server that takes the connection and then says
        // nothing holds this thread only.
        const auto aheadBytes =
            std::uint32_t(std::int64_t(layout_.rate) * kAheadMs / 1000 * layout_.frameBytes);
        if (!stream_->start(aheadBytes, "Torvane media", "wave")) {
            std::lock_guard lock(m_);
            loseSound();
        }
        // The first write after a start fills what the server waits for before it plays, at once.
        const std::int64_t chunkFrames = layout_.rate * kChunkMs / 1000 + 1;
        const std::int64_t primeFrames = layout_.rate * kAheadMs / 1000 + 1;
        std::vector<char> chunk(std::size_t(primeFrames) * std::size_t(layout_.frameBytes));
        std::unique_lock lock(m_);
        while (!quit_) {
            if (lost_) {
                wake_.wait(lock);
                continue;
            }
            if (flushWanted_) {
                lock.unlock();
                const bool flushed = stream_->flush();
                lock.lock();
                flushWanted_ = false;
                if (!flushed) loseSound();
                wake_.notify_all();
                continue;
            }
            if (!playing_) {
                wake_.wait(lock);
                continue;
            }
            if (cursor_ >= end_) {
                finishLocked(lock);
                continue;
            }
            const bool priming = mark_.written == cursor_ && mark_.buffered == 0;
            const std::int64_t frames =
                std::min<std::int64_t>(end_ - cursor_, priming ? primeFrames : chunkFrames);
            const std::size_t bytes = std::size_t(frames * layout_.frameBytes);
            const off_t at = off_t(layout_.dataAt + cursor_ * layout_.frameBytes);
            const int volume = volume_;
            lock.unlock();
            const ssize_t got = ::pread(fd_, chunk.data(), bytes, at);
            bool written = false, serverFailed = false;
            std::uint64_t latency = 0;
            if (got > 0) {
                const std::size_t whole =
                    std::size_t(got) - std::size_t(got) % std::size_t(layout_.frameBytes);
                scaleSamples(chunk.data(), whole, layout_.kind, volume);
                if (whole > 0) {
                    written = stream_->write(chunk.data(), whole);
                    serverFailed = !written;
                }
                if (written) latency = stream_->latencyUsec().value_or(0);
            }
            lock.lock();
            if (serverFailed) { // the server went away or stopped answering
                loseSound();
                continue;
            }
            if (!written) { // the file shrank: the song ends here
                end_ = cursor_;
                dataEnded_ = true;
                continue;
            }
            if (!playing_ || flushWanted_) continue; // a command came meanwhile: the flush sorts it out
            cursor_ += std::int64_t(std::size_t(got) / std::size_t(layout_.frameBytes));
            mark_ = {cursor_, std::min<std::int64_t>(cursor_, std::int64_t(latency) * layout_.rate / 1000000),
                     Clock::now()};
        }
    }

    // The server is gone: the song stops where it was heard, and says so from now on.
    void loseSound() {
        if (!lost_ && playing_) cursor_ = heardFrame(Clock::now());
        lost_ = true;
        playing_ = false;
        paused_ = false;
        stopped_ = true;
        flushWanted_ = false;
        wake_.notify_all();
    }

    // Everything up to the end is written: lets the server play it out, then stops there.
    void finishLocked(std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        const bool drained = stream_->drain();
        lock.lock();
        if (!drained && !quit_) {
            loseSound();
            return;
        }
        if (!playing_ || flushWanted_) return; // paused meanwhile
        playing_ = false;
        paused_ = false;
        stopped_ = true;
        // A song whose data ran out before its header's length is at its end all the same.
        atEnd_ = cursor_ >= layout_.frames || dataEnded_;
        dataEnded_ = false;
    }

    const WaveLayout layout_;
    const int fd_;
    std::unique_ptr<SoundServerStream> stream_;
    std::thread writer_;
    std::mutex m_;
    std::condition_variable wake_;
    std::int64_t cursor_ = 0; // the next frame to write, or the frame to go on from
    std::int64_t end_;        // writing stops before this frame
    Mark mark_;
    int volume_ = 1000;
    bool playing_ = false;
    bool paused_ = false;
    bool stopped_ = true;
    bool atEnd_ = false;
    bool dataEnded_ = false; // the file held less than its header told
    bool lost_ = false;      // the server went away or stopped answering: nothing more sounds
    bool flushWanted_ = false;
    bool quit_ = false;
};

struct Prestarted {
    std::mutex mutex;
    std::string hostPath;
    std::unique_ptr<Device> device;
};

Prestarted& prestarted() {
    static Prestarted slot;
    return slot;
}

} // namespace

Answer<std::unique_ptr<Device>> openPcmWaveDevice(const std::string& hostPath) {
    const int fd = openSongFile(hostPath);
    if (fd < 0) return std::unique_ptr<Device>();
    const auto layout = readWaveLayout(fd);
    if (!layout) {
        ::close(fd);
        return std::unique_ptr<Device>();
    }
    const StreamFormat format{serverFormatOf(layout->kind), std::uint32_t(layout->rate),
                              std::uint8_t(layout->channels), layout->frameBytes};
    auto stream = SoundServerStream::connect(format);
    if (!stream) {
        ::close(fd);
        // A layout the server takes, with no server there: nothing else could sound it either.
        if (!defaultChannelMap(format.channels).empty()) return MciError::NoSoundOutput;
        return std::unique_ptr<Device>();
    }
    return std::unique_ptr<Device>(std::make_unique<PcmWaveDevice>(*layout, fd, std::move(stream)));
}

PrestartedWave prestartWave(const std::string& element, int volume) {
    PrestartedWave early;
    early.hostPath = hostPathOf(element);
    if (early.hostPath.empty()) return early;
    auto opened = openPcmWaveDevice(early.hostPath);
    if (auto* device = std::get_if<std::unique_ptr<Device>>(&opened)) early.device = std::move(*device);
    if (early.device) static_cast<PcmWaveDevice&>(*early.device).start(volume);
    return early;
}

void keepForOpen(PrestartedWave early) {
    Prestarted& slot = prestarted();
    std::unique_ptr<Device> dropped;
    std::lock_guard lock(slot.mutex);
    dropped = std::move(slot.device);
    slot.hostPath = std::move(early.hostPath);
    slot.device = std::move(early.device);
}

std::unique_ptr<Device> takePrestartedWave(const std::string& hostPath) {
    Prestarted& slot = prestarted();
    std::unique_ptr<Device> waiting;
    {
        std::lock_guard lock(slot.mutex);
        waiting = std::move(slot.device);
        if (waiting && slot.hostPath == hostPath) return waiting;
    }
    return nullptr; // a device that waited for another file ends here, outside the lock
}

} // namespace media
