#pragma once
// Judges what was heard by its content: what a player gave the sound server (its monitor) or its
// output, against the same file decoded by the ffmpeg command, an independent decoder. A song is
// heard right when it holds the file's sound (its waveform lines up with the file's, stretch by
// stretch), at the file's pitch, never louder than the file, and for the file's whole length.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sound_judge {

// One channel of sound, samples from -1 to 1.
struct Sound {
    int rate = 48000;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// The first channel of interleaved samples (a mono file's one channel, a stereo file's left), or
// the one numbered `channel` from 0 (its last for a sound of fewer).
Sound firstChannel(const float* interleaved, std::size_t frames, int channels, int rate);
Sound firstChannel(const std::int16_t* interleaved, std::size_t frames, int channels, int rate);
Sound channelOf(const float* interleaved, std::size_t frames, int channels, int rate, int channel);
Sound channelOf(const std::int16_t* interleaved, std::size_t frames, int channels, int rate, int channel);

// The first channel of the file's first sound stream as the ffmpeg command decodes it, at `rate`;
// nullopt when it decodes nothing. With `channel`, that one (a mono file's one channel for any).
std::optional<Sound> decodeWithFfmpeg(const std::string& hostPath, int rate, int channel = 0);

// A file joined from parts of different kinds (stereo then mono, one rate then another), as the
// parts hold it: each part's first channel decoded by the ffmpeg command at its own rate, brought
// to `rate` by sox's resampler, one after another; nullopt when a part decodes to nothing. The
// ffmpeg command's decode of the joined file is no reference where the kind changes: it takes the
// MPEG audio decoder's first frame of the new kind at the old rate and starts its resampler again
// without what the old one held, losing some 27 ms there.
// With `channel`, that channel of each part (a mono part's one channel for any): a stereo part
// after a mono one is judged in each of its channels.
std::optional<Sound> decodePartsJoined(const std::vector<std::string>& partPaths, int rate, int channel = 0);

// How alike two stretches of `n` samples are sample for sample, without lining them up: 1 for one
// waveform, about 0 for sounds out of step.
double correlationInStep(const float* a, const float* b, std::size_t n);

// The rate the monitor is recorded at.
inline constexpr int kMonitorRate = 48000;

// Records what the sound server this process reaches plays on its output "suite_out", from its
// construction on, in the background, so that a whole song can be heard.
//
// On PulseAudio the output's monitor itself is no true ear: the server mixes ahead of what the
// output plays, hands that to the monitor's listeners at once, and a stream that starts (or
// stops) mixes the part ahead again; the monitor drops the new mix of what its listeners already
// have, so the first 0-50 ms of every stream, a player's or paplay's, are missing from it though
// the output plays them. "suite_in", the servers' input that remaps the monitor, takes those
// mixes anew and is heard there. PipeWire mixes nothing ahead: its monitor is heard as it is.
class MonitorRecording {
public:
    MonitorRecording();
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    // False when the server did not take the recording; why() then says why.
    bool recording() const;
    std::string why() const;
    // The first channel of what was heard so far.
    Sound heardSoFar() const;
    // Ends the recording: the first channel of all that was heard.
    Sound stop();
    // After stop(): the second channel (the right) of all that was heard.
    Sound heardRight() const;
    // Where the server said samples of the recording were lost (stored as quiet), "" if nowhere.
    std::string lost() const;

private:
    struct Core;
    std::unique_ptr<Core> core_;
};

// The sound with its silent stretches left out (each 5 ms whose samples all stay below a fiftieth
// of the loudest): a song held and let go on, joined up as it was played. A piece of the song
// left out or heard twice still shows; a pause does not.
Sound withoutPauses(const Sound& sound);

// Seconds from the first to the last sample heard above the noise: how long a sound has sounded.
double soundingSeconds(const Sound& sound);
// Whether something sounded and the last `quietSeconds` have been silent: a song heard to its end.
bool soundedAndEnded(const Sound& sound, double quietSeconds = 0.5);

// What a test expects of what was heard.
struct Expectation {
    // The file whole (true), or a stretch of it of any length (false: a song heard while it plays).
    bool whole = true;
    // The level the player was set to, 1 at full volume.
    double gain = 1.0;
    // How much louder than the file (times gain) the sound may be, for the resamplers' ripple.
    double loudestRatio = 1.12;
    // How much quieter it may be: a mono file spread over two channels loses 3 dB on some routes.
    double quietestRatio = 0.5;
    // How far the length heard may be from the file's (whole files only).
    double lengthSlackSeconds = 0.2;
    // How well each stretch of the sound heard must line up with the file's.
    double leastCorrelation = 0.85;
    // How far the pitch may be from the file's, as a share of it.
    double pitchSlack = 0.03;
};

struct Verdict {
    bool good = false;
    std::string why;                      // each check that failed, "" when good
    double correlation = 0;               // the worst stretch's, 1 for the same waveform
    double heardPitch = 0, filePitch = 0; // hertz of the loudest tone; 0 when the file holds none
    double heardLevel = 0, fileLevel = 0; // root mean square of the sounding part
    double heardPeak = 0, filePeak = 0;
    double heardSeconds = 0, fileSeconds = 0; // from the first to the last sounding sample
    double offsetSeconds = 0;                 // where in the file the heard sound begins
    double fileBeginsSeconds = 0;             // where the file's own sound begins
    // All figures, for a failing test's message.
    std::string describe() const;
};

// Compares heard with file (both at one rate).
Verdict judge(const Sound& heard, const Sound& file, const Expectation& expectation = {});
// The same against the file decoded by the ffmpeg command at heard's rate.
Verdict judgeAgainstFile(const Sound& heard, const std::string& hostPath,
                         const Expectation& expectation = {});

// A recording (a WAV file at `rate`) judged as a stretch of `playedFile`, the sound played into it:
// both decoded by the ffmpeg command.
Verdict judgeRecording(const std::string& recordingPath, int rate, const std::string& playedFile);

// The frequency of the loudest tone, in hertz; 0 for silence or a sound without a clear tone.
double dominantPitch(const Sound& sound);

} // namespace sound_judge
