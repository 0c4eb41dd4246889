// The samples a song hands to its output, for files made by outside encoders (ffmpeg's MP3, MP2,
// WMA and ADPCM encoders, sox), judged against the ffmpeg command's own decode of each file: its
// waveform, pitch, level and whole length. Rows run side by side; no sound server is used.
#include "media_fixtures.h"
#include "platform/media/song_device.h"
#include "tests/support/sound_judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Command = std::vector<std::string>;

// A tone from ffmpeg's generator, swelling and fading so that each stretch differs.
std::string tone(int hz, int seconds) {
    return "sine=frequency=" + std::to_string(hz) + ":duration=" + std::to_string(seconds) +
           ",volume='0.5+0.4*sin(2*PI*0.7*t)':eval=frame";
}

// ffmpeg making `name` from a tone at `rate` with `channels`, encoded by `codec` with `more`.
Command ffmpegMakes(int hz, int seconds, int rate, int channels, const Command& more) {
    Command c = {"ffmpeg",
                 "-v",
                 "error",
                 "-f",
                 "lavfi",
                 "-i",
                 tone(hz, seconds),
                 "-ar",
                 std::to_string(rate),
                 "-ac",
                 std::to_string(channels)};
    c.insert(c.end(), more.begin(), more.end());
    return c;
}

struct Row {
    const char* name;
    const char* file;                // made in the row's own folder
    std::vector<Command> commands;   // each ends with the file (or a part) to make; "cat" joins
    std::int64_t headerLengthMs = 0; // when the header lies: the length it claims
    // The parts of other kinds the file is joined from, when it is: its sound is theirs, one
    // after another, each at its own rate, and nothing is lost or doubled where they join.
    std::vector<std::string> parts = {};
    // When the file is damaged: the file as it was before, whose sound is heard (the damaged
    // stretch may be left out).
    const char* undamaged = nullptr;
};

