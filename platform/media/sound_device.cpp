#include "platform/media/sound_device.h"

#include "platform/media/host_path.h"
#include "platform/media/mp3_source.h"
#include "platform/media/sound_output.h"
#include "platform/media/wave_source.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace media {
namespace {

using namespace std::chrono_literals;

// An open waits this long for the server to take the connection: a server there answers within
// it, and one that was not there is told at once.
constexpr auto kConnectWait = 150ms;
// The most frames decoded and handed over at once.
constexpr std::int64_t kChunkFrames = 4096;
// A stream stuck this many times in a row at the same place (within a second of it) ends the song.
constexpr int kMostRemakes = 3;
// A play without an end goes on until the data does, wherever the file's header put its end.
constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::max();

class SoundDevice : public Device {
public:
    SoundDevice(std::unique_ptr<SampleSource> source, std::shared_ptr<SoundOutput> output)
        : source_(std::move(source)), output_(std::move(output)), length_(framesOf(source_->lengthMs())),
          connectOnPlay_(!output_) {
        feeder_ = std::thread([this] { feed(); });
    }
    ~SoundDevice() override {
        {
            std::lock_guard lock(m_);
            quit_ = true;
            if (output_) output_->wake();
        }
        wake_.notify_all();
        feeder_.join();
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        std::lock_guard lock(m_);
        if (lost_ != MciError::None) return lost_;
        // The prestart played it through while the program loaded (a busy machine loads slowly):
        // the open's play finds it at its end, as the user heard it once.
        if (std::exchange(takenOver_, false) && !fromMs && !toMs && atEnd_ && mode_ == Mode::Stopped)
            return MciError::None;
        const std::int64_t length = length_;
        if (!fromMs && (mode_ == Mode::Playing || mode_ == Mode::Paused) && output_ &&
            (!toMs || framesOf(*toMs) >= output_->writtenFrames() + base_)) {
            // Goes on from where it stands, up to the new end.
            end_ = toMs ? std::min(length, framesOf(*toMs)) : kNoEnd;
            if (mode_ == Mode::Paused) output_->cork(false);
            mode_ = Mode::Playing;
            atEnd_ = false;
            output_->wake();
            wake_.notify_all(); // the feeder sleeps while the song is paused
            return MciError::None;
        }
        std::int64_t from = fromMs ? framesOf(*fromMs) : heardLocked();
        if (!fromMs && atEnd_) from = 0; // playing again from the end starts over
        end_ = toMs ? std::clamp(framesOf(*toMs), from, std::max(from, length)) : kNoEnd;
        startLocked(from);
        if (connectOnPlay_ && output_->waitSettled(kConnectWait) == SoundOutput::State::Failed) {
            // Opened without a server (a disc, whose tracks are read all the same): the play
            // says why it cannot sound.
            const MciError why = output_->failure();
            haltLocked(from);
            return why;
        }
        return MciError::None;
    }
    MciError pause() override {
        std::lock_guard lock(m_);
        if (mode_ == Mode::Playing && output_) {
            output_->cork(true);
            mode_ = Mode::Paused;
        }
        return MciError::None;
    }
    MciError resume() override {
        std::lock_guard lock(m_);
        if (lost_ != MciError::None) return lost_;
        if (mode_ == Mode::Paused && output_) {
            output_->cork(false);
            mode_ = Mode::Playing;
            output_->wake();
            wake_.notify_all();
        } else if (mode_ == Mode::Paused) {
            startLocked(stoppedAt_); // paused as its speed changed
        }
        return MciError::None;
    }
    MciError stop() override {
        std::lock_guard lock(m_);
        takenOver_ = false;
        haltLocked(heardLocked());
        return MciError::None;
    }
    MciError seek(std::int64_t ms) override {
        std::lock_guard lock(m_);
        takenOver_ = false;
        haltLocked(framesOf(ms));
        atEnd_ = false;
        return MciError::None;
    }
    // The header's length until the data shows another: where it goes on past it, or where it ends.
    Answer<std::int64_t> lengthMs() override {
        std::lock_guard lock(m_);
        return lengthMsLocked();
    }
    Answer<std::vector<std::int64_t>> trackLengthsMs() override { return source_->trackLengthsMs(); }
    Answer<std::int64_t> positionMs() override {
        std::lock_guard lock(m_);
        noteFailureLocked();
        if (lost_ != MciError::None) return lost_;
        if (atEnd_) return lengthMsLocked();
        return msOf(heardLocked());
    }
    Mode mode() override {
        std::lock_guard lock(m_);
        noteFailureLocked();
        if (mode_ == Mode::Stopped) return Mode::Stopped;
        // A server that took the open's connection and has not answered yet: the song has not
        // begun. A later play's connection on its way is playing all the same.
        if (!everReady_ && output_ && output_->state() == SoundOutput::State::Connecting)
            return Mode::NotReady;
        return mode_;
    }
    MciError setVolume(int volume) override {
        volume_ = std::clamp(volume, 0, 1000);
        return MciError::None;
    }
    // The samples go to the server at a rate as much faster or slower, as a tape would play.
    MciError setSpeed(int speed) override {
        if (speed <= 0) return MciError::OutOfRange;
        std::lock_guard lock(m_);
        if (speed == speed_) return MciError::None;
        speed_ = speed;
        if (mode_ == Mode::Playing) {
            startLocked(heardLocked());
        } else if (mode_ == Mode::Paused) {
            haltLocked(heardLocked());
            mode_ = Mode::Paused;
        }
        return MciError::None;
    }
    int speed() override { return speed_; }
    void takeOver() override {
        std::lock_guard lock(m_);
        takenOver_ = true;
    }

