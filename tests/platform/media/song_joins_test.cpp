// Songs joined from parts of other kinds, as files that were put end to end hold them (`cat`):
// each pair of kinds (rate, channels, MPEG layer, codec) one after the other, and each kind
// followed by what file tails hold (random bytes, a stray frame of another layer, zeros, a tag).
// What each decoder hands its output is judged left and right apart against the parts decoded
// apart by the ffmpeg command: each part at its pitch, level and channels, and nothing of a
// tail but silence left out. Every stereo part has a tone of its own in each channel, so that
// a part heard in the wrong channels, or as its channels' mix, shows. No sound server is used.
#include "media_fixtures.h"
#include "platform/media/song_device.h"
#include "tests/support/sound_judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One kind of part: what the ffmpeg command makes it with.
struct Kind {
    const char* name;
    int rate;
    int channels;
    std::vector<std::string> encode; // the codec, its settings and the container
};

// The kinds MPEG audio files hold, played by the MP3 decoder when the file is named .mp3.
const std::vector<Kind> kMpegKinds = {
    {"Mp3Stereo44k", 44100, 2, {"-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-f", "mp3"}},
    {"Mp3Stereo48k", 48000, 2, {"-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-f", "mp3"}},
    {"Mp3Mono22k", 22050, 1, {"-c:a", "libmp3lame", "-b:a", "48k", "-write_xing", "0", "-f", "mp3"}},
    {"Mp2Stereo48k", 48000, 2, {"-c:a", "mp2", "-b:a", "192k", "-f", "mp2"}},
};

// The kinds a stream of MPEG layer II frames holds, played by FFmpeg's decoders (named .mp2).
const std::vector<Kind> kLayer2Kinds = {
    {"Mp2Stereo44k", 44100, 2, {"-c:a", "mp2", "-b:a", "192k", "-f", "mp2"}},
    {"Mp2Mono22k", 22050, 1, {"-c:a", "mp2", "-b:a", "64k", "-f", "mp2"}},
};

// The tone of part `number`: a frequency of its own in each channel, swelling and ebbing.
std::string toneOf(const Kind& kind, int number) {
    std::string waves;
    for (int c = 0; c < kind.channels; ++c) {
        char wave[96];
        std::snprintf(wave, sizeof wave, "%.2f*(0.75+0.25*cos(2*PI*0.7*t))*sin(2*PI*%d*t)", 0.5 - 0.15 * c,
                      400 + 170 * number + 230 * c);
        waves += (c ? "|" : "") + std::string(wave);
    }
    return "aevalsrc=" + waves + ":s=" + std::to_string(kind.rate) + ":d=1";
}

enum class Tail { None, RandomBytes, StrayLayer2Frame, Zeros, Id3v1Tag };
const char* nameOf(Tail tail) {
    switch (tail) {
    case Tail::None: return "";
    case Tail::RandomBytes: return "ThenRandomBytes";
    case Tail::StrayLayer2Frame: return "ThenAStrayMpeg2Layer2Frame";
    case Tail::Zeros: return "ThenZeros";
    case Tail::Id3v1Tag: return "ThenAnId3v1Tag";
    }
    return "";
}

struct Join {
    std::vector<Kind> parts;
    Tail tail = Tail::None;
    const char* extension;
    std::size_t partsHeard = 0; // the first parts only, when not all are heard
    std::string name() const {
        std::string all;
        for (const Kind& part : parts) all += (all.empty() ? "" : "Then") + std::string(part.name);
        return all + nameOf(tail);
    }
};
void PrintTo(const Join& join, std::ostream* out) { *out << join.name(); }