std::vector<Row> rows() {
    const auto mp3 = [](int rate, int channels, Command more) {
        more.insert(more.begin(), {"-c:a", "libmp3lame"});
        return ffmpegMakes(440, 3, rate, channels, more);
    };
    return {
        {"Mpeg1Layer3Stereo128k44k", "a.mp3", {mp3(44100, 2, {"-b:a", "128k", "-y", "a.mp3"})}},
        {"Mpeg1Layer3JointStereoVbr48k",
         "a.mp3",
         {mp3(48000, 2, {"-q:a", "2", "-joint_stereo", "1", "-y", "a.mp3"})}},
        {"Mpeg1Layer3Abr32kNoXing",
         "a.mp3",
         {mp3(32000, 2, {"-b:a", "96k", "-abr", "1", "-write_xing", "0", "-y", "a.mp3"})}},
        {"Mpeg2Layer3VbrMono22k", "a.mp3", {mp3(22050, 1, {"-q:a", "4", "-y", "a.mp3"})}},
        {"Mpeg2Layer3Mono16k", "a.mp3", {mp3(16000, 1, {"-b:a", "32k", "-y", "a.mp3"})}},
        {"Mpeg25Layer3Mono8k16kbps", "a.mp3", {mp3(8000, 1, {"-b:a", "16k", "-y", "a.mp3"})}},
        {"Mpeg25Layer3Stereo11k", "a.mp3", {mp3(11025, 2, {"-b:a", "24k", "-y", "a.mp3"})}},
        {"Mp3WithLargeId3v2PictureAndId3v1",
         "b.mp3",
         {mp3(44100, 2, {"-b:a", "128k", "-y", "a.mp3"}),
          {"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=1200x1200:duration=1", "-frames:v",
           "1", "-y", "cover.png"},
          {"ffmpeg",     "-v", "error", "-i",   "a.mp3",          "-i", "cover.png",    "-map", "0",
           "-map",       "1",  "-c",    "copy", "-id3v2_version", "3",  "-write_id3v1", "1",    "-metadata",
           "title=Song", "-y", "b.mp3"}}},
        // Two kilobytes of random bytes over the middle of the file, more than the decoder looks
        // through for the next frame unless asked to: the song goes on past the damage.
        {"Mp3WithTwoKilobytesOfRandomBytesInside",
         "a.mp3",
         {mp3(44100, 2, {"-b:a", "128k", "-y", "clean.mp3"}),
          {"cat", "clean.mp3", "a.mp3"},
          {"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "anoisesrc=seed=3:duration=0.1", "-ar", "44100",
           "-f", "u8", "-y", "noise.raw"},
          {"dd", "if=noise.raw", "of=a.mp3", "bs=1", "seek=24000", "count=2048", "conv=notrunc",
           "status=none"}},
         0,
         {},
         "clean.mp3"},
        {"Layer2NamedMp3",
         "a.mp3",
         {ffmpegMakes(440, 3, 48000, 2, {"-c:a", "mp2", "-b:a", "192k", "-f", "mp2", "-y", "a.mp3"})}},
        {"Layer2", "a.mp2", {ffmpegMakes(440, 3, 32000, 1, {"-c:a", "mp2", "-b:a", "64k", "-y", "a.mp2"})}},
        // The kind changes mid-song: stereo at 44.1 kHz, then mono at 22.05 kHz.
        {"Mp3JoinedStereoThenMono",
         "ab.mp3",
         {mp3(44100, 2, {"-b:a", "128k", "-write_xing", "0", "-y", "a.mp3"}),
          ffmpegMakes(660, 3, 22050, 1,
                      {"-c:a", "libmp3lame", "-b:a", "64k", "-write_xing", "0", "-y", "b.mp3"}),
          {"cat", "a.mp3", "b.mp3", "ab.mp3"}}},
        {"Mp3JoinedMono22kThenStereo48k",
         "ab.mp3",
         {mp3(22050, 1, {"-b:a", "64k", "-write_xing", "0", "-y", "a.mp3"}),
          ffmpegMakes(660, 3, 48000, 2,
                      {"-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0", "-y", "b.mp3"}),
          {"cat", "a.mp3", "b.mp3", "ab.mp3"}}},
        {"WmaV1Stereo",
         "a.wma",
         {ffmpegMakes(440, 3, 44100, 2, {"-c:a", "wmav1", "-b:a", "128k", "-y", "a.wma"})}},
        {"WmaV2Mono22k",
         "a.wma",
         {ffmpegMakes(440, 3, 22050, 1, {"-c:a", "wmav2", "-b:a", "48k", "-y", "a.wma"})}},
        {"WavMsAdpcm", "a.wav", {ffmpegMakes(440, 3, 22050, 2, {"-c:a", "adpcm_ms", "-y", "a.wav"})}},
        {"WavImaAdpcm", "a.wav", {ffmpegMakes(440, 3, 16000, 1, {"-c:a", "adpcm_ima_wav", "-y", "a.wav"})}},
        {"WavMuLaw", "a.wav", {ffmpegMakes(440, 3, 8000, 1, {"-c:a", "pcm_mulaw", "-y", "a.wav"})}},
        {"WavFloatFromSox",
         "a.wav",
         {{"sox", "-n", "-r", "44100", "-c", "2", "-e", "floating-point", "-b", "32", "a.wav", "synth", "3",
           "sine", "440", "fade", "0.5", "3", "0.5"}}},
        {"Wav24BitFromSox",
         "a.wav",
         {{"sox", "-n", "-r", "48000", "-c", "1", "-b", "24", "a.wav", "synth", "3", "sine", "440", "fade",
           "0.5", "3", "0.5"}}},
        {"Wav8BitFromSox",
         "a.wav",
         {{"sox", "-n", "-r", "11025", "-c", "1", "-b", "8", "a.wav", "synth", "3", "sine", "440", "fade",
           "0.5", "3", "0.5"}}},
        // The kind changes mid-song in a transport stream: stereo at 44.1 kHz, then mono at 32 kHz.
        {"TransportStreamStereoThenMono",
         "ab.ts",
         {ffmpegMakes(440, 3, 44100, 2, {"-c:a", "mp2", "-b:a", "192k", "-y", "a.ts"}),
          ffmpegMakes(660, 3, 32000, 1, {"-c:a", "mp2", "-b:a", "96k", "-y", "b.ts"}),
          {"cat", "a.ts", "b.ts", "ab.ts"}},
         0,
         {"a.ts", "b.ts"}},
        // MPEG layer II in a WAVE file, stereo at 44.1 kHz, then mono at half the rate, then
        // stereo again; the header is the first part's and the probe may say another's.
        {"Layer2WavStereoThenMonoAtHalfTheRateThenStereo",
         "aba.wav",
         {ffmpegMakes(440, 2, 44100, 2, {"-c:a", "mp2", "-b:a", "192k", "-f", "mp2", "-y", "a.mp2"}),
          ffmpegMakes(660, 2, 22050, 1, {"-c:a", "mp2", "-b:a", "64k", "-f", "mp2", "-y", "b.mp2"}),
          {"cat", "a.mp2", "b.mp2", "a.mp2", "aba.mp2"},
          {"ffmpeg", "-v", "error", "-i", "aba.mp2", "-c", "copy", "-f", "wav", "-y", "aba.wav"}},
         0,
         {"a.mp2", "b.mp2", "a.mp2"}},
        // Two program streams joined: the header's length is the first one's.
        {"ProgramStreamsJoined",
         "ab.mpg",
         {ffmpegMakes(440, 3, 48000, 2, {"-c:a", "mp2", "-b:a", "192k", "-f", "mpeg", "-y", "a.mpg"}),
          ffmpegMakes(660, 3, 48000, 2, {"-c:a", "mp2", "-b:a", "192k", "-f", "mpeg", "-y", "b.mpg"}),
          {"cat", "a.mpg", "b.mpg", "ab.mpg"}},
         3000},
    };
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

bool run(const std::string& folder, const Command& command) {
    if (command.front() == "cat") {
        std::ofstream out(folder + "/" + command.back(), std::ios::binary);
        for (std::size_t i = 1; i + 1 < command.size(); ++i) {
            std::ifstream in(folder + "/" + command[i], std::ios::binary);
            if (!in) return false;
            out << in.rdbuf();
        }
        return bool(out);
    }
    const std::string here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const bool done = media_test::runTool(command.front(), Command(command.begin() + 1, command.end()));
    std::filesystem::current_path(here);
    return done;
}

class SongSources : public ::testing::TestWithParam<Row> {
protected:
    // What was heard of a file joined from parts of other kinds is the parts' sound one after the
    // other, at the song's rate: sample for sample as long (a sample of rounding a part), and in
    // step with them past the join, so that nothing was lost or doubled there.
    void expectThePartsJoined(const sound_judge::Sound& heard, const std::vector<std::string>& parts) const {
        std::vector<std::string> paths;
        for (const std::string& part : parts) paths.push_back(folder + "/" + part);
        const auto reference = sound_judge::decodePartsJoined(paths, heard.rate);
        const auto first = sound_judge::decodePartsJoined({paths.front()}, heard.rate);
        ASSERT_TRUE(reference && first) << "a part decodes to nothing";
        const auto verdict = sound_judge::judge(heard, *reference);
        EXPECT_TRUE(verdict.good) << verdict.describe();
        EXPECT_NEAR(double(heard.samples.size()), double(reference->samples.size()), double(parts.size()))
            << "samples lost or doubled where the parts join";
        // From a twentieth of a second after the join (where the decoder's filter still rings
        // with the part before), a quarter of a second.
        const std::size_t from = first->samples.size() + std::size_t(heard.rate / 20),
                          n = std::size_t(heard.rate / 4);
        ASSERT_LE(from + n, std::min(heard.samples.size(), reference->samples.size()));
        EXPECT_GT(
            sound_judge::correlationInStep(heard.samples.data() + from, reference->samples.data() + from, n),
            0.99)
            << "the sound after the join is not in step with the parts'";
    }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("song-sources-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_P(SongSources, HandsTheOutputWhatTheFileHolds) {
    const Row& row = GetParam();
    for (const Command& command : row.commands) ASSERT_TRUE(run(folder, command)) << command.front();
    const std::string path = folder + "/" + row.file;
    auto opened = media::openSongSource(path);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<media::SampleSource>>(opened)) << "not opened";
    auto& source = *std::get<std::unique_ptr<media::SampleSource>>(opened);
    if (row.headerLengthMs > 0) {
        EXPECT_NEAR(source.lengthMs(), row.headerLengthMs, 200) << "the header does not lie";
    }
    std::vector<float> samples;
    std::vector<float> chunk(4096 * std::size_t(source.channels()));
    for (std::int64_t got; (got = source.read(chunk.data(), 4096)) > 0;)
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * source.channels());
    const sound_judge::Sound heard = sound_judge::firstChannel(
        samples.data(), samples.size() / std::size_t(source.channels()), source.channels(), source.rate());
    if (row.parts.empty()) {
        const auto verdict =
            sound_judge::judgeAgainstFile(heard, row.undamaged ? folder + "/" + row.undamaged : path);
        EXPECT_TRUE(verdict.good) << verdict.describe();
    } else {
        expectThePartsJoined(heard, row.parts);
    }
    EXPECT_FALSE(source.cutShort());
}

