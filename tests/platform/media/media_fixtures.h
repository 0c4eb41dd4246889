#pragma once
// Media files made at test time, and a look at what reaches the private sound server.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace media_test {

// Runs a host tool with arguments (no shell) and waits; true when it exited with 0.
bool runTool(const std::string& program, const std::vector<std::string>& arguments);

// A type-0 MIDI file: one note held for `noteMs` at 120 beats a minute, then the tempo halves
// and the file ends `tailMs` later; its length is noteMs + tailMs.
std::string midiFile(int noteMs, int tailMs);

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
// The loudest sample (0 to 1) heard at the sound server's output during the next `ms`.
double loudestSampleHeard(int ms);
// The first channel of what the sound server's output plays during the next `ms`, at
// kMonitorRate samples a second; empty when the server does not answer.
inline constexpr int kMonitorRate = 48000;
std::vector<std::int16_t> soundHeard(int ms);

// The frequency in hertz of the tone the samples hold, from how often the sound crosses zero
// (quiet stretches, below an eighth of the loudest sample, are left out); 0 for silence.
double toneFrequency(const std::vector<std::int16_t>& samples, int rate);

// A sound server of the test's own at a socket in `dir`, so that it can be stopped, killed and
// brought back at the same place without touching the suite's shared one. Its output is a null
// sink named as the shared server's is.
class OwnSoundServer {
public:
    explicit OwnSoundServer(std::string dir);
    ~OwnSoundServer() { kill(); }
    OwnSoundServer(const OwnSoundServer&) = delete;
    OwnSoundServer& operator=(const OwnSoundServer&) = delete;
    // For PULSE_SERVER.
    std::string address() const { return "unix:" + dir_ + "/native"; }
    // Starts it and waits until it takes connections; false when it does not within 10 s.
    bool start();
    void kill();
    void pause() const;  // stopped: it takes connections and answers none
    void resume() const; // and goes on again

private:
    bool answers() const;
    std::string dir_;
    pid_t pid_ = -1;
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