std::vector<Join> joins() {
    std::vector<Join> all;
    for (const auto* kinds : {&kMpegKinds, &kLayer2Kinds}) {
        const char* extension = kinds == &kMpegKinds ? "mp3" : "mp2";
        for (const Kind& first : *kinds) {
            for (const Kind& second : *kinds)
                if (first.name != second.name) all.push_back({{first, second}, Tail::None, extension});
            for (const Tail tail : {Tail::RandomBytes, Tail::StrayLayer2Frame, Tail::Zeros, Tail::Id3v1Tag})
                all.push_back({{first}, tail, extension});
        }
    }
    // Two WMA files joined: the second's header is data to the first, whose sound alone is
    // heard (as the ffmpeg command hears it); and a WMA with random bytes after it.
    const Kind wma{"Wma44kStereo", 44100, 2, {"-c:a", "wmav2", "-b:a", "128k", "-f", "asf"}};
    Kind second = wma;
    second.name = "Wma44kStereoAgain";
    all.push_back({{wma, second}, Tail::None, "wma", 1});
    all.push_back({{wma}, Tail::RandomBytes, "wma"});
    return all;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool ffmpeg(std::vector<std::string> args) {
    args.insert(args.begin(), {"-v", "error", "-nostdin"});
    return media_test::runTool("ffmpeg", args);
}

class SongJoins : public ::testing::TestWithParam<Join> {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("song-joins-" + std::to_string(getpid()) + "-" + GetParam().name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The tail's bytes; drawn the same every run.
    std::string tailBytes(Tail tail) {
        std::mt19937 random(7);
        switch (tail) {
        case Tail::RandomBytes: {
            std::string bytes(20000, '\0');
            for (char& b : bytes) b = char(random());
            return bytes;
        }
        case Tail::StrayLayer2Frame: {
            // The first frame of an MPEG-2 layer II stream at 24 kHz and 64 kb/s: 384 bytes.
            const std::string stray = (folder / "stray.mp2").string();
            if (!ffmpeg({"-f", "lavfi", "-i", "sine=frequency=1000:duration=0.3", "-ar", "24000", "-ac", "1",
                         "-c:a", "mp2", "-b:a", "64k", "-f", "mp2", "-y", stray}))
                return {};
            return bytesOf(stray).substr(0, 384);
        }
        case Tail::Zeros: return std::string(8000, '\0');
        case Tail::Id3v1Tag: {
            std::string tag = "TAG" + std::string(125, '\0');
            tag.replace(3, 6, "A tone");
            return tag;
        }
        case Tail::None: break;
        }
        return {};
    }

    fs::path folder;
};

TEST_P(SongJoins, EachPartIsHeardInItsOwnChannelsAtItsOwnLevel) {
    const Join& join = GetParam();
    std::vector<std::string> parts;
    std::string joined;
    for (std::size_t i = 0; i < join.parts.size(); ++i) {
        const Kind& kind = join.parts[i];
        const std::string part = (folder / ("part" + std::to_string(i))).string();
        std::vector<std::string> args = {"-f", "lavfi", "-i", toneOf(kind, int(i))};
        args.insert(args.end(), kind.encode.begin(), kind.encode.end());
        args.insert(args.end(), {"-fflags", "+bitexact", "-y", part});
        ASSERT_TRUE(ffmpeg(args)) << kind.name;
        parts.push_back(part);
        joined += bytesOf(part);
    }
    if (join.tail != Tail::None) {
        const std::string tail = tailBytes(join.tail);
        ASSERT_FALSE(tail.empty());
        joined += tail;
    }
    const std::string path = (folder / (std::string("song.") + join.extension)).string();
    std::ofstream(path, std::ios::binary) << joined;

    auto opened = media::openSongSource(path);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<media::SampleSource>>(opened)) << "not opened";
    auto& source = *std::get<std::unique_ptr<media::SampleSource>>(opened);
    const int channels = source.channels();
    std::vector<float> samples;
    std::vector<float> chunk(4096 * std::size_t(channels));
    for (std::int64_t got; (got = source.read(chunk.data(), 4096)) > 0;) {
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * channels);
        ASSERT_LT(samples.size(), std::size_t(channels * source.rate() * 30)) << "the song never ends";
    }
    ASSERT_GE(channels, 2) << "a song is heard in two channels at the least";
    if (join.partsHeard > 0) parts.resize(join.partsHeard);
    sound_judge::Expectation expectation;
    expectation.quietestRatio = 0.85; // a mono part spread 3 dB low shows
    for (const int channel : {0, 1}) {
        SCOPED_TRACE(channel ? "right" : "left");
        const sound_judge::Sound heard = sound_judge::channelOf(
            samples.data(), samples.size() / std::size_t(channels), channels, source.rate(), channel);
        // The parts decoded apart, one after another.
        sound_judge::Sound reference{source.rate(), {}};
        std::vector<std::size_t> starts;
        for (const std::string& part : parts) {
            const auto alone = sound_judge::decodePartsJoined({part}, source.rate(), channel);
            ASSERT_TRUE(alone) << part << " decodes to nothing";
            starts.push_back(reference.samples.size());
            reference.samples.insert(reference.samples.end(), alone->samples.begin(), alone->samples.end());
        }
        starts.push_back(reference.samples.size());
        const auto verdict = sound_judge::judge(heard, reference, expectation);
        EXPECT_TRUE(verdict.good) << verdict.describe();
        // Each part at its own level: the middle half of it, lined up by where the heard sound
        // begins in the reference.
        const std::ptrdiff_t shift = std::ptrdiff_t(std::lround(verdict.offsetSeconds * source.rate()));
        for (std::size_t p = 0; p + 1 < starts.size(); ++p) {
            const std::size_t length = starts[p + 1] - starts[p], at = starts[p] + length / 4;
            double heardEnergy = 0, referenceEnergy = 0;
            for (std::size_t i = at; i < at + length / 2; ++i) {
                referenceEnergy += double(reference.samples[i]) * reference.samples[i];
                const std::ptrdiff_t h = std::ptrdiff_t(i) - shift;
                if (h >= 0 && std::size_t(h) < heard.samples.size())
                    heardEnergy += double(heard.samples[std::size_t(h)]) * heard.samples[std::size_t(h)];
            }
            EXPECT_NEAR(std::sqrt(heardEnergy / referenceEnergy), 1.0, 0.1)
                << join.parts[p].name << " is not heard at its own level";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Joins, SongJoins, ::testing::ValuesIn(joins()),
                         [](const ::testing::TestParamInfo<Join>& info) { return info.param.name(); });

} // namespace

namespace {

// Two MP3s of one kind joined end to end, as an encoder wrote each: with or without the frame
// that says how long its sound is (a "Xing"/"Info" frame, which holds no sound) and an ID3v2 tag
// in front of it.
struct SameKindJoin {
    const char* name;
    int rate, channels;
    bool infoFrames, tags;
    bool firstBare = false; // the first part without either
};
void PrintTo(const SameKindJoin& join, std::ostream* out) { *out << join.name; }

class Mp3sJoinedEndToEnd : public ::testing::TestWithParam<SameKindJoin> {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("mp3s-joined-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// What the output is handed is the ffmpeg command's decode of the joined file, sample for sample,
// less what that decode puts between the parts' sound: the first part's encoder padding, which it
// keeps in a file longer than the first part's header says (the MP3 decoder leaves it out, as at
// the end of a single file), and the second part's Info frame, which it decodes as a frame of
// silence unless a tag stands before it. The parts meet without that frame of silence.
TEST_P(Mp3sJoinedEndToEnd, AreHeardAsTheFfmpegCommandDecodesThemWithoutSilenceAdded) {
    const SameKindJoin& join = GetParam();
    std::string joined;
    std::vector<std::string> parts;
    for (int i = 0; i < 2; ++i) {
        const bool bare = i == 0 && join.firstBare;
        const std::string part = (folder / ("part" + std::to_string(i) + ".mp3")).string();
        // A tone whose pitch rises, so that each stretch of it is found in one place only.
        ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i",
                            "aevalsrc=0.5*sin(2*PI*(" + std::to_string(300 + 90 * i) +
                                "+200*t)*t):s=" + std::to_string(join.rate) + ":d=1.3",
                            "-ac", std::to_string(join.channels), "-c:a", "libmp3lame", "-b:a", "96k",
                            "-write_xing", join.infoFrames && !bare ? "1" : "0", "-id3v2_version",
                            join.tags && !bare ? "4" : "0", "-y", part}));
        parts.push_back(part);
        joined += bytesOf(part);
    }
    // The second part's frames alone, without its tag and Info frame.
    const std::string secondFrames = (folder / "frames1.mp3").string();
    ASSERT_TRUE(ffmpeg({"-i", parts[1], "-c:a", "copy", "-write_xing", "0", "-id3v2_version", "0", "-f",
                        "mp3", "-y", secondFrames}));
    const std::string path = (folder / "joined.mp3").string();
    std::ofstream(path, std::ios::binary) << joined;

    auto opened = media::openSongSource(path);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<media::SampleSource>>(opened)) << "not opened";
    auto& source = *std::get<std::unique_ptr<media::SampleSource>>(opened);
    ASSERT_EQ(source.rate(), join.rate);
    std::vector<float> samples;
    std::vector<float> chunk(4096 * std::size_t(source.channels()));
    for (std::int64_t got; (got = source.read(chunk.data(), 4096)) > 0;)
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * source.channels());
    for (const int channel : {0, 1}) {
        SCOPED_TRACE(channel ? "right" : "left");
        const sound_judge::Sound heard =
            sound_judge::channelOf(samples.data(), samples.size() / std::size_t(source.channels()),
                                   source.channels(), join.rate, channel);
        const auto whole = sound_judge::decodeWithFfmpeg(path, join.rate, channel);
        const auto first = sound_judge::decodeWithFfmpeg(parts[0], join.rate, channel);
        const auto second = sound_judge::decodeWithFfmpeg(secondFrames, join.rate, channel);
        ASSERT_TRUE(whole && first && second);
        const std::size_t firstEnds = first->samples.size(),
                          secondStarts = whole->samples.size() - second->samples.size();
        ASSERT_LE(firstEnds, secondStarts);
        std::vector<float> reference(whole->samples.begin(),
                                     whole->samples.begin() + std::ptrdiff_t(firstEnds));
        reference.insert(reference.end(), whole->samples.begin() + std::ptrdiff_t(secondStarts),
                         whole->samples.end());
        // What is left out of the reference is silence: the least the parts can meet with.
        float leftOut = 0;
        for (std::size_t i = firstEnds; i < secondStarts; ++i)
            leftOut = std::max(leftOut, std::abs(whole->samples[i]));
        EXPECT_LT(leftOut, 0.01f) << "sound between the parts was left out of the reference";
        ASSERT_EQ(heard.samples.size(), reference.size())
            << "samples added or lost where the parts meet (the ffmpeg command's decode has "
            << secondStarts - firstEnds << " between them)";
        // Sample for sample, but where the second part's first frame overlaps what came before
        // it (the decoder's filter rings into it from the frame before, which differs).
        const std::size_t overlapEnds = firstEnds + 576;
        float worst = 0, worstInOverlap = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            float& w = i >= firstEnds && i < overlapEnds ? worstInOverlap : worst;
            w = std::max(w, std::abs(heard.samples[i] - reference[i]));
        }
        EXPECT_LT(worst, 1e-4f) << "not the ffmpeg command's samples";
        EXPECT_LT(worstInOverlap, 0.01f) << "not the ffmpeg command's samples where the parts meet";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Mp3sJoinedEndToEnd,
    ::testing::Values(SameKindJoin{"StereoEachWithTagAndInfoFrame", 44100, 2, true, true},
                      SameKindJoin{"StereoEachWithInfoFrame", 48000, 2, true, false},
                      SameKindJoin{"StereoFirstBareThenTagAndInfoFrame", 44100, 2, true, true, true},
                      SameKindJoin{"Mpeg2MonoEachWithInfoFrame", 22050, 1, true, false},
                      SameKindJoin{"Mpeg1MonoEachWithTagAndInfoFrame", 32000, 1, true, true},
                      SameKindJoin{"StereoNeitherWithInfoFrame", 44100, 2, false, false}),
    [](const ::testing::TestParamInfo<SameKindJoin>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// An MP3 followed by a tail of random bytes, as a file cut from a larger one or a download
// padded with garbage holds it. Among random bytes some runs of four look like frame headers of
// every kind; decoded they are loud noise.
struct RandomTail {
    const char* name;
    Kind kind;
    std::size_t bytes;
    unsigned seed;
};
void PrintTo(const RandomTail& row, std::ostream* out) { *out << row.name; }

class Mp3WithARandomTail : public ::testing::TestWithParam<RandomTail> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("mp3-random-tail-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// The song is heard as the ffmpeg command decodes the file, left and right, and then it ends:
// no more of the tail than that decode gives (a frame at most), and nothing of the song lost.
TEST_P(Mp3WithARandomTail, IsHeardAsTheFfmpegCommandDecodesItAndEnds) {
    const RandomTail& row = GetParam();
    const std::string song = (folder / "song.mp3").string(), path = (folder / "tailed.mp3").string();
    std::vector<std::string> args = {"-f", "lavfi", "-i", toneOf(row.kind, 0)};
    args.insert(args.end(), row.kind.encode.begin(), row.kind.encode.end());
    args.insert(args.end(), {"-fflags", "+bitexact", "-y", song});
    ASSERT_TRUE(ffmpeg(args));
    std::string tail(row.bytes, '\0');
    std::mt19937 random(row.seed);
    for (char& b : tail) b = char(random());
    std::ofstream(path, std::ios::binary) << bytesOf(song) << tail;

    auto opened = media::openSongSource(path);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<media::SampleSource>>(opened)) << "not opened";
    auto& source = *std::get<std::unique_ptr<media::SampleSource>>(opened);
    ASSERT_EQ(source.rate(), row.kind.rate);
    std::vector<float> samples;
    std::vector<float> chunk(4096 * std::size_t(source.channels()));
    for (std::int64_t got; (got = source.read(chunk.data(), 4096)) > 0;) {
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * source.channels());
        ASSERT_LT(samples.size(), std::size_t(source.channels() * source.rate() * 30))
            << "the song never ends";
    }
    for (const int channel : {0, 1}) {
        SCOPED_TRACE(channel ? "right" : "left");
        const sound_judge::Sound heard =
            sound_judge::channelOf(samples.data(), samples.size() / std::size_t(source.channels()),
                                   source.channels(), source.rate(), channel);
        const auto whole = sound_judge::decodeWithFfmpeg(path, row.kind.rate, channel);
        const auto alone = sound_judge::decodeWithFfmpeg(song, row.kind.rate, channel);
        ASSERT_TRUE(whole && alone);
        EXPECT_GE(heard.samples.size(), alone->samples.size()) << "the song is not heard whole";
        ASSERT_LE(heard.samples.size(), whole->samples.size())
            << "more of the tail heard than the ffmpeg command decodes: "
            << double(heard.samples.size() - alone->samples.size()) / row.kind.rate << " s after the song's "
            << double(alone->samples.size()) / row.kind.rate << " s, against "
            << double(whole->samples.size() - alone->samples.size()) / row.kind.rate << " s";
        float worst = 0;
        for (std::size_t i = 0; i < heard.samples.size(); ++i)
            worst = std::max(worst, std::abs(heard.samples[i] - whole->samples[i]));
        EXPECT_LT(worst, 1e-4f) << "not the ffmpeg command's samples";
    }
}

std::vector<RandomTail> randomTails() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const char* kind : {"Mp3Stereo44k", "Mp3Mono22k"})
            for (const char* size : {"30KB", "1MB"})
                for (const char* seed : {"1", "2", "3"})
                    all.push_back(std::string(kind) + "Then" + size + "OfSeed" + seed);
        return all;
    }();
    std::vector<RandomTail> rows;
    std::size_t at = 0;
    for (const Kind* kind : {&kMpegKinds[0], &kMpegKinds[2]})
        for (const std::size_t bytes : {std::size_t(30) << 10, std::size_t(1) << 20})
            for (const unsigned seed : {1u, 2u, 3u})
                rows.push_back({names[at++].c_str(), *kind, bytes, seed});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Tails, Mp3WithARandomTail, ::testing::ValuesIn(randomTails()),
                         [](const ::testing::TestParamInfo<RandomTail>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
