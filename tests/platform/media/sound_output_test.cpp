// Songs through the program's own sound output on a sound server of the test's own, PulseAudio or
// PipeWire's pulse server: a song is heard from its first sample; a server that stalls stands the
// song's clock still and the song goes on with it; one killed ends the song as lost and the next song finds it back; one that refuses
// the cookie is told as such; one reached by tcp: or named in client.conf only is found.
#include "heard_sound.h"
#include "media_fixtures.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "quick_command.h"
#include "tests/support/sound_judge.h"

#include <signal.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using media_test::OwnSoundServer;
using media_test::quickly;
using media_test::SoundServerAddress;
using media_test::SoundServerKind;
using media_test::within;

std::int64_t position() {
    const auto answer = media::mciSend("status mp3 position");
    return answer.error != 0 || answer.reply.empty() ? -1 : std::stoll(answer.reply);
}

struct Song {
    const char* file;
    const char* type;
};
const Song kSongs[] = {{"tone.wav", "waveaudio"}, {"tone.mp3", "MPEGVideo"}, {"tone.mid", "sequencer"}};

class OwnServerSongs : public forms::testing::FormsTest, public testing::WithParamInterface<SoundServerKind> {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_TRUE(media_test::runTool("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16",
                                                scratch + "/tone.wav", "synth", "10", "sine", "440"}));
        ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=10",
                                                   "-c:a", "libmp3lame", "-y", scratch + "/tone.mp3"}));
        writeFile(scratch + "/tone.mid", media_test::midiFile(10000, 0));
    }
    void TearDown() override {
        (void)media::mciSend("close all");
        server_.reset();
        FormsTest::TearDown();
    }
    void startServer(media_test::SoundServerOptions options = {}) {
        options.kind = GetParam();
        server_ = std::make_unique<OwnSoundServer>(scratch + "/server", options);
        server_->reachFromThisProcess();
        ASSERT_TRUE(server_->start());
    }
    // Opens the song as "mp3" and waits for its open, which runs off this thread, to be done: 0,
    // or why it failed (the device of a failed open is closed again).
    unsigned open(const Song& song) {
        const unsigned sent =
            media::mciSend("open \"" + scratch + "/" + song.file + "\" type " + song.type + " alias mp3")
                .error;
        if (sent != 0) return sent;
        const unsigned done = media_test::lengthOnceOpen("mp3").error;
        if (done != 0) (void)media::mciSend("close mp3");
        return done;
    }
    std::unique_ptr<OwnSoundServer> server_;
};

