// The judge of what is heard tells the faults a player can make from the file's own sound.
#include "tests/support/sound_judge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

using sound_judge::Expectation;
using sound_judge::Sound;

// A tone of `hz` for `seconds` that swells and fades, so that each stretch differs, with a
// quarter second of silence before and after.
Sound song(double hz, double seconds, int rate = 48000) {
    Sound s;
    s.rate = rate;
    const auto n = std::size_t(seconds * rate);
    s.samples.assign(std::size_t(rate / 4), 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        s.samples.push_back(float((0.3 + 0.2 * std::sin(2 * M_PI * 0.7 * t)) * std::sin(2 * M_PI * hz * t)));
    }
    s.samples.insert(s.samples.end(), std::size_t(rate / 4), 0.0f);
    return s;
}

struct Fault {
    const char* name;
    std::function<void(Sound&)> make;
    const char* told; // what the verdict says of it
};

TEST(SoundJudge, TellsEachFaultOfWhatIsHeardFromTheFile) {
    const Sound file = song(440, 3);
    {
        // What a server plays: late, with silence around it.
        Sound heard = file;
        heard.samples.insert(heard.samples.begin(), 12345, 0.0f);
        const auto verdict = sound_judge::judge(heard, file);
        EXPECT_TRUE(verdict.good) << verdict.describe();
        EXPECT_NEAR(verdict.heardPitch, 440, 2);
    }
    const Fault faults[] = {
        {"a flat signal at full scale",
         [](Sound& s) { std::fill(s.samples.begin(), s.samples.end(), -1.0f); }, "its waveform is not"},
        {"half of it", [](Sound& s) { s.samples.resize(s.samples.size() / 2); }, "shorter"},
        {"louder",
         [](Sound& s) {
             for (float& v : s.samples) v *= 1.5f;
         },
         "louder"},
        {"another pitch", [](Sound& s) { s = song(330, 3); }, "pitch"},
        {"samples read at the wrong size",
         [](Sound& s) {
             for (std::size_t i = 0; 2 * i + 1 < s.samples.size(); ++i) s.samples[i] = s.samples[2 * i + 1];
             s.samples.resize(s.samples.size() / 2);
         },
         "pitch"},
        {"its middle missing",
         [](Sound& s) { s.samples.erase(s.samples.begin() + 60000, s.samples.begin() + 72345); },
         "shorter"}, // a tone hides a gap in its waveform: its length tells
        {"nothing", [](Sound& s) { std::fill(s.samples.begin(), s.samples.end(), 0.0f); }, "nothing"},
    };
    for (const Fault& fault : faults) {
        Sound heard = file;
        fault.make(heard);
        const auto verdict = sound_judge::judge(heard, file);
        EXPECT_FALSE(verdict.good) << fault.name << ": " << verdict.describe();
        EXPECT_NE(verdict.why.find(fault.told), std::string::npos)
            << fault.name << ": " << verdict.describe();
    }
}

TEST(SoundJudge, AStretchHeardWhileTheSongPlaysIsFoundInTheFile) {
    const Sound file = song(523, 4);
    Sound heard;
    heard.samples.assign(file.samples.begin() + 100000, file.samples.begin() + 148000);
    Expectation stretch;
    stretch.whole = false;
    const auto verdict = sound_judge::judge(heard, file, stretch);
    EXPECT_TRUE(verdict.good) << verdict.describe();
    EXPECT_NEAR(verdict.offsetSeconds, 100000 / 48000.0, 0.01);
    // At half volume: half the level is right, the file's level is not.
    for (float& v : heard.samples) v *= 0.5f;
    stretch.gain = 0.5;
    EXPECT_TRUE(sound_judge::judge(heard, file, stretch).good);
    stretch.gain = 1;
    stretch.quietestRatio = 0.8;
    EXPECT_FALSE(sound_judge::judge(heard, file, stretch).good);
}

TEST(SoundJudge, APauseLeftOutOfWhatIsHeardHidesNoPieceLeftOutOrHeardTwice) {
    const Sound file = song(440, 3);
    const long at = 70000, piece = 12000; // a quarter second, where the song was held
    Sound paused = file;
    paused.samples.insert(paused.samples.begin() + at, 48000, 0.0f);
    EXPECT_FALSE(sound_judge::judge(paused, file).good) << "a second's pause counts in the length heard";
    const auto verdict = sound_judge::judge(sound_judge::withoutPauses(paused), file);
    EXPECT_TRUE(verdict.good) << verdict.describe();
    Sound leftOut = paused, twice = paused;
    leftOut.samples.erase(leftOut.samples.begin() + at - piece, leftOut.samples.begin() + at);
    twice.samples.insert(twice.samples.begin() + at, file.samples.begin() + at - piece,
                         file.samples.begin() + at);
    for (const Sound* heard : {&leftOut, &twice}) {
        const auto faulty = sound_judge::judge(sound_judge::withoutPauses(*heard), file);
        EXPECT_FALSE(faulty.good) << (heard == &leftOut ? "left out: " : "heard twice: ")
                                  << faulty.describe();
    }
}

// Parts joined end to end, each a steady tone of its own at its own level.
Sound joinedTones(double firstLevel, double secondLevel, double speed = 1) {
    Sound s;
    s.rate = 48000;
    s.samples.assign(std::size_t(s.rate / 4), 0.0f);
    for (const auto& [hz, level] : {std::pair{1580.0, firstLevel}, std::pair{1670.0, secondLevel}})
        for (std::size_t i = 0; i < std::size_t(s.rate / speed); ++i)
            s.samples.push_back(float(level * std::sin(2 * M_PI * hz * speed * double(i) / s.rate)));
    s.samples.insert(s.samples.end(), std::size_t(s.rate / 4), 0.0f);
    return s;
}

// Two tones about as loud: either may be the loudest by a few hundredths of a level, and the pitch
// heard is the file's all the same. A song played at another rate still has another pitch.
TEST(SoundJudge, OfTwoTonesAboutAsLoudEitherIsThePitch) {
    const Sound file = joinedTones(0.30, 0.31);
    const auto alike = sound_judge::judge(joinedTones(0.30, 0.29), file);
    EXPECT_TRUE(alike.good) << alike.describe();
    EXPECT_NEAR(alike.heardPitch, 1580, 5);
    EXPECT_NEAR(alike.filePitch, 1670, 5);
    const auto faster = sound_judge::judge(joinedTones(0.30, 0.29, 1.2), file);
    EXPECT_NE(faster.why.find("pitch"), std::string::npos) << faster.describe();
}

TEST(SoundJudge, TheFfmpegCommandsDecodeIsTheReference) {
    const std::string path =
        std::filesystem::temp_directory_path() / ("judge-" + std::to_string(getpid()) + ".wav");
    ASSERT_EQ(
        std::system(
            ("ffmpeg -v error -f lavfi -i sine=frequency=1000:duration=1 -ac 2 -y '" + path + "'").c_str()),
        0);
    const auto decoded = sound_judge::decodeWithFfmpeg(path, 22050);
    std::filesystem::remove(path);
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(decoded->seconds(), 1.0, 0.01);
    EXPECT_NEAR(sound_judge::dominantPitch(*decoded), 1000, 5);
}

} // namespace
