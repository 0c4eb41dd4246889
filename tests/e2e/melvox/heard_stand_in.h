/*
 * Holds mono sound with its rate, whether decoded or recorded, and the limits and result of
 * comparing two such sounds. A recording starts on construction and ends with stop() or
 * destruction; the samples can be copied out meanwhile.
 */
#pragma once
// A small stand-in for the judge of what is heard (what the monitor holds against the ffmpeg
// command's decode): pitch, level and length, without the stretch-by-stretch correlation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sound_judge {

struct Sound {
    int rate = 48000;
    std::vector<float> samples;
    // Counts silence too, unlike the sounding lengths in Verdict.
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

std::optional<Sound> decodeWithFfmpeg(const std::string& hostPath, int rate);

inline constexpr int kMonitorRate = 48000;

class MonitorRecording {
public:
    explicit MonitorRecording(const std::string& source = "suite_out.monitor");
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;
    // False if the source could not be opened, and again after stop().
    bool recording() const;
    Sound heardSoFar() const;
    Sound stop();

private:
    struct Core;
    std::unique_ptr<Core> core_;
};

struct Expectation {
    // Set to false when only a stretch was recorded, which skips the length check.
    bool whole = true;
    double gain = 1.0;
    double loudestRatio = 1.12;
    double quietestRatio = 0.5;
    double lengthSlackSeconds = 0.2;
    double leastCorrelation = 0.85;
    // A share of the file's pitch: 0.03 allows 13.2 Hz either way at 440 Hz.
    double pitchSlack = 0.03;
};

struct Verdict {
    bool good = false;
    // Collects every failed check, and is empty exactly when judge() sets good.
    std::string why;
    double heardPitch = 0, filePitch = 0;
    double heardLevel = 0, fileLevel = 0;
    double heardPeak = 0, filePeak = 0;
    double heardSeconds = 0, fileSeconds = 0;
    std::string describe() const;
};

Verdict judge(const Sound& heard, const Sound& file, const Expectation& expectation = {});
double dominantPitch(const Sound& sound);

} // namespace sound_judge