TEST_P(OwnServerSongs, AStalledServerStandsTheClockStillAndTheSongGoesOnWithIt) {
    startServer();
    for (const Song& song : kSongs) {
        SCOPED_TRACE(song.file);
        ASSERT_EQ(open(song), 0u);
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        ASSERT_TRUE(within(10s, [] { return position() > 500; })) << "the song does not move";
        server_->pause();
        std::this_thread::sleep_for(300ms);
        const std::int64_t stalled = position();
        std::this_thread::sleep_for(1500ms);
        EXPECT_LE(position(), stalled + 160) << "the clock ran while nothing was heard";
        // No command waits on the stalled server.
        for (const char* command : {"status mp3 position", "status mp3 mode", "pause mp3", "resume mp3"})
            (void)quickly(command);
        server_->resume();
        EXPECT_TRUE(within(10s, [&] { return position() > stalled + 500; })) << "the song does not go on";
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
}

// A server stalled longer than the sound library waits for an answer refuses what was asked
// meanwhile (the play-out of the song's end, a resume) as not answered in time: each is asked
// again, so the song's end is heard once the server answers, whole and once, and the song ends
// there instead of standing at its end for good.
//
// Under PipeWire the stall is its pulse server's, the program the library talks to. Stopping
// PipeWire itself as well would stop the test sink's clock, and a stopped null sink plays the
// whole stall's worth of cycles at once when it goes on: the pulse server cannot keep up with
// them ("queue full", its monitor "overrun recover ... skip"), and whatever any client plays
// then is heard cut into pieces and out of order, an outside player's sound just as ours. A
// listener's sink runs on its own clock through a stalled pulse server, as this one does.
TEST_P(OwnServerSongs, WhatAServerStalledPastTheLibrarysWaitRefusedIsAskedAgain) {
    startServer();
    const std::string sweep = scratch + "/sweep.wav";
    ASSERT_TRUE(media_test::makeSweep(sweep, "pcm_s16le", 22050, 10));
    ASSERT_EQ(media::mciSend("open \"" + sweep + "\" type waveaudio alias mp3").error, 0u);
    const pid_t pulseServer =
        GetParam() == SoundServerKind::PipeWire ? server_->processNamed("pipewire-pulse") : 0;
    ASSERT_NE(pulseServer, -1) << "PipeWire's pulse server was not found";
    const auto stall = [&](bool stop) {
        if (pulseServer > 0)
            ::kill(pulseServer, stop ? SIGSTOP : SIGCONT);
        else if (stop)
            server_->pause();
        else
            server_->resume();
    };
    sound_judge::MonitorRecording heard;
    ASSERT_TRUE(heard.recording());
    ASSERT_EQ(media::mciSend("play mp3 from 9000").error, 0u);
    // All of it handed over, the server asked to play it out, and held there; then the server
    // stalls as the song is let go.
    ASSERT_TRUE(within(10s, [] { return position() >= 9800; })) << "the song does not move";
    EXPECT_EQ(quickly("pause mp3").error, 0u);
    stall(true);
    EXPECT_EQ(quickly("resume mp3").error, 0u);
    std::this_thread::sleep_for(32s); // the library waits 30 s for an answer
    stall(false);
    EXPECT_TRUE(within(5s, [] { return media::mciSend("status mp3 mode").reply == "stopped"; }))
        << "the song stands at its end";
    EXPECT_EQ(media::mciSend("status mp3 position").reply, "10000");
    std::this_thread::sleep_for(500ms);
    // Heard: the song's last second, whole, once and in order, the pause's moment of silence left out.
    const std::optional<sound_judge::Sound> file =
        sound_judge::decodeWithFfmpeg(sweep, sound_judge::kMonitorRate);
    ASSERT_TRUE(file);
    const sound_judge::Sound lastSecond{
        file->rate, std::vector<float>(file->samples.begin() + 9 * file->rate, file->samples.end())};
    const sound_judge::Verdict verdict =
        sound_judge::judge(sound_judge::withoutPauses(heard.stop()), lastSecond);
    EXPECT_TRUE(verdict.good) << verdict.describe();
}

// A song is heard from its first sample: each file is noise from its first sample on (below the
// frequencies where resamplers differ), so a part missing at the start of what the output played
// shows as where in the file the heard sound begins. Kinds the server takes at its own rate and
// those it resamples alike.
TEST_P(OwnServerSongs, ASongIsHeardFromItsFirstSample) {
    startServer();
    struct Noise {
        const char* file;
        const char* type;
        const char* rate;
        const char* channels;
        const char* codec;
    };
    const Noise songs[] = {{"noise48k.wav", "waveaudio", "48000", "2", "pcm_s16le"},
                           {"noise22k.wav", "waveaudio", "22050", "1", "pcm_s16le"},
                           {"noise.mp3", "MPEGVideo", "44100", "2", "libmp3lame"}};
    for (const Noise& song : songs) {
        SCOPED_TRACE(song.file);
        const std::string path = scratch + "/" + song.file;
        ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                                                   std::string("anoisesrc=d=1.5:c=pink:a=0.5:r=") + song.rate,
                                                   "-af", "lowpass=f=5000,lowpass=f=5000", "-ac",
                                                   song.channels, "-c:a", song.codec, "-y", path}));
        // Each is played a few times: where in the server's cycle a stream begins is chance.
        for (int time = 0; time < 3; ++time) {
            ASSERT_EQ(media::mciSend("open \"" + path + "\" type " + song.type + " alias mp3").error, 0u);
            ASSERT_EQ(media_test::lengthOnceOpen("mp3").error, 0u);
            sound_judge::MonitorRecording heard;
            ASSERT_TRUE(heard.recording()) << heard.why();
            ASSERT_EQ(media::mciSend("play mp3").error, 0u);
            EXPECT_TRUE(within(10s, [] { return media::mciSend("status mp3 mode").reply == "stopped"; }));
            std::this_thread::sleep_for(300ms);
            const sound_judge::Verdict verdict = sound_judge::judgeAgainstFile(heard.stop(), path);
            EXPECT_TRUE(verdict.good) << verdict.describe();
            EXPECT_NEAR(verdict.offsetSeconds, verdict.fileBeginsSeconds, 0.001)
                << "the first " << (verdict.offsetSeconds - verdict.fileBeginsSeconds) * 1000
                << " ms of the song were not heard";
            ASSERT_EQ(media::mciSend("close mp3").error, 0u);
        }
    }
}

