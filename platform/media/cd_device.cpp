#include "platform/media/cd_device.h"
#include "platform/media/sound_server_socket.h"
#include "platform/media/toolkit_sound.h"

#include "platform/media/media_thread.h"
#include "platform/system/drives.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <fstream>
#include <mutex>
#include <numeric>
#include <sstream>

namespace media {
namespace {

constexpr int kSectorsPerSecond = 75;
constexpr int kSectorBytes = 2352; // 588 stereo 16-bit samples at 44.1 kHz

std::int64_t sectorsToMs(std::int64_t sectors) { return sectors * 1000 / kSectorsPerSecond; }
std::int64_t msToSectors(std::int64_t ms) { return ms * kSectorsPerSecond / 1000; }

// The device mounted at a folder, from the mounts table.
std::string deviceMountedAt(const std::string& folder) {
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device, at;
        if (fields >> device >> at && at == folder) return device;
    }
    return {};
}

// Where the disc is read from: the setting, the first optical drive, or the system's default.
std::string discSource() {
    if (const char* named = std::getenv("TORVANE_CDAUDIO"); named && *named) return named;
    for (const sys::Drive& d : sys::drives()) {
        if (d.type != sys::DriveType::CdRom) continue;
        if (d.hostRoot.rfind("/dev/", 0) == 0) return d.hostRoot;
        if (std::string device = deviceMountedAt(d.hostRoot); !device.empty()) return device;
    }
    char* fallback = cdio_get_default_device(nullptr);
    std::string device = fallback ? fallback : "";
    cdio_free(fallback);
    return device;
}

bool endsWithCue(const std::string& s) {
    return s.size() > 4 &&
           (s.compare(s.size() - 4, 4, ".cue") == 0 || s.compare(s.size() - 4, 4, ".CUE") == 0);
}

// The disc as 44.1 kHz stereo bytes, read sector by sector from a start to an end.
class DiscReader : public QIODevice {
public:
    DiscReader(CdIo_t* cdio, std::mutex& lock, lsn_t from, lsn_t to)
        : cdio_(cdio), lock_(lock), at_(from), end_(to) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return buffered_.size() - taken_ + (end_ - at_) * kSectorBytes; }

protected:
    qint64 readData(char* data, qint64 max) override {
        qint64 done = 0;
        while (done < max) {
            if (taken_ == buffered_.size()) {
                if (at_ >= end_) break;
                const int count = static_cast<int>(std::min<lsn_t>(end_ - at_, 16));
                buffered_.resize(static_cast<size_t>(count) * kSectorBytes);
                std::lock_guard guard(lock_);
                if (cdio_read_audio_sectors(cdio_, buffered_.data(), at_, count) != DRIVER_OP_SUCCESS)
                    std::fill(buffered_.begin(), buffered_.end(),
                              '\0'); // an unreadable stretch plays as silence
                at_ += count;
                taken_ = 0;
            }
            const qint64 n = std::min<qint64>(max - done, buffered_.size() - taken_);
            std::memcpy(data + done, buffered_.data() + taken_, static_cast<size_t>(n));
            done += n;
            taken_ += static_cast<size_t>(n);
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    CdIo_t* cdio_;
    std::mutex& lock_;
    lsn_t at_, end_;
    std::vector<char> buffered_;
    size_t taken_ = 0;
};

// The disc and its output, used on the media thread.
struct DiscCore {
    CdIo_t* cdio = nullptr;
    std::mutex lock;
    lsn_t firstLsn = 0;
    std::vector<std::int64_t> trackSectors;
    QAudioSink* sink = nullptr;
    DiscReader* reader = nullptr;
    std::int64_t startMs = 0, untilMs = 0, stoppedAtMs = 0;
    bool paused = false;
    float volume = 1.0f;

    ~DiscCore() {
        closeOutput();
        if (cdio) cdio_destroy(cdio);
    }
    std::int64_t lengthMs() const {
        return sectorsToMs(std::accumulate(trackSectors.begin(), trackSectors.end(), std::int64_t{0}));
    }
    bool playing() const {
        return sink && sink->state() != QAudio::StoppedState && sink->state() != QAudio::IdleState;
    }
    std::int64_t positionMs() const {
        if (!sink) return stoppedAtMs;
        if (sink->state() == QAudio::IdleState && reader && reader->bytesAvailable() == 0)
            return untilMs; // every sector up to the end was handed to the output
        return std::min(untilMs, startMs + static_cast<std::int64_t>(sink->processedUSecs() / 1000));
    }
    void closeOutput() {
        if (sink) {
            stoppedAtMs = positionMs();
            sink->stop();
            delete sink;
            sink = nullptr;
        }
        delete reader;
        reader = nullptr;
        paused = false;
    }
    MciError play(std::int64_t from, std::int64_t until) {
        closeOutput();
        // As for a song on the toolkit's path: no output is made without a server and the
        // toolkit's connection to it, and the play says why.
        if (!soundServerReachable() || !toolkitSoundReady() || QMediaDevices::defaultAudioOutput().isNull())
            return MciError::NoSoundOutput;
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), format);
        sink->setVolume(volume);
        reader = new DiscReader(cdio, lock, firstLsn + static_cast<lsn_t>(msToSectors(from)),
                                firstLsn + static_cast<lsn_t>(msToSectors(until)));
        reader->open(QIODevice::ReadOnly);
        startMs = from;
        untilMs = until;
        stoppedAtMs = from;
        sink->start(reader);
        return sink->error() == QAudio::NoError ? MciError::None : MciError::DeviceFailed;
    }
};

