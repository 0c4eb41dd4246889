#pragma once
// What the test's sound server plays, recorded from its output's monitor for as long as the
// test lets it run, and judged against an independent decode of the file (the ffmpeg tool): how
// long the sound was heard, whether it went on from where it was held (no piece heard twice,
// none left out), and how loud it was.
#include "tests/support/sound_judge.h"

#include <cstdint>
#include <string>
#include <vector>

namespace media_test {

// Records the first channel of the server's output at kHeardRate from construction until stop()
// (the sound judge's recording of its monitor), as the monitor's 16-bit samples; a held output
// delivers nothing meanwhile, so only what was played is kept.
class HeardSound {
public:
    static constexpr int kHeardRate = sound_judge::kMonitorRate;
    HeardSound() = default;
    // Ends the recording; what was heard.
    const std::vector<std::int16_t>& stop();
    // Whether the server took the recording and its first samples came: made while the output
    // is held, it has not started.
    bool started() const { return started_; }

private:
    sound_judge::MonitorRecording recording_;
    bool started_ = recording_.recording();
    bool stopped_ = false;
    std::vector<std::int16_t> heard_;
};

// The samples that sound (their stretch of 10 ms reaches an eighth of the loudest), the silent
// stretches left out: what a listener heard, joined up.
std::vector<std::int16_t> soundingPart(const std::vector<std::int16_t>& samples, int rate);

// A file whose tone rises steadily (a sweep), so that the pitch heard tells the place in the
// file: `seconds` long, rising from 300 Hz by 270 Hz a second, at half the full level. `codec`
// is ffmpeg's encoder ("pcm_s16le" for a WAV, "libmp3lame" for an MP3).
bool makeSweep(const std::string& path, const std::string& codec, int rate, int seconds);

// The file decoded by the ffmpeg tool, first channel at kHeardRate; empty when it cannot.
std::vector<std::int16_t> decodedByFfmpeg(const std::string& path);

// How what was heard compares with the file's own decode, both a sweep: the heard sound's
// length (its sounding part), where in the file it began, how much of it was out of place (each
// twentieth of a second heard is placed in the file by its pitch, and is out of place when that
// is more than 0.2 s from where it should be had the sound gone on without a piece left out or
// heard twice), and the loudest sample of each.
struct SweepHeard {
    double heardSeconds = 0;
    double fileSecondsFrom = 0;
    double misplacedSeconds = 0;
    int loudestHeard = 0;
    int loudestInFile = 0;
};
SweepHeard compareSweep(const std::vector<std::int16_t>& heard, const std::vector<std::int16_t>& file);

} // namespace media_test
