#include "platform/media/sequencer_device.h"

#include "platform/media/host_path.h"
#include "platform/media/midi_file.h"
#include "platform/media/sound_device.h"
#include "platform/media/sound_output.h"

#include <fluidsynth.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace media {
namespace {

constexpr std::uintmax_t kLargestMidiFile = 16 * 1024 * 1024;
constexpr int kSynthRate = 44100;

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
// time a song took to start. It makes no sound of its own: a song's source renders its samples.
struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Synth() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

std::variant<std::shared_ptr<Synth>, MciError> sharedSynth() {
    // Never taken down: a program may end while the opener's thread still loads the font here.
    static auto* mutex = new std::mutex;
    static auto* kept = new std::shared_ptr<Synth>;
    std::lock_guard lock(*mutex);
    if (*kept) return *kept;
    quietLogs();
    const std::string font = soundFont();
    if (font.empty()) return MciError::UnknownType;
    auto s = std::make_shared<Synth>();
    s->settings = new_fluid_settings();
    fluid_settings_setint(s->settings, "synth.cpu-cores", 1);
    fluid_settings_setnum(s->settings, "synth.sample-rate", kSynthRate);
    // The player keeps time by the samples rendered, so the song moves only as it is heard.
    fluid_settings_setstr(s->settings, "player.timing-source", "sample");
    s->synth = new_fluid_synth(s->settings);
    if (!s->synth || fluid_synth_sfload(s->synth, font.c_str(), 1) == FLUID_FAILED)
        return MciError::DeviceFailed;
    fluid_synth_set_gain(s->synth, 0.6f);
    *kept = s;
    return *kept;
}

// A MIDI song rendered by the synthesizer, sample by sample, as the output takes it.
class MidiSource : public SampleSource {
public:
    MidiSource(MidiTiming timing, std::shared_ptr<Synth> synth)
        : timing_(std::move(timing)), shared_(std::move(synth)) {}
    ~MidiSource() override {
        if (player_) {
            fluid_player_stop(player_);
            delete_fluid_player(player_);
        }
        fluid_synth_system_reset(shared_->synth); // the next song starts from the synthesizer's defaults
    }
    bool load() {
        player_ = new_fluid_player(shared_->synth);
        return player_ && fluid_player_add_mem(player_, timing_.playable().data(),
                                               timing_.playable().size()) == FLUID_OK;
    }

    int rate() const override { return kSynthRate; }
    int channels() const override { return 2; }
    std::int64_t lengthMs() const override { return timing_.lengthMs(); }
    bool seek(std::int64_t ms) override {
        // The laid-out song's tick is a millisecond.
        fluid_synth_all_sounds_off(shared_->synth, -1);
        if (fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING) fluid_player_stop(player_);
        fluid_player_seek(player_, int(ms));
        fluid_player_play(player_);
        rendered_ = ms * kSynthRate / 1000;
        return true;
    }
    std::int64_t read(float* into, std::int64_t frames) override {
        frames = std::min(frames, timing_.lengthMs() * kSynthRate / 1000 - rendered_);
        if (frames <= 0) return 0;
        if (fluid_synth_write_float(shared_->synth, int(frames), into, 0, 2, into, 1, 2) != FLUID_OK)
            return 0;
        rendered_ += frames;
        return frames;
    }

private:
    MidiTiming timing_;
    std::shared_ptr<Synth> shared_;
    fluid_player_t* player_ = nullptr;
    std::int64_t rendered_ = 0;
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
    // The server first: without one, the sound font is not loaded for nothing.
    auto output = connectSoundOutput(kSynthRate, 2);
    if (auto* e = std::get_if<MciError>(&output)) return *e;
    auto shared = sharedSynth();
    if (auto* e = std::get_if<MciError>(&shared)) return *e;
    auto source = std::make_unique<MidiSource>(std::move(*timing), std::get<std::shared_ptr<Synth>>(shared));
    if (!source->load()) return MciError::CannotLoad;
    return openSoundDevice(std::move(source), std::get<std::shared_ptr<SoundOutput>>(std::move(output)));
}

} // namespace media
