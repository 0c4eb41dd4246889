#include "platform/media/sequencer_device.h"

#include "platform/media/host_path.h"
#include "platform/media/midi_file.h"
#include "platform/media/sound_server_stream.h"

#include <fluidsynth.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace media {
namespace {

constexpr std::uintmax_t kLargestMidiFile = 16 * 1024 * 1024;

// The General MIDI sound font Debian installs with the synthesizer.
std::string soundFont() {
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"})
        if (std::filesystem::exists(path)) return path;
    return {};
}

void quietLogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG, FLUID_ERR})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

// The synthesizer with its sound font, loaded once and kept: loading the font is most of the
// time a song took to start. Each open device plays through it with a player and an output of
// its own.
struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Synth() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

std::variant<std::shared_ptr<Synth>, MciError> sharedSynth() {
    static std::mutex mutex;
    static std::shared_ptr<Synth> kept;
    std::lock_guard lock(mutex);
    if (kept) return kept;
    quietLogs();
    const std::string font = soundFont();
    if (font.empty()) return MciError::UnknownType;
    auto s = std::make_shared<Synth>();
    s->settings = new_fluid_settings();
    fluid_settings_setstr(s->settings, "audio.driver", "pulseaudio");
    fluid_settings_setint(s->settings, "synth.cpu-cores", 1);
    // The player keeps time by the clock, not by the samples the output has taken so far,
    // which a busy output would slow.
    fluid_settings_setstr(s->settings, "player.timing-source", "system");
    s->synth = new_fluid_synth(s->settings);
    if (!s->synth || fluid_synth_sfload(s->synth, font.c_str(), 1) == FLUID_FAILED)
        return MciError::DeviceFailed;
    kept = s;
    return kept;
}

class SequencerDevice : public Device {
public:
    explicit SequencerDevice(MidiTiming timing) : timing_(std::move(timing)) {}
    ~SequencerDevice() override {
        if (player_) delete_fluid_player(player_);
        // The output ends on a thread of its own: one writing to a server that stopped answering
        // waits for it, and the program does not. The synthesizer stays while it renders.
        if (driver_)
            std::thread([driver = driver_, shared = shared_] { delete_fluid_audio_driver(driver); }).detach();
        if (synth_) fluid_synth_system_reset(synth_); // the next song starts from the synthesizer's defaults
    }

    MciError start() {
        auto shared = sharedSynth();
        if (auto* e = std::get_if<MciError>(&shared)) return *e;
        shared_ = std::get<std::shared_ptr<Synth>>(shared);
        synth_ = shared_->synth;
        player_ = new_fluid_player(synth_);
        if (!player_ ||
            fluid_player_add_mem(player_, timing_.playable().data(), timing_.playable().size()) != FLUID_OK)
            return MciError::CannotLoad;
        fluid_player_set_tick_callback(player_, &SequencerDevice::onTick, this);
        server_ = soundServerInstance();
        driver_ = new_fluid_audio_driver(shared_->settings, synth_);
        if (!driver_) return MciError::DeviceFailed;
        setGain(1000);
        return MciError::None;
    }