INSTANTIATE_TEST_SUITE_P(OutsideEncoders, SongSources, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

namespace {

// A seek past the end gives nothing and breaks nothing; a seek back hands over the file from
// there, by each decoder.
TEST(SongSourcesSeek, PastTheEndGivesNothingAndBackGivesTheFileFromThere) {
    const std::string folder =
        std::filesystem::temp_directory_path() / ("song-sources-seek-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"a.wma", "a.mp3", "a.wav"}) {
        SCOPED_TRACE(name);
        const std::string path = folder + "/" + name;
        // A rising tone: each moment of it is found in one place only.
        ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                                                   "aevalsrc=0.5*sin(2*PI*(200+150*t)*t):d=3", "-ar", "44100",
                                                   "-ac", "2", "-y", path}));
        auto opened = media::openSongSource(path);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<media::SampleSource>>(opened));
        auto& source = *std::get<std::unique_ptr<media::SampleSource>>(opened);
        std::vector<float> chunk(4096 * std::size_t(source.channels()));
        (void)source.seek(source.lengthMs() + 1000);
        std::int64_t past = 0;
        for (std::int64_t got; (got = source.read(chunk.data(), 4096)) > 0;) past += got;
        EXPECT_LT(past, source.rate() / 10) << "a seek past the end still gives sound";
        ASSERT_TRUE(source.seek(1000));
        std::vector<float> samples;
        for (std::int64_t got; (got = source.read(chunk.data(), 4096)) > 0;)
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * source.channels());
        sound_judge::Expectation fromThere;
        fromThere.whole = false;
        const auto verdict = sound_judge::judgeAgainstFile(
            sound_judge::firstChannel(samples.data(), samples.size() / std::size_t(source.channels()),
                                      source.channels(), source.rate()),
            path, fromThere);
        EXPECT_TRUE(verdict.good) << verdict.describe();
        EXPECT_NEAR(verdict.offsetSeconds, 1.0, 0.06) << verdict.describe();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// Bytes this process has read so far (of files and pipes), or with "syscr:" its calls to read
