#pragma once
// Media files made at test time, and a look at what reaches the private sound server.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace media_test {

// Runs a host tool with arguments (no shell) and waits; true when it exited with 0.
bool runTool(const std::string& program, const std::vector<std::string>& arguments);

// General MIDI instruments for midiFile: a piano's note fades within seconds, an organ's sounds
// as long as it is held.
enum class MidiInstrument : unsigned char { Piano = 0, Organ = 16 };

// A type-0 MIDI file: one note held for `noteMs` at 120 beats a minute, then the tempo halves
// and the file ends `tailMs` later; its length is noteMs + tailMs.
std::string midiFile(int noteMs, int tailMs, MidiInstrument instrument = MidiInstrument::Piano);

// MIDI files that once never ended or lied about their length (an escape event, time-code
// timing, tempo swinging between extremes), each with its true length.
struct MidiSong {
    const char* name;
    std::string bytes;
    std::int64_t lengthMs;
};
std::vector<MidiSong> troublesomeMidiSongs();

// A four-second 64 x 48 MPEG-4 film at 25 frames a second whose frame n is one grey, lighter by
// about 2 each frame, with a tone or without; true when it was made.
inline constexpr int kGreyFilmWidth = 64, kGreyFilmHeight = 48;
bool makeGreyFilm(const std::string& path, bool sound);
// The grey in the middle of each frame of a grey film, as the ffmpeg tool decodes it.
std::vector<int> greyFilmFrames(const std::string& path);
// The frame of `frames` whose grey is nearest to `grey`.
int nearestFrame(const std::vector<int>& frames, int grey);

// Makes a variable bit rate MP3 of `seconds` of a quiet tone and as many of loud noise, without
// the header that counts its frames; true when it was made.
bool makeVbrMp3WithoutFrameCount(const std::string& path, int seconds);

// Whether the test's sound server answers. When it does not, a test that needs it skips, unless
// SUITE_REQUIRE_PULSE=1 asks for it to fail.
bool soundServerAnswers();
// What the sound server this process reaches (PULSE_SERVER, client.conf, ...) says to a client of
// the sound library within `limit`: "ready", the library's words for its refusal (as "Access
// denied"), or "no answer".
std::string soundServerReply(std::chrono::milliseconds limit);
// The loudest sample (0 to 1) heard at the sound server's output during the next `ms`.
double loudestSampleHeard(int ms);
// The first channel of what the sound server's output plays during the next `ms`, at
// kMonitorRate samples a second; empty when the server does not answer.
inline constexpr int kMonitorRate = 48000;
std::vector<std::int16_t> soundHeard(int ms);

// The frequency in hertz of the tone the samples hold, from how often the sound crosses zero
// (quiet stretches, below an eighth of the loudest sample, are left out); 0 for silence.
double toneFrequency(const std::vector<std::int16_t>& samples, int rate);

// Which server plays the part of the sound server: PulseAudio, or PipeWire's pulse server.
enum class SoundServerKind { PulseAudio, PipeWire };
// PipeWire's when SUITE_SOUND_SERVER=pipewire, PulseAudio otherwise.
SoundServerKind soundServerKindFromEnvironment();
const char* nameOf(SoundServerKind kind);

// How a client reaches it: PULSE_SERVER naming its unix socket, PULSE_SERVER naming a loopback TCP
// port, or PULSE_SERVER unset and the socket named as default-server in the client's client.conf.
enum class SoundServerAddress { UnixSocket, Tcp, ClientConf };

struct SoundServerOptions {
    SoundServerKind kind = soundServerKindFromEnvironment();
    SoundServerAddress address = SoundServerAddress::UnixSocket;
    // The server asks for a cookie the client does not have: connecting fails with "Access
    // denied". PulseAudio lets its own user in on a unix socket without one, so such a server is
    // reached by TCP whatever the address says; PipeWire's pulse server checks no cookie at all.
    bool refusesCookie = false;
};

// A sound server of the test's own in `dir`, so that it can be stopped, killed and brought back at
// the same address without touching the suite's shared one. Its output is a null sink and its
// default input that sink's monitor, named as the shared server's are ("suite_out", "suite_in").
class OwnSoundServer {
public:
    explicit OwnSoundServer(std::string dir, SoundServerOptions options = {});
    // A test that failed prints the ends of the server's logs (its folder goes with the test's).
    ~OwnSoundServer();
    OwnSoundServer(const OwnSoundServer&) = delete;
    OwnSoundServer& operator=(const OwnSoundServer&) = delete;

    // Whether this kind of server can refuse a client's cookie at all.
    static bool canRefuseCookie(SoundServerKind kind) { return kind == SoundServerKind::PulseAudio; }
    const SoundServerOptions& options() const { return options_; }
    // What names it to a client: "unix:<dir>/native" or "tcp:127.0.0.1:<port>", the same after a restart.
    std::string address() const;
    // Makes this process, and the children it starts after, reach the server the way the options
    // say: PULSE_SERVER set, or unset with client.conf written into the config folder the sound
    // library reads ($XDG_CONFIG_HOME/pulse, else $HOME/.config/pulse).
    void reachFromThisProcess() const;

    // Starts it and waits until it plays and records; false when it does not within 30 s (60 s
    // for PipeWire's, saying why on the standard error).
    bool start();
    void kill();
    bool restart() {
        kill();
        return start();
    }
    void pause() const;  // stopped: it takes connections and answers none
    void resume() const; // and goes on again
    // The server's process of that name (PipeWire's are "pipewire", "wireplumber",
    // "pipewire-pulse"); -1 when none runs.
    pid_t processNamed(const std::string& name) const;
    // The server's processes that still run, by name and id, for a test that finds it silent.
    std::string whatRuns() const;
    // The last `bytes` of each log the server wrote (its own, and PipeWire's parts' and set-up's).
    std::string logs(std::size_t bytes = 8000) const { return logsSince({}, bytes); }
    // How long each log is now, by its name: a test of many stretches prints what one added.
    using LogMarks = std::map<std::string, std::size_t>;
    LogMarks logMarks() const;
    // What each log gained since `marks`, at most its last `bytes`.
    std::string logsSince(const LogMarks& marks, std::size_t bytes = 8000) const;

private:
    bool answers() const;
    bool keepInputRunning() const;
    bool usesTcp() const { return options_.address == SoundServerAddress::Tcp || options_.refusesCookie; }
    std::string dir_;
    SoundServerOptions options_;
    int port_ = 0;
    pid_t pid_ = -1; // also its process group's id
};

// Whether `done` holds within `limit`, asked every 20 ms: a loaded machine may be slow to start or
// move a song, never wrong.
template <typename Done>
bool within(std::chrono::milliseconds limit, Done done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace media_test

#define REQUIRE_SOUND_SERVER()                                                                               \
    do {                                                                                                     \
        if (!media_test::soundServerAnswers()) {                                                             \
            const char* required = std::getenv("SUITE_REQUIRE_PULSE");                                       \
            if (required && std::string(required) == "1") FAIL() << "the sound server does not answer";      \
            GTEST_SKIP() << "no sound server";                                                               \
        }                                                                                                    \
    } while (0)