class CdDevice : public Device {
public:
    CdDevice(MediaThread& thread, std::shared_ptr<DiscCore> core) : thread_(thread), core_(std::move(core)) {
        tracks_.reserve(core_->trackSectors.size());
        for (std::int64_t sectors : core_->trackSectors) tracks_.push_back(sectorsToMs(sectors));
    }
    ~CdDevice() override {
        thread_.post([core = std::move(core_)]() mutable { core.reset(); });
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        return run([fromMs, toMs](DiscCore& c) {
            std::int64_t from = fromMs.value_or(c.positionMs());
            if (!fromMs && c.paused) {
                c.sink->resume();
                c.paused = false;
                return MciError::None;
            }
            if (!fromMs && from >= c.lengthMs()) from = 0;
            return c.play(from, toMs.value_or(c.lengthMs()));
        });
    }
    MciError pause() override {
        return run([](DiscCore& c) {
            if (c.playing()) {
                c.sink->suspend();
                c.paused = true;
            }
            return MciError::None;
        });
    }
    MciError resume() override {
        return run([](DiscCore& c) {
            if (c.paused && c.sink) {
                c.sink->resume();
                c.paused = false;
            }
            return MciError::None;
        });
    }
    MciError stop() override {
        return run([](DiscCore& c) {
            c.closeOutput();
            return MciError::None;
        });
    }
    MciError seek(std::int64_t ms) override {
        return run([ms](DiscCore& c) {
            c.closeOutput();
            c.stoppedAtMs = ms;
            return MciError::None;
        });
    }
    Answer<std::int64_t> lengthMs() override {
        return std::accumulate(tracks_.begin(), tracks_.end(), std::int64_t{0});
    }
    Answer<std::int64_t> positionMs() override {
        auto at = thread_.call<std::int64_t>([core = core_] { return core->positionMs(); });
        if (!at) return MciError::Timeout;
        return *at;
    }
    Mode mode() override {
        auto m = thread_.call<Mode>([core = core_] {
            if (core->paused) return Mode::Paused;
            return core->playing() ? Mode::Playing : Mode::Stopped;
        });
        return m.value_or(Mode::NotReady);
    }
    MciError setVolume(int volume) override {
        return run([volume](DiscCore& c) {
            c.volume = static_cast<float>(volume) / 1000.0f;
            if (c.sink) c.sink->setVolume(c.volume);
            return MciError::None;
        });
    }
    Answer<std::vector<std::int64_t>> trackLengthsMs() override { return tracks_; }

private:
    MciError run(std::function<MciError(DiscCore&)> work) {
        auto answer = thread_.call<MciError>([core = core_, work = std::move(work)] { return work(*core); });
        return answer.value_or(MciError::Timeout);
    }

    MediaThread& thread_;
    std::shared_ptr<DiscCore> core_;
    std::vector<std::int64_t> tracks_;
};

} // namespace

Answer<std::unique_ptr<Device>> openCdDevice() {
    MediaThread* thread = MediaThread::get();
    if (!thread) return MciError::DeviceFailed;
    const std::string source = discSource();
    if (source.empty()) return MciError::NoMedia;
    // The library's own handler ends the process on an error message; ours keeps quiet, and a
    // failure shows as a failed open.
    cdio_log_set_handler([](cdio_log_level_t, const char*) {});
    auto core = std::make_shared<DiscCore>();
    core->cdio =
        endsWithCue(source) ? cdio_open_cue(source.c_str()) : cdio_open(source.c_str(), DRIVER_DEVICE);
    if (!core->cdio) return MciError::NoMedia;
    const track_t first = cdio_get_first_track_num(core->cdio);
    const track_t count = cdio_get_num_tracks(core->cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) return MciError::NoMedia;
    core->firstLsn = cdio_get_track_lsn(core->cdio, first);
    for (track_t t = first; t < first + count; ++t)
        core->trackSectors.push_back(cdio_get_track_sec_count(core->cdio, t));
    return std::unique_ptr<Device>(std::make_unique<CdDevice>(*thread, std::move(core)));
}

} // namespace media