    // The prestart's first play, before any command.
    void start(int volume) {
        (void)setVolume(volume);
        (void)play(std::nullopt, std::nullopt);
    }

private:
    std::int64_t framesOf(std::int64_t ms) const {
        return std::max<std::int64_t>(0, ms) * source_->rate() / 1000;
    }
    std::int64_t msOf(std::int64_t frames) const { return frames * 1000 / source_->rate(); }

    // The header's length in milliseconds as it gives it, until the data shows another.
    std::int64_t lengthMsLocked() const { return dataSaysLength_ ? msOf(length_) : source_->lengthMs(); }
    void noteDataLengthLocked(std::int64_t frames) {
        if (frames == length_) return;
        length_ = frames;
        dataSaysLength_ = true;
    }

    // The frame heard now.
    std::int64_t heardLocked() {
        if (mode_ == Mode::Stopped || !output_) return stoppedAt_;
        return base_ + output_->heardFrames();
    }
    // Starts the sound afresh at `from`, on an output that has had nothing yet (the open's own,
    // or a new connection: one that went away since comes back with the server).
    void startLocked(std::int64_t from) {
        const SoundFormat format{std::max(1, int(std::int64_t(source_->rate()) * speed_ / 1000)),
                                 source_->channels()};
        if (!output_ || output_->writtenFrames() > 0 || output_->state() == SoundOutput::State::Failed ||
            output_->format().rate != format.rate) {
            // The old stream falls silent at once: the feed may hold it a moment longer, and the
            // server would play what it holds beside the new one's first sound, up to twice as loud.
            if (output_) output_->cork(true);
            output_ = std::make_shared<SoundOutput>(format);
        }
        base_ = from;
        seekTo_ = from;
        stoppedAt_ = from;
        atEnd_ = false;
        drainAsked_ = false;
        mode_ = Mode::Playing;
        ++generation_;
        wake_.notify_all();
    }
    // Stops where `at` is: the output and what it holds go.
    void haltLocked(std::int64_t at) {
        stoppedAt_ = at;
        if (mode_ != Mode::Stopped) output_.reset();
        mode_ = Mode::Stopped;
        ++generation_;
        if (atEnd_ && at < length_) atEnd_ = false;
    }
    // An output that failed under the song ends it with its error.
    void noteFailureLocked() {
        if (lost_ != MciError::None || mode_ == Mode::Stopped || !output_) return;
        if (output_->state() != SoundOutput::State::Failed) return;
        endLocked(output_->failure(), base_ + output_->heardFrames());
    }
    void endLocked(MciError why, std::int64_t at) {
        lost_ = why;
        stoppedAt_ = at;
        mode_ = Mode::Stopped;
        output_.reset();
        ++generation_;
    }
    // A stream the server no longer plays on is made again where it was heard; one that sticks
    // at the same place again and again ends the song, as a server gone would.
    void remakeStuckLocked() {
        const std::int64_t at = heardLocked();
        const bool samePlace =
            remadeAt_ >= 0 && at - remadeAt_ < source_->rate() && remadeAt_ - at < source_->rate();
        remakes_ = samePlace ? remakes_ + 1 : 1;
        if (!samePlace) remadeAt_ = at;
        if (remakes_ > kMostRemakes) {
            endLocked(MciError::SoundLost, at);
            return;
        }
        startLocked(at);
    }

