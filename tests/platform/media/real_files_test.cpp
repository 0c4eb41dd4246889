// Real files on the test's own sound server: made at test time, opened by their true type,
// played, paused, resumed, stopped and closed through the command strings.
#include "media_fixtures.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/sound_device.h"
#include "song_timeline.h"
#include "tests/support/sound_judge.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using media_test::within;

std::int64_t number(const std::string& reply) { return reply.empty() ? -1 : std::stoll(reply); }

class RealFiles : public forms::testing::FormsTest {
protected:
    void TearDown() override {
        (void)media::mciSend("close all");
        FormsTest::TearDown();
    }
    std::string make(const std::string& name) { return scratch + "/" + name; }
    // A stretch of the song, at the volume set.
    static sound_judge::Expectation heardWhilePlaying(double gain = 1.0) {
        sound_judge::Expectation stretch;
        stretch.whole = false;
        stretch.gain = gain;
        return stretch;
    }
    // Plays the song from its start to its end and judges all the server played against the
    // file's decode.
    static sound_judge::Verdict heardWhole(const std::string& path, const std::string& type) {
        openLoaded(path, type);
        sound_judge::MonitorRecording ear;
        EXPECT_TRUE(ear.recording()) << "the monitor is not heard";
        EXPECT_EQ(media::mciSend("play mp3").error, 0u);
        EXPECT_TRUE(within(30s, [] { return mode() == "stopped"; })) << "the song does not end";
        return sound_judge::judgeAgainstFile(ear.stop(), path);
    }

    static std::int64_t position() { return number(media::mciSend("status mp3 position").reply); }
    static std::string mode() { return media::mciSend("status mp3 mode").reply; }
    // Opens a file as "mp3" and waits for it to load: a file the decoders are slow to load is
    // handed over loading, and its length is known once it has loaded.
    static void openLoaded(const std::string& path, const std::string& type) {
        ASSERT_EQ(media::mciSend("open \"" + path + "\" type " + type + " alias mp3").error, 0u);
        EXPECT_TRUE(within(10s, [] { return mode() != "not ready"; })) << path << " does not load";
    }

    // Opens, checks the length, plays and hears it (as the file holds it, or for a MIDI song at
    // its note's pitch), pauses, resumes, stops and closes.
    void playThrough(const std::string& path, const std::string& type, std::int64_t trueLengthMs,
                     double notePitch = 0) {
        SCOPED_TRACE(path);
        openLoaded(path, type);
        const std::int64_t length = number(media::mciSend("status mp3 length").reply);
        EXPECT_NEAR(length, trueLengthMs, trueLengthMs * 0.02);
        ASSERT_EQ(media::mciSend("setaudio mp3 volume to 996").error, 0u);
        sound_judge::MonitorRecording ear;
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        EXPECT_EQ(mode(), "playing");
        EXPECT_TRUE(within(10s, [] { return position() > 1000; })) << "the song does not move";
        const sound_judge::Sound heard = ear.stop();
        // Paused before what was heard is judged: on a busy machine the judging outlasts the song.
        ASSERT_EQ(media::mciSend("pause mp3").error, 0u);
        const std::int64_t paused = position();
        if (notePitch > 0) {
            EXPECT_NEAR(sound_judge::dominantPitch(heard), notePitch, notePitch * 0.03);
        } else {
            const auto verdict = sound_judge::judgeAgainstFile(heard, path, heardWhilePlaying(0.996));
            EXPECT_TRUE(verdict.good) << verdict.describe();
        }
        EXPECT_GT(paused, 200);
        std::this_thread::sleep_for(400ms); // a paused song stays where it is
        EXPECT_NEAR(position(), paused, 30);
        EXPECT_EQ(mode(), "paused");
        // As the play button does: a second open fails and the play resumes.
        EXPECT_NE(media::mciSend("open \"" + path + "\" type " + type + " alias mp3").error, 0u);
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        // Past what the server held at the pause: the song is handed over again.
        EXPECT_TRUE(within(10s, [&] { return position() > paused + 600; }))
            << "the resumed song does not move: " << mode() << " at " << position() << " paused at "
            << paused;
        ASSERT_EQ(media::mciSend("stop mp3").error, 0u);
        EXPECT_EQ(mode(), "stopped");
        // At the end the position stays at the length, which is how the player sees a song end:
        // the length where the data ended, a little past the header's for some files.
        ASSERT_EQ(media::mciSend("play mp3 from " + std::to_string(length - 300)).error, 0u);
        EXPECT_TRUE(within(15s, [] { return mode() != "playing"; })) << "the song does not end";
        EXPECT_EQ(mode(), "stopped");
        const std::int64_t dataLength = number(media::mciSend("status mp3 length").reply);
        EXPECT_EQ(position(), dataLength);
        EXPECT_NEAR(dataLength, trueLengthMs, trueLengthMs * 0.03);
        ASSERT_EQ(media::mciSend("close all").error, 0u);
        EXPECT_NE(media::mciSend("status mp3 mode").error, 0u);
    }
};

