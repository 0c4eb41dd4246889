#include "format_judge.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

namespace format_table {

namespace {

bool isMidi(const Row& row) { return row.extension == "mid"; }

// The loudest sample of the sound, either way.
double peakOf(const sound_judge::Sound& sound) {
    float peak = 0;
    for (float v : sound.samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The sound from its first to its last sample above a fiftieth of its peak: where a song sounded
// in a recording that began long before it (a busy machine loads the sound font slowly).
sound_judge::Sound soundingStretch(const sound_judge::Sound& sound) {
    const double peak = peakOf(sound);
    if (peak == 0) return {sound.rate, {}};
    const auto loud = [&](float v) { return std::fabs(v) > peak / 50; };
    const auto first = std::find_if(sound.samples.begin(), sound.samples.end(), loud);
    const auto last = std::find_if(sound.samples.rbegin(), sound.samples.rend(), loud);
    return {sound.rate, {first, last.base()}};
}

// Whether the `seconds` before `end` (a sample index) hold no tone: every hundredth of a second
// stays within 0.02 from its lowest to its highest sample.
bool toneless(const sound_judge::Sound& sound, std::size_t end, double seconds) {
    const std::size_t block = std::size_t(sound.rate / 100), blocks = std::size_t(seconds * 100);
    if (end < block * blocks) return false;
    for (std::size_t at = end - block * blocks; at + block <= end; at += block) {
        const auto [low, high] = std::minmax_element(sound.samples.begin() + std::ptrdiff_t(at),
                                                     sound.samples.begin() + std::ptrdiff_t(at + block));
        if (*high - *low > 0.02f) return false;
    }
    return true;
}

// The file's sound as the reference decoders give it: a file joined from parts of other kinds as
// its parts hold it, where the ffmpeg command's own decode loses some of the sound at the change.
std::optional<sound_judge::Sound> referenceOf(const Row& row, const std::string& path, int channel = 0) {
    return row.partsOfOtherKinds > 0
               ? sound_judge::decodePartsJoined(partPaths(row, path), sound_judge::kMonitorRate, channel)
               : sound_judge::decodeWithFfmpeg(path, sound_judge::kMonitorRate, channel);
}

// What a row's channel is held to: a row whose parts differ left and right is heard at each
// part's own level as well (a part mixed into both channels, or spread 3 dB low, shows).
sound_judge::Expectation expectationOf(const Row& row, bool saidWhy) {
    sound_judge::Expectation expectation;
    expectation.whole = !saidWhy; // a song ended with why is judged on what was heard of it
    if (row.leftRightApart) expectation.quietestRatio = 0.8;
    return expectation;
}

} // namespace

bool heardToItsEnd(const sound_judge::Sound& sound, double quiet) {
    const std::size_t end = sound.samples.size(), quietSamples = std::size_t(quiet * sound.rate);
    if (end <= quietSamples || !toneless(sound, end, quiet)) return false;
    for (std::size_t at = std::size_t(sound.rate / 10); at <= end - quietSamples;
         at += std::size_t(sound.rate / 10))
        if (!toneless(sound, at, 0.1)) return true;
    return false;
}

sound_judge::Sound partOf(const sound_judge::Sound& sound, std::size_t from, std::size_t to) {
    to = std::min(to, sound.samples.size());
    from = std::min(from, to);
    return {sound.rate,
            {sound.samples.begin() + std::ptrdiff_t(from), sound.samples.begin() + std::ptrdiff_t(to)}};
}

std::size_t nextSongStart(const sound_judge::Sound& sound, std::size_t seen, SeenGoingOn how) {
    const std::size_t block = std::size_t(sound.rate / 100), heard = sound.samples.size() / block * block;
    const auto quietBlock = [&](std::size_t end) { return toneless(sound, end, 0.01); };
    seen = std::min(seen, heard) / block * block;
    // The player is seen going on as soon as the song before has played out: the last of its
    // sound may not be in the recording yet, and the quiet after it is shorter than a quarter
    // second. The quiet that begins within half a second lasts up to the next song's sound.
    const std::size_t lookAhead = std::min(heard, seen + block * 50);
    for (std::size_t from = seen; from < lookAhead; from += block) {
        if (!quietBlock(from + block)) continue;
        std::size_t begin = from, end = from + block;
        while (begin >= block && quietBlock(begin)) begin -= block;
        while (end < heard && quietBlock(end + block)) end += block;
        // Seen as the next song played, a second after which nothing sounded yet: it has played.
        if (end == heard && how == SeenGoingOn::Playing && heard >= seen + block * 100) {
            for (std::size_t start = begin; start >= block * 25; start -= block)
                if (toneless(sound, start, 0.25)) return start;
            return 0;
        }
        if (end == heard || end - begin >= block * 25) return end;
        from = end; // a gap within the song's own sound
    }
    if (lookAhead == heard) return heard; // the next song has not sounded yet
    // Seen late, as the next song already sounded: the quiet before it.
    for (std::size_t end = seen; end >= block * 25; end -= block)
        if (toneless(sound, end, 0.25)) return end;
    return seen;
}

std::optional<SeenGoingOn> ListGoesOn::seen(const std::string& caption) {
    if (wentOn_ || caption.empty()) return std::nullopt;
    if (caption.find(row_) != std::string::npos) {
        rowShown_ = true;
        return std::nullopt;
    }
    const bool opening = caption.find("Opening " + next_) != std::string::npos;
    const bool playing = !opening && caption.find(next_) != std::string::npos;
    wentOn_ = rowShown_ || opening || playing;
    if (!wentOn_) return std::nullopt;
    return playing ? SeenGoingOn::Playing : SeenGoingOn::AsItStarts;
}

void PlayDeadline::seen(const std::string& shown, const std::string& title, Clock::time_point now) {
    const bool firstShown = !shown.empty() && !std::exchange(windowShown_, true);
    if (firstShown || shown.rfind("form Opening " + title + "...", 0) == 0)
        limit_ = std::min(longest_, now + playing_);
}

double soundingSeconds(const Row& row, const std::string& path) {
    if (isMidi(row)) return row.midiLengthMs / 1000.0;
    const auto reference = referenceOf(row, path);
    return reference ? reference->seconds() : 3;
}

std::string ruleBroken(const Row& row, const std::string& path, const sound_judge::Sound& heard,
                       bool saidWhy) {
    std::ostringstream broken;
    if (saidWhy && !row.fault) broken << "a sound file was refused; ";
    if (row.refused) {
        if (!saidWhy) broken << "no song at all was not refused with why; ";
        if (peakOf(heard) > 0.05) broken << "no song at all sounded; ";
        return broken.str();
    }
    if (isMidi(row)) {
        // No outside decoder plays MIDI: the note's pitch where it sounded, the tempo map's length,
        // below full scale.
        const sound_judge::Sound sounding = soundingStretch(heard);
        const double pitch = sound_judge::dominantPitch(sounding), expected = row.midiLengthMs / 1000.0;
        const double seconds = sounding.seconds(), peak = peakOf(heard);
        if (std::fabs(pitch - row.toneHz) > row.toneHz * 0.03)
            broken << "the note's pitch is not heard (" << pitch << " Hz against " << row.toneHz << "); ";
        if (seconds < expected - 0.25)
            broken << "the song ended early (" << seconds << " s of " << expected << "); ";
        if (seconds > expected + 1.0)
            broken << "the song sounded past its end (" << seconds << " s of " << expected << "); ";
        if (peak >= 0.98) broken << "the song is played at full scale; ";
        return broken.str();
    }
    const auto reference = referenceOf(row, path);
    if (!reference) {
        if (!saidWhy) broken << "nothing decodes from the file and the player did not say why; ";
        return broken.str();
    }
    const sound_judge::Verdict verdict = sound_judge::judge(heard, *reference, expectationOf(row, saidWhy));
    if (!verdict.good) broken << verdict.describe();
    return broken.str();
}

std::string rightRuleBroken(const Row& row, const std::string& path, const sound_judge::Sound& right,
                            bool saidWhy) {
    if (!row.leftRightApart) return "";
    const auto reference = referenceOf(row, path, 1);
    if (!reference) return "the right channel decodes to nothing";
    const sound_judge::Verdict verdict = sound_judge::judge(right, *reference, expectationOf(row, saidWhy));
    return verdict.good ? "" : "right: " + verdict.describe();
}

} // namespace format_table