    MciError play(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs) override {
        std::lock_guard lock(mutex_);
        if (lost_) return MciError::SoundLost;
        std::int64_t from = fromMs ? *fromMs : currentMs();
        if (from >= timing_.lengthMs() && !fromMs) from = 0; // playing again at the end starts over
        untilTick_ = toMs ? *toMs : -1;
        reachedUntil_ = false;
        seekTaken_ = false;
        fluid_player_seek(player_, static_cast<int>(from));
        pendingMs_ = from;
        mode_ = Mode::Playing;
        startedAt_ = Clock::now();
        startedFromMs_ = from;
        fluid_player_play(player_);
        return MciError::None;
    }
    MciError pause() override { return halt(Mode::Paused); }
    MciError stop() override { return halt(Mode::Stopped); }
    MciError resume() override {
        std::lock_guard lock(mutex_);
        if (lost_) return MciError::SoundLost;
        if (mode_ == Mode::Paused) {
            mode_ = Mode::Playing;
            seekTaken_ = false;
            const std::int64_t at = currentMs();
            fluid_player_seek(player_, static_cast<int>(at));
            startedAt_ = Clock::now();
            startedFromMs_ = at;
            fluid_player_play(player_);
        }
        return MciError::None;
    }
    MciError seek(std::int64_t ms) override {
        std::lock_guard lock(mutex_);
        halt(Mode::Stopped, false);
        pendingMs_ = ms;
        return MciError::None;
    }
    Answer<std::int64_t> lengthMs() override { return timing_.lengthMs(); }
    Answer<std::int64_t> positionMs() override {
        std::lock_guard lock(mutex_);
        // The synthesizer's output gives up quietly when the server goes, and does not come
        // back with a server started anew, however soon: the song ends as lost.
        if (!lost_ && (mode_ == Mode::Playing || mode_ == Mode::Paused) && outputGone()) {
            (void)halt(Mode::Stopped, false);
            lost_ = true;
        }
        if (lost_) return MciError::SoundLost;
        settle();
        return currentMs();
    }
    Mode mode() override {
        std::lock_guard lock(mutex_);
        settle();
        return mode_;
    }
    MciError setVolume(int volume) override {
        setGain(volume);
        return MciError::None;
    }

private:
    static int onTick(void* data, int tick) {
        auto* self = static_cast<SequencerDevice*>(data);
        self->seekTaken_ = true; // the player has taken up the place it was sent to
        const std::int64_t until = self->untilTick_;
        if (until >= 0 && tick >= until) self->reachedUntil_ = true, fluid_player_stop(self->player_);
        return FLUID_OK;
    }
    // No server, or another than the output was made on.
    bool outputGone() const {
        const auto now = soundServerInstance();
        return !now || (server_ && *server_ != 0 && *now != *server_);
    }
    // Notes the end of the song once the player is done.
    void settle() {
        currentMs();
        if (mode_ != Mode::Playing) return;
        if (!pendingMs_ && (reachedUntil_ || fluid_player_get_status(player_) == FLUID_PLAYER_DONE)) {
            mode_ = Mode::Stopped;
        } else if (overdue()) {
            fluid_player_stop(player_);
            fluid_synth_all_notes_off(synth_, -1);
            pendingMs_ = untilTick_ >= 0 ? std::int64_t(untilTick_) : timing_.lengthMs();
            mode_ = Mode::Stopped;
        }
    }
    // A song whose player has gone silent past its end, however the synthesizer's player took
    // it, ends all the same: by the clock, a second after it should have.
    bool overdue() const {
        const std::int64_t end = untilTick_ >= 0 ? std::int64_t(untilTick_) : timing_.lengthMs();
        const auto due =
            startedAt_ + std::chrono::milliseconds(std::max<std::int64_t>(0, end - startedFromMs_) + 1000);
        return Clock::now() > due;
    }
    void setGain(int volume) { fluid_synth_set_gain(synth_, 0.6f * static_cast<float>(volume) / 1000.0f); }
    // The place in milliseconds: where the player is, or where it was last sent.
    std::int64_t currentMs() {
        if (pendingMs_ && mode_ == Mode::Playing && seekTaken_) pendingMs_.reset();
        if (pendingMs_) return *pendingMs_;
        if (reachedUntil_) return untilTick_;
        if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE && mode_ != Mode::Paused &&
            mode_ != Mode::Stopped)
            return timing_.lengthMs();
        return std::min<std::int64_t>(fluid_player_get_current_tick(player_), timing_.lengthMs());
    }
    MciError halt(Mode to, bool lock = true) {
        std::unique_lock guard(mutex_, std::defer_lock);
        if (lock) guard.lock();
        if (!pendingMs_) pendingMs_ = currentMs();
        fluid_player_stop(player_);
        fluid_synth_all_notes_off(synth_, -1);
        if (mode_ != Mode::Stopped) mode_ = to;
        if (to == Mode::Stopped) mode_ = Mode::Stopped;
        return MciError::None;
    }

    using Clock = std::chrono::steady_clock;
    MidiTiming timing_;
    Clock::time_point startedAt_;
    std::int64_t startedFromMs_ = 0;
    std::recursive_mutex mutex_;
    std::shared_ptr<Synth> shared_;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    Mode mode_ = Mode::Stopped;
    std::optional<std::int64_t> pendingMs_ = 0;
    std::atomic<std::int64_t> untilTick_{-1};
    std::atomic<bool> reachedUntil_{false};
    std::atomic<bool> seekTaken_{false};
    bool lost_ = false;          // the server went away: its output is gone for good
    std::optional<long> server_; // the server the output was made on
};

} // namespace

Answer<std::unique_ptr<Device>> openSequencerDevice(const OpenRequest& request) {
    const int fd = openSongFile(request.hostPath);
    if (fd < 0) return MciError::CannotLoad;
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || bytes.size() + std::size_t(got) > kLargestMidiFile) {
            if (got != 0) bytes.clear();
            break;
        }
        bytes.append(block, std::size_t(got));
    }
    ::close(fd);
    auto timing = MidiTiming::read(bytes);
    if (!timing || timing->lengthMs() <= 0) return MciError::CannotLoad;
    if (!soundServerReachable()) return MciError::NoSoundOutput;
    auto device = std::make_unique<SequencerDevice>(std::move(*timing));
    if (const MciError e = device->start(); e != MciError::None) return e;
    return std::unique_ptr<Device>(std::move(device));
}

} // namespace media