TEST_F(RealFiles, WavMp3WmaAndMidiPlay) {
    REQUIRE_SOUND_SERVER();
    const std::string wav = make("tone.wav"), mp3 = make("tone one.mp3"), wma = make("tone.wma"),
                      mid = make("song.mid");
    ASSERT_TRUE(media_test::runTool(
        "sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "2.5", "sine", "440"}));
    for (const auto& [out, codec] : {std::pair{mp3, "libmp3lame"}, std::pair{wma, "wmav2"}})
        ASSERT_TRUE(media_test::runTool("ffmpeg",
                                        {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3",
                                         "-ac", "2", "-c:a", codec, "-y", out}));
    writeFile(mid, media_test::midiFile(2500, 500));

    playThrough(wav, "waveaudio", 2500);
    playThrough(mp3, "MPEGVideo", 3000);
    playThrough(wma, "MPEGVideo2", 3000);
    playThrough(mid, "sequencer", 3000, 440);
}

// MP3s of every rate and channel count the form has, one with damage inside, and a file of
// another kind under an MP3's name: each plays through at its true length.
TEST_F(RealFiles, Mp3sOfEveryKindAndAMisnamedSongPlay) {
    REQUIRE_SOUND_SERVER();
    struct Kind {
        const char* name;
        std::vector<std::string> encode;
    };
    const std::vector<Kind> kinds = {
        {"mono 22 kHz.mp3", {"-ar", "22050", "-ac", "1", "-c:a", "libmp3lame"}},
        {"8 kHz.mp3", {"-ar", "8000", "-ac", "1", "-c:a", "libmp3lame"}},
        {"48 kHz vbr.mp3", {"-ar", "48000", "-ac", "2", "-c:a", "libmp3lame", "-q:a", "4"}},
        {"damaged inside.mp3", {"-ar", "44100", "-ac", "2", "-c:a", "libmp3lame"}},
        {"a wma inside.mp3", {"-ac", "2", "-c:a", "wmav2", "-f", "asf"}},
    };
    for (const Kind& kind : kinds) {
        const std::string path = make(kind.name);
        std::vector<std::string> args = {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3"};
        args.insert(args.end(), kind.encode.begin(), kind.encode.end());
        args.insert(args.end(), {"-y", path});
        ASSERT_TRUE(media_test::runTool("ffmpeg", args)) << kind.name;
        if (std::string(kind.name) == "damaged inside.mp3") {
            std::string bytes = readFile(path);
            std::mt19937 random(11);
            for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 700; ++i)
                bytes[i] = static_cast<char>(random());
            writeFile(path, bytes);
        }
        playThrough(path, "MPEGVideo", 3000);
    }
}

// MIDI files that once never ended or ended early: each shows its true length and ends there.
TEST_F(RealFiles, TroublesomeMidiFilesEndAtTheirTrueLength) {
    REQUIRE_SOUND_SERVER();
    for (const auto& song : media_test::troublesomeMidiSongs()) {
        SCOPED_TRACE(song.name);
        const std::string path = make("song.mid");
        writeFile(path, song.bytes);
        openLoaded(path, "sequencer");
        EXPECT_EQ(number(media::mciSend("status mp3 length").reply), song.lengthMs);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        EXPECT_TRUE(within(std::chrono::milliseconds(song.lengthMs) + 3s, [] { return mode() == "stopped"; }))
            << "the song does not end";
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(song.lengthMs - 300))
            << "the song ended early";
        EXPECT_EQ(position(), song.lengthMs);
        ASSERT_EQ(media::mciSend("close mp3").error, 0u);
    }
}

// A variable bit rate MP3 without a frame count shows its true length.
TEST_F(RealFiles, AVariableBitRateMp3ShowsItsTrueLength) {
    REQUIRE_SOUND_SERVER();
    const std::string mp3 = make("vbr.mp3");
    ASSERT_TRUE(media_test::makeVbrMp3WithoutFrameCount(mp3, 5));
    openLoaded(mp3, "MPEGVideo");
    EXPECT_NEAR(number(media::mciSend("status mp3 length").reply), 10000, 100);
}

// A song started before the program's first command sounds at once; its own open takes it over
// playing, and the play that follows goes on rather than starting again. Any other open drops it.
TEST_F(RealFiles, APrestartedWaveIsTakenOverByItsOpen) {
    REQUIRE_SOUND_SERVER();
    const std::string wav = make("early.wav"), other = make("other.wav");
    for (const std::string& file : {wav, other})
        ASSERT_TRUE(media_test::runTool(
            "sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", file, "synth", "3", "sine", "440"}));

    media::PrestartedWave early = media::prestartWave(wav, 996);
    ASSERT_TRUE(early.device);
    sound_judge::MonitorRecording ear;
    std::this_thread::sleep_for(600ms);
    media::keepForOpen(std::move(early));
    ASSERT_EQ(media::mciSend("open \"" + wav + "\" type waveaudio alias mp3").error, 0u);
    EXPECT_EQ(media::mciSend("status mp3 mode").reply, "playing");
    const std::int64_t taken = number(media::mciSend("status mp3 position").reply);
    EXPECT_GT(taken, 200);
    ASSERT_EQ(media::mciSend("play mp3").error, 0u);
    EXPECT_GE(number(media::mciSend("status mp3 position").reply), taken);
    EXPECT_EQ(number(media::mciSend("status mp3 length").reply), 3000);
    // Judged once taken over: on a busy machine the judge may take longer than the song lasts.
    const auto verdict = sound_judge::judgeAgainstFile(ear.stop(), wav, heardWhilePlaying(0.996));
    EXPECT_TRUE(verdict.good) << "before the open: " << verdict.describe();
    ASSERT_EQ(media::mciSend("close all").error, 0u);

    media::keepForOpen(media::prestartWave(wav, 996));
    openLoaded(other, "waveaudio");
    EXPECT_EQ(media::mciSend("status mp3 mode").reply, "stopped");
    // What the server had already mixed before the drop may still reach its monitor; the song
    // lasts three seconds, so a song left playing would still be heard after this wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_LT(media_test::loudestSampleHeard(300), 0.001) << "the dropped song still sounds";
    ASSERT_EQ(media::mciSend("close all").error, 0u);
}