    void feed() {
        std::vector<float> samples;
        std::unique_lock lock(m_);
        while (!quit_) {
            noteFailureLocked();
            if (mode_ != Mode::Playing || !output_) {
                wake_.wait(lock);
                continue;
            }
            const std::shared_ptr<SoundOutput> output = output_;
            const std::uint64_t generation = generation_;
            if (output->state() == SoundOutput::State::Ready) everReady_ = true;
            if (output->state() != SoundOutput::State::Ready) {
                lock.unlock();
                output->waitForWork(50ms);
                lock.lock();
                continue;
            }
            if (seekTo_) {
                const std::int64_t at = *seekTo_;
                seekTo_.reset();
                lock.unlock();
                source_->seek(msOf(at));
                lock.lock();
                cursor_ = at;
                if (generation != generation_) continue;
            }
            if (cursor_ >= end_) {
                finishLocked(lock, *output);
                continue;
            }
            const std::int64_t frames = std::min({output->writableFrames(), end_ - cursor_, kChunkFrames});
            if (frames <= 0 && output->stuck()) {
                remakeStuckLocked();
                continue;
            }
            if (frames <= 0) {
                lock.unlock();
                // Asked now and then while waiting, so that the place heard moves on.
                (void)output->heardFrames();
                output->waitForWork(20ms);
                lock.lock();
                continue;
            }
            const int volume = volume_;
            lock.unlock();
            samples.resize(std::size_t(frames * source_->channels()));
            const std::int64_t got = source_->read(samples.data(), frames);
            if (volume < 1000)
                for (float& s : samples) s *= float(volume) / 1000.0f;
            const bool written = got > 0 && generation == generation_ && output->write(samples.data(), got);
            (void)output->heardFrames();
            lock.lock();
            if (generation != generation_) continue; // a command came meanwhile
            if (got <= 0) {
                // The data ends here, before or after where its header said: so does the song,
                // with why when the file was cut short under it.
                end_ = cursor_;
                noteDataLengthLocked(cursor_);
                dataEnded_ = true;
                cutShort_ = source_->cutShort();
                continue;
            }
            if (written) cursor_ += got;
            if (cursor_ > length_) noteDataLengthLocked(cursor_);
        }
    }
    // Everything up to the end is handed over: once the server has played it out, the song
    // stands at its end (or at the place it was played to).
    void finishLocked(std::unique_lock<std::mutex>& lock, SoundOutput& output) {
        if (!drainAsked_) {
            output.drain();
            drainAsked_ = true;
        }
        if (!output.drained() && output.stuck()) {
            remakeStuckLocked();
            return;
        }
        if (!output.drained()) {
            lock.unlock();
            (void)output.heardFrames();
            output.waitForWork(20ms);
            lock.lock();
            return;
        }
        if (std::exchange(cutShort_, false)) {
            endLocked(MciError::FileCut, cursor_);
            return;
        }
        const bool atEnd = cursor_ >= length_ || dataEnded_;
        dataEnded_ = false;
        haltLocked(cursor_);
        atEnd_ = atEnd;
    }