// them, as the kernel counts them.
std::int64_t bytesReadSoFar(const std::string& counted = "rchar:") {
    std::ifstream io("/proc/self/io");
    for (std::string word; io >> word;)
        if (word == counted) {
            std::int64_t bytes = 0;
            io >> bytes;
            return bytes;
        }
    return -1;
}

// A song file followed by a long tail its decoder searches for more sound.
struct TailRow {
    const char* name;
    const char* file;
    Command make;    // makes the file in its folder
    bool randomTail; // random bytes; zeros otherwise
};

void PrintTo(const TailRow& row, std::ostream* out) { *out << row.name; }

class SongSourcesTail : public ::testing::TestWithParam<TailRow> {};

// The sound before a long stretch that holds no frame (a file's tail of zeros or random bytes,
// damage) is handed over before that stretch is searched: a decoder that searched it first held
// the sound back meanwhile, and the output ran dry before the song's last frames (heard as a gap
// before them on a busy machine).
TEST_P(SongSourcesTail, TheLastSoundIsHandedOverBeforeTheTailIsSearched) {
    const TailRow& row = GetParam();
    const std::string folder = std::filesystem::temp_directory_path() /
                               ("song-sources-tail-" + std::to_string(getpid()) + "-" + row.name);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + row.file;
    ASSERT_TRUE(run(folder, row.make));
    constexpr std::size_t kTailBytes = 1 << 20;
    {
        std::string tail(kTailBytes, '\0');
        std::mt19937 random(11);
        if (row.randomTail)
            for (char& b : tail) b = char(random());
        std::ofstream(path, std::ios::binary | std::ios::app) << tail;
    }
    const std::int64_t callsBefore = bytesReadSoFar("syscr:");
    auto opened = media::openSongSource(path);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<media::SampleSource>>(opened));
    auto& source = *std::get<std::unique_ptr<media::SampleSource>>(opened);
    std::vector<float> chunk(4096 * std::size_t(source.channels()));
    std::int64_t frames = 0, readByTheLastSound = 0;
    for (;;) {
        const std::int64_t before = bytesReadSoFar();
        const std::int64_t got = source.read(chunk.data(), 4096);
        if (got <= 0) break;
        frames += got;
        readByTheLastSound = bytesReadSoFar() - before;
    }
    EXPECT_NEAR(double(frames), double(source.rate()), source.rate() * 0.1)
        << "the song's second is not all there";
    EXPECT_LT(readByTheLastSound, std::int64_t(kTailBytes / 4))
        << "the tail was searched before the last sound was handed over";
    // The search goes through the tail in large reads: read a byte at a time, a megabyte took
    // seconds, and the next song waited for it.
    EXPECT_LT(bytesReadSoFar("syscr:") - callsBefore, 1000) << "the file was read in small pieces";
    std::filesystem::remove_all(folder);
}

// A second of sound by each decoder: libmpg123's (an MP3) and FFmpeg's (MPEG layer II named .mp2).
INSTANTIATE_TEST_SUITE_P(
    Decoders, SongSourcesTail,
    ::testing::Values(TailRow{"Mp3ThenZeros", "a.mp3",
                              ffmpegMakes(440, 1, 48000, 2, {"-c:a", "libmp3lame", "-y", "a.mp3"}), false},
                      TailRow{"Mp2ThenRandomBytes", "a.mp2",
                              ffmpegMakes(440, 1, 44100, 2, {"-c:a", "mp2", "-y", "a.mp2"}), true}),
    [](const ::testing::TestParamInfo<TailRow>& info) { return std::string(info.param.name); });

} // namespace