TEST_P(OwnServerSongs, AKilledServerEndsTheSongAsLostAndTheNextSongFindsItBack) {
    startServer();
    for (const Song& song : kSongs) {
        SCOPED_TRACE(song.file);
        ASSERT_EQ(open(song), 0u);
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        ASSERT_TRUE(within(10s, [] { return position() > 300; })) << "the song does not move";
        server_->kill();
        EXPECT_TRUE(within(5s, [] {
            return media::mciSend("status mp3 position").error == unsigned(media::MciError::SoundLost);
        }));
        EXPECT_EQ(media::mciSend("status mp3 mode").reply, "stopped");
        EXPECT_EQ(media::mciSend("play mp3").error, unsigned(media::MciError::SoundLost));
        ASSERT_EQ(media::mciSend("close all").error, 0u);
        EXPECT_EQ(open(song), unsigned(media::MciError::NoSoundOutput));
        ASSERT_TRUE(server_->start());
        ASSERT_EQ(open(song), 0u);
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        EXPECT_TRUE(within(10s, [] { return position() > 300; }))
            << "the song does not move on the server back";
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
}

TEST_P(OwnServerSongs, AServerThatRefusesTheCookieIsToldAsRefusing) {
    if (!OwnSoundServer::canRefuseCookie(GetParam())) GTEST_SKIP() << "this server checks no cookie";
    startServer({.refusesCookie = true});
    for (const Song& song : kSongs)
        EXPECT_EQ(open(song), unsigned(media::MciError::ServerRefused)) << song.file;
    EXPECT_NE(media::errorText(unsigned(media::MciError::ServerRefused)).find("refused the connection"),
              std::string::npos);
}

TEST_P(OwnServerSongs, AServerReachedByTcpOrNamedInClientConfPlays) {
    for (const SoundServerAddress address : {SoundServerAddress::Tcp, SoundServerAddress::ClientConf}) {
        SCOPED_TRACE(address == SoundServerAddress::Tcp ? "tcp:" : "client.conf");
        startServer({.address = address});
        for (const Song& song : kSongs) {
            SCOPED_TRACE(song.file);
            ASSERT_EQ(open(song), 0u);
            ASSERT_EQ(media::mciSend("play mp3").error, 0u);
            EXPECT_TRUE(within(10s, [] { return position() > 300; })) << "the song does not move";
            ASSERT_EQ(media::mciSend("close all").error, 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, OwnServerSongs,
                         testing::Values(SoundServerKind::PulseAudio, SoundServerKind::PipeWire),
                         [](const testing::TestParamInfo<SoundServerKind>& info) {
                             return info.param == SoundServerKind::PipeWire ? "PipeWire" : "PulseAudio";
                         });

} // namespace