    std::unique_ptr<SampleSource> source_;
    std::mutex m_;
    std::condition_variable wake_;
    std::shared_ptr<SoundOutput> output_; // the sound under way; none while stopped
    std::thread feeder_;
    std::int64_t length_;         // the header's length, then the data's as it shows
    bool dataSaysLength_ = false; // length_ is where the data went on to or ended
    std::int64_t end_ = kNoEnd;   // handing over stops before this frame
    std::int64_t base_ = 0;       // the frame the output's sound began at
    std::int64_t cursor_ = 0;     // the next frame to hand over
    std::int64_t stoppedAt_ = 0;  // where a stopped song stands
    std::optional<std::int64_t> seekTo_;
    // Counts starts and stops, so that the feeder drops stale work; changed with m_ held, read
    // without it while the feeder hands samples over.
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<int> volume_{1000};
    std::atomic<int> speed_{1000}; // read by a film's clock without the lock
    Mode mode_ = Mode::Stopped;
    MciError lost_ = MciError::None; // why the sound ended under the song
    bool atEnd_ = false;
    bool dataEnded_ = false;
    bool cutShort_ = false; // the data ended as the file was cut short under the song
    bool drainAsked_ = false;
    bool everReady_ = false; // an output of the song's has been ready
    bool takenOver_ = false; // prestarted, taken over by its open, and not yet played since
    int remakes_ = 0;        // stuck streams made again in a row at remadeAt_
    std::int64_t remadeAt_ = -1;
    const bool connectOnPlay_; // opened without an output: each play connects and says how that went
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

Answer<std::shared_ptr<SoundOutput>> connectSoundOutput(int rate, int channels) {
    auto output = std::make_shared<SoundOutput>(SoundFormat{rate, channels});
    if (output->waitSettled(kConnectWait) == SoundOutput::State::Failed) return output->failure();
    return output;
}

Answer<std::unique_ptr<Device>> openSoundDevice(std::unique_ptr<SampleSource> source,
                                                std::shared_ptr<SoundOutput> output) {
    // Without an output, each play connects one.
    if (!source || source->rate() <= 0 || source->channels() <= 0) return MciError::CannotLoad;
    return std::unique_ptr<Device>(std::make_unique<SoundDevice>(std::move(source), std::move(output)));
}

Answer<std::unique_ptr<Device>> openSoundDevice(std::unique_ptr<SampleSource> source) {
    if (!source || source->rate() <= 0 || source->channels() <= 0) return MciError::CannotLoad;
    auto output = connectSoundOutput(source->rate(), source->channels());
    if (auto* e = std::get_if<MciError>(&output)) return *e;
    return openSoundDevice(std::move(source), std::get<std::shared_ptr<SoundOutput>>(std::move(output)));
}

PrestartedWave prestartWave(const std::string& element, int volume) {
    PrestartedWave early;
    early.hostPath = hostPathOf(element);
    if (early.hostPath.empty()) return early;
    std::unique_ptr<SampleSource> source = WaveSource::open(early.hostPath);
    if (!source && isMp3Name(early.hostPath)) source = Mp3Source::open(early.hostPath);
    if (!source) return early;
    auto opened = openSoundDevice(std::move(source));
    if (auto* device = std::get_if<std::unique_ptr<Device>>(&opened)) early.device = std::move(*device);
    if (early.device) static_cast<SoundDevice&>(*early.device).start(volume);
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
        if (waiting && slot.hostPath == hostPath) {
            waiting->takeOver();
            return waiting;
        }
    }
    return nullptr; // a device that waited for another file ends here, outside the lock
}

} // namespace media