// On a busy machine the program may load for longer than its song lasts: a prestarted song that
// has played to its end is found there by its open, and the open's play does not play it again.
// A play after that starts it over, as after any song's end.
TEST_F(RealFiles, APrestartedWavePlayedThroughBeforeItsOpenIsNotPlayedAgain) {
    REQUIRE_SOUND_SERVER();
    const std::string wav = make("short.wav");
    ASSERT_TRUE(media_test::runTool(
        "sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "0.3", "sine", "440"}));
    media::PrestartedWave early = media::prestartWave(wav, 996);
    ASSERT_TRUE(early.device);
    media::Device& device = *early.device;
    ASSERT_TRUE(within(10s, [&] { return device.mode() == media::Mode::Stopped; })) << "it does not end";
    media::keepForOpen(std::move(early));

    ASSERT_EQ(media::mciSend("open \"" + wav + "\" type waveaudio alias mp3").error, 0u);
    ASSERT_EQ(media::mciSend("play mp3").error, 0u);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(position(), 300);
    EXPECT_LT(media_test::loudestSampleHeard(500), 0.001) << "the song was played again";

    ASSERT_EQ(media::mciSend("play mp3").error, 0u);
    EXPECT_LT(position(), 300);
    EXPECT_TRUE(within(10s, [] { return mode() == "stopped" && position() == 300; })) << "it does not end";
}

// The player closes a playing song and opens the next at every change of song: however soon
// after its start a compressed song is closed, the next one opens, plays and sounds.
TEST_F(RealFiles, SongsClosedWhilePlayingLeaveTheNextOneWorking) {
    REQUIRE_SOUND_SERVER();
    const std::string mp3 = make("first.mp3"), wma = make("next.wma");
    for (const auto& [out, codec] : {std::pair{mp3, "libmp3lame"}, std::pair{wma, "wmav2"}})
        ASSERT_TRUE(media_test::runTool("ffmpeg",
                                        {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3",
                                         "-ac", "2", "-c:a", codec, "-y", out}));
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(media::mciSend("open \"" + mp3 + "\" type MPEGVideo alias mp3").error, 0u);
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        if (round % 2) {
            EXPECT_TRUE(within(10s, [] { return position() > 100; })) << "the song does not move";
        }
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
    ASSERT_EQ(media::mciSend("open \"" + wma + "\" type MPEGVideo2 alias mp3").error, 0u);
    sound_judge::MonitorRecording ear;
    ASSERT_EQ(media::mciSend("play mp3").error, 0u);
    EXPECT_TRUE(within(10s, [] { return position() > 800; })) << "the next song does not move";
    const auto verdict = sound_judge::judgeAgainstFile(ear.stop(), wma, heardWhilePlaying());
    EXPECT_TRUE(verdict.good) << verdict.describe();
}

TEST_F(RealFiles, DamagedFilesFailToOpen) {
    const std::string wav = make("tone.wav"), cut = make("cut.mp3"), noise = make("noise.wav"),
                      noiseMid = make("noise.mid");
    ASSERT_TRUE(
        media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=1", "-y", cut}));
    writeFile(cut, readFile(cut).substr(0, 100));
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    writeFile(noise, bytes);
    writeFile(noiseMid, "MThd" + bytes);
    for (const auto& [path, type] :
         {std::pair{cut, "MPEGVideo"}, std::pair{noise, "waveaudio"}, std::pair{noiseMid, "sequencer"},
          std::pair{make("missing.mp3"), "MPEGVideo"}}) {
        // The open fails, or (a file the decoders are slow to load) its load does.
        const auto start = std::chrono::steady_clock::now();
        if (media::mciSend("open \"" + path + "\" type " + type + " alias mp3").error == 0) {
            EXPECT_TRUE(within(10s, [] { return mode() != "not ready"; })) << path;
            EXPECT_EQ(media::mciSend("play mp3").error, unsigned(media::MciError::CannotLoad)) << path;
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 6s) << path;
        EXPECT_NE(media::mciSend("status mp3 length").error, 0u) << path;
        (void)media::mciSend("close all");
    }
}

} // namespace

namespace {

// Nothing but a regular file opens as a song, by any device type, and the refusal is at once:
// without it a FIFO holds the open (and the program's one thread) until a writer comes.
TEST_F(RealFiles, AFifoOrDeviceNeverOpensAndNeverWaits) {
    const std::string fifo = make("fifo.wav"), midiFifo = make("fifo.mid"), link = make("zero.mp3");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(midiFifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", link.c_str()), 0);
    for (const auto& [path, type] :
         {std::pair{fifo, "waveaudio"}, std::pair{fifo, "MPEGVideo"}, std::pair{fifo, "MPEGVideo2"},
          std::pair{midiFifo, "sequencer"}, std::pair{link, "MPEGVideo"}, std::pair{scratch, "waveaudio"}}) {
        EXPECT_EQ(media::mciSend("open \"" + path + "\" type " + type + " alias mp3").error,
                  unsigned(media::MciError::CannotLoad))
            << path << " as " << type;
    }
    // The start of a song before the window (a file named on the command line) refuses it too.
    EXPECT_FALSE(media::prestartWave(fifo, 996).device);
}

// A song whose file is cut while it plays ends where the data does, by our own wave client (plain
// PCM) and by the backend (a u-law WAVE), and says why: the player shows it and moves on.
TEST_F(RealFiles, ASongCutWhilePlayingEndsWithWhy) {
    REQUIRE_SOUND_SERVER();
    struct Cut {
        const char* name;
        const char* type;
        std::vector<std::string> make; // the tool and its arguments, the file last
        off_t bytesLeft;               // about a second of sound
    };
    const std::vector<Cut> cuts = {
        {"long.wav",
         "waveaudio",
         {"sox", "-n", "-r", "8000", "-c", "1", "-e", "signed-integer"},
         100 + 16000},
        {"long ulaw.wav", "waveaudio", {"sox", "-n", "-r", "8000", "-c", "1", "-e", "u-law"}, 100 + 8000},
        {"long.mp3",
         "MPEGVideo",
         {"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=200", "-ar", "8000",
          "-ac", "1", "-c:a", "libmp3lame", "-b:a", "16k", "-y"},
         2000},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const std::string path = make(cut.name);
        std::vector<std::string> arguments(cut.make.begin() + 1, cut.make.end());
        arguments.push_back(path);
        if (cut.make.front() == "sox") arguments.insert(arguments.end(), {"synth", "200", "sine", "440"});
        ASSERT_TRUE(media_test::runTool(cut.make.front(), arguments));
        openLoaded(path, cut.type);
        EXPECT_NEAR(number(media::mciSend("status mp3 length").reply), 200000, 200);
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        ASSERT_TRUE(within(10s, [] { return position() > 100; })) << "the song does not move";
        ASSERT_EQ(::truncate(path.c_str(), cut.bytesLeft), 0);
        EXPECT_TRUE(within(15s, [] { return mode() == "stopped"; })) << "the cut song never ends";
        EXPECT_EQ(media::mciSend("status mp3 position").error, unsigned(media::MciError::FileCut));
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
}

// Places past a song sent while it opens are refused once it is open, as an open song refuses
// them: nothing plays, the song stays at its start and keeps its own length.
TEST_F(RealFiles, PlacesPastASongSentWhileItOpensAreRefusedOnceOpen) {
    REQUIRE_SOUND_SERVER();
    const std::string wav = make("tone.wav"), mp3 = make("tone.mp3");
    ASSERT_TRUE(media_test::runTool(
        "sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", "3", "sine", "440"}));
    ASSERT_TRUE(media_test::runTool(
        "ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=3", "-c:a", "libmp3lame", "-y", mp3}));
    for (const auto& [path, type] : {std::pair{wav, "waveaudio"}, std::pair{mp3, "MPEGVideo"}}) {
        for (const char* places :
             {"from 9000000000000000000", "from 0 to 9000000000000000000", "from 2500000"}) {
            SCOPED_TRACE(path + " " + places);
            ASSERT_EQ(media::mciSend("open \"" + path + "\" type " + type + " alias mp3").error, 0u);
            const unsigned meanwhile = media::mciSend(std::string("play mp3 ") + places).error;
            EXPECT_TRUE(meanwhile == 0 || meanwhile == unsigned(media::MciError::OutOfRange)) << meanwhile;
            EXPECT_TRUE(within(10s, [] { return mode() != "not ready"; }));
            EXPECT_EQ(mode(), "stopped");
            EXPECT_EQ(position(), 0);
            EXPECT_NEAR(number(media::mciSend("status mp3 length").reply), 3000, 60);
            EXPECT_EQ(media::mciSend(std::string("play mp3 ") + places).error,
                      unsigned(media::MciError::OutOfRange));
            ASSERT_EQ(media::mciSend("close all").error, 0u);
        }
    }
}

// Names are bytes: a song whose name holds a double quote opens and plays, by the word the
// command layer makes for it, and the command strings stay as they were for other names.
TEST_F(RealFiles, ASongWhoseNameHoldsAQuotePlays) {
    REQUIRE_SOUND_SERVER();
    const std::string mp3 = make("say \"hi\".mp3"), wav = make("say \"hi\".wav");
    ASSERT_TRUE(
        media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3",
                                       "-ac", "2", "-c:a", "libmp3lame", "-y", mp3}));
    ASSERT_TRUE(media_test::runTool(
        "sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "3", "sine", "440"}));
    EXPECT_EQ(media::fileWord(make("plain.mp3")), "\"" + make("plain.mp3") + "\"");
    for (const auto& [path, type] : {std::pair{mp3, "MPEGVideo"}, std::pair{wav, "waveaudio"}}) {
        SCOPED_TRACE(path);
        const std::string word = media::fileWord(path);
        EXPECT_EQ(word.find('"'), std::string::npos);
        ASSERT_EQ(media::mciSend("open " + word + " type " + type + " alias mp3").error, 0u);
        sound_judge::MonitorRecording ear;
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        EXPECT_TRUE(within(10s, [] { return position() > 800; })) << "the song does not move";
        const auto verdict = sound_judge::judgeAgainstFile(ear.stop(), path, heardWhilePlaying());
        EXPECT_TRUE(verdict.good) << verdict.describe();
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
    EXPECT_EQ(media::nameOfFileWord(media::fileWord(mp3)), mp3);
    EXPECT_FALSE(media::nameOfFileWord("<file:999>"));
}

} // namespace

namespace {

struct WholeSong {
    const char* name;
    const char* file;
    std::vector<std::vector<std::string>> encodes; // ffmpeg's arguments for each part, joined in turn
    std::int64_t lengthMs;                         // what its data holds
};

void PrintTo(const WholeSong& song, std::ostream* out) { *out << song.name; }

class WholeSongs : public RealFiles, public ::testing::WithParamInterface<WholeSong> {};

// What the server plays of a whole song, from its start to its end, is what the file holds, in
// its waveform, pitch, level and length: MP3s of the common kinds, and songs decoded by FFmpeg
// whose kind changes mid-way or whose data goes on past the length their header gives.
TEST_P(WholeSongs, AreHeardAsTheirFileHoldsThem) {
    REQUIRE_SOUND_SERVER();
    const WholeSong& song = GetParam();
    std::string joined;
    for (std::size_t i = 0; i < song.encodes.size(); ++i) {
        const std::string part = make(std::to_string(i) + "-" + song.file);
        const int hz = 440 + 220 * int(i);
        std::vector<std::string> args = {"-v",
                                         "error",
                                         "-f",
                                         "lavfi",
                                         "-i",
                                         "sine=frequency=" + std::to_string(hz) + ":duration=" +
                                             std::to_string(song.lengthMs / 1000 / song.encodes.size()) +
                                             ",volume='0.5+0.4*sin(2*PI*0.7*t)':eval=frame"};
        args.insert(args.end(), song.encodes[i].begin(), song.encodes[i].end());
        args.insert(args.end(), {"-y", part});
        ASSERT_TRUE(media_test::runTool("ffmpeg", args)) << part;
        joined += readFile(part);
    }
    const std::string path = make(song.file);
    writeFile(path, joined);
    const auto verdict = heardWhole(path, "MPEGVideo");
    EXPECT_TRUE(verdict.good) << verdict.describe();
    EXPECT_NEAR(number(media::mciSend("status mp3 length").reply), song.lengthMs, 150);
    EXPECT_EQ(position(), number(media::mciSend("status mp3 length").reply));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WholeSongs,
    ::testing::Values(WholeSong{"Mp3Stereo128k44k",
                                "a.mp3",
                                {{"-ar", "44100", "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k"}},
                                2000},
                      WholeSong{"Mp3VbrMono22k",
                                "a.mp3",
                                {{"-ar", "22050", "-ac", "1", "-c:a", "libmp3lame", "-q:a", "4"}},
                                2000},
                      WholeSong{"Mp3Mono8k16kbps",
                                "a.mp3",
                                {{"-ar", "8000", "-ac", "1", "-c:a", "libmp3lame", "-b:a", "16k"}},
                                2000},
                      WholeSong{"TransportStreamStereoThenMono",
                                "a.ts",
                                {{"-ar", "44100", "-ac", "2", "-c:a", "mp2"},
                                 {"-ar", "32000", "-ac", "1", "-c:a", "mp2"}},
                                4000},
                      WholeSong{"ProgramStreamsJoined",
                                "a.mpg",
                                {{"-ar", "48000", "-ac", "2", "-c:a", "mp2", "-f", "mpeg"},
                                 {"-ar", "48000", "-ac", "2", "-c:a", "mp2", "-f", "mpeg"}},
                                6000}),
    [](const ::testing::TestParamInfo<WholeSong>& info) { return std::string(info.param.name); });

} // namespace
