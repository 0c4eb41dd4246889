#include "heard_sound.h"

#include "media_fixtures.h"

#include <algorithm>
#include <cmath>

namespace media_test {

namespace {

constexpr int kBlocksPerSecond = 20;

// The pitch of each twentieth of a second of continuous sound, from how often it crosses zero.
std::vector<double> pitches(const std::vector<std::int16_t>& samples, int rate) {
    const std::size_t block = std::size_t(rate / kBlocksPerSecond);
    std::vector<double> out;
    for (std::size_t at = 0; at + block <= samples.size(); at += block) {
        int crossings = 0;
        for (std::size_t i = at + 1; i < at + block; ++i)
            crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        out.push_back(crossings / 2.0 * kBlocksPerSecond);
    }
    return out;
}

// The samples as 16-bit numbers: back to the monitor's own, and a 16-bit file's decode exact.
std::vector<std::int16_t> sixteenBit(const sound_judge::Sound& sound) {
    std::vector<std::int16_t> out(sound.samples.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(sound.samples[i] * 32768.0f, -32768.0f, 32767.0f)));
    return out;
}

int loudest(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

} // namespace

const std::vector<std::int16_t>& HeardSound::stop() {
    if (!stopped_) {
        stopped_ = true;
        heard_ = sixteenBit(recording_.stop());
    }
    return heard_;
}

std::vector<std::int16_t> soundingPart(const std::vector<std::int16_t>& samples, int rate) {
    const int threshold = loudest(samples) / 8;
    const std::size_t stretch = std::size_t(rate / 100);
    std::vector<std::int16_t> out;
    for (std::size_t at = 0; at < samples.size(); at += stretch) {
        const auto end = samples.begin() + std::ptrdiff_t(std::min(samples.size(), at + stretch));
        const auto begin = samples.begin() + std::ptrdiff_t(at);
        const bool sounds =
            std::any_of(begin, end, [&](std::int16_t v) { return std::abs(int(v)) >= threshold; });
        if (sounds && threshold > 0) out.insert(out.end(), begin, end);
    }
    return out;
}

bool makeSweep(const std::string& path, const std::string& codec, int rate, int seconds) {
    return runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                              "aevalsrc=0.5*sin(2*PI*(300*t+135*t*t)):s=" + std::to_string(rate) +
                                  ":d=" + std::to_string(seconds),
                              "-c:a", codec, "-y", path});
}

std::vector<std::int16_t> decodedByFfmpeg(const std::string& path) {
    const auto decoded = sound_judge::decodeWithFfmpeg(path, HeardSound::kHeardRate);
    return decoded ? sixteenBit(*decoded) : std::vector<std::int16_t>{};
}

SweepHeard compareSweep(const std::vector<std::int16_t>& heard, const std::vector<std::int16_t>& file) {
    constexpr int rate = HeardSound::kHeardRate;
    SweepHeard result;
    result.loudestHeard = loudest(heard);
    result.loudestInFile = loudest(file);
    const std::vector<std::int16_t> sounding = soundingPart(heard, rate);
    result.heardSeconds = double(sounding.size()) / rate;
    const std::vector<double> filePitch = pitches(file, rate);
    const std::vector<double> heardPitch = pitches(sounding, rate);
    if (filePitch.empty() || heardPitch.empty()) return result;
    // Where in the file each heard block is: the file's block of the nearest pitch.
    std::vector<double> places;
    for (double pitch : heardPitch) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < filePitch.size(); ++i)
            if (std::abs(filePitch[i] - pitch) < std::abs(filePitch[best] - pitch)) best = i;
        places.push_back(double(best) / kBlocksPerSecond);
    }
    // The heard sound's beginning, taken from all its blocks so that one misplaced piece
    // shows as misplaced rather than moving the rest.
    std::vector<double> starts;
    for (std::size_t i = 0; i < places.size(); ++i)
        starts.push_back(places[i] - double(i) / kBlocksPerSecond);
    std::nth_element(starts.begin(), starts.begin() + std::ptrdiff_t(starts.size() / 2), starts.end());
    result.fileSecondsFrom = starts[starts.size() / 2];
    // A block cut where the sound was held has a pitch of its own; a piece left out or heard
    // twice puts every block after it out of place.
    for (std::size_t i = 0; i < places.size(); ++i)
        if (std::abs(places[i] - (result.fileSecondsFrom + double(i) / kBlocksPerSecond)) > 0.2)
            result.misplacedSeconds += 1.0 / kBlocksPerSecond;
    return result;
}

} // namespace media_test
