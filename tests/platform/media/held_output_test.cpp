// A song on a sound server of the test's own whose output the server holds (suspends, as it does
// when another program takes the device): the song waits as it does for a stalled server, its
// clock standing, however long the hold and however many holds at different places, and goes on
// from where it was held once the output comes back, to its end. Judged by what the server's
// output plays, against the ffmpeg tool's decode of the same file. On PulseAudio only:
// PipeWire's pulse server keeps a sink that plays a stream running whatever it is asked, so
// there is no hold to wait out there.
#include "heard_sound.h"
#include "media_fixtures.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "quick_command.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

namespace {

using namespace std::chrono_literals;
using media_test::HeardSound;
using media_test::OwnSoundServer;
using media_test::SoundServerKind;
using media_test::within;

constexpr int kSongMs = 10000;

std::int64_t position() {
    const auto answer = media::mciSend("status mp3 position");
    return answer.error != 0 || answer.reply.empty() ? -1 : std::stoll(answer.reply);
}
std::string mode() { return media::mciSend("status mp3 mode").reply; }

enum class Song { Wav, Midi };
// Where the holds come: one past the library's patience and the stuck stream's, four short ones
// at four places, one before the song starts and one while its end plays out.
enum class Holds { OneLong, FourShort, AtTheStartAndTheEnd };

class HeldOutput : public forms::testing::FormsTest,
                   public testing::WithParamInterface<std::tuple<Song, Holds>> {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        switch (song()) {
        case Song::Wav: ASSERT_TRUE(media_test::makeSweep(file(), "pcm_s16le", 22050, kSongMs / 1000)); break;
        case Song::Midi:
            writeFile(file(), media_test::midiFile(kSongMs, 0, media_test::MidiInstrument::Organ));
        }
        server_ = std::make_unique<OwnSoundServer>(
            scratch + "/server", media_test::SoundServerOptions{SoundServerKind::PulseAudio});
        server_->reachFromThisProcess();
        ASSERT_TRUE(server_->start());
    }
    void TearDown() override {
        (void)hold(false);
        (void)media::mciSend("close all");
        server_.reset();
        FormsTest::TearDown();
    }
    Song song() const { return std::get<0>(GetParam()); }
    std::string file() const { return scratch + (song() == Song::Wav ? "/sweep.wav" : "/organ.mid"); }
    static bool hold(bool held) {
        return media_test::runTool("pactl", {"suspend-sink", "@DEFAULT_SINK@", held ? "1" : "0"});
    }
    // Holds the output for `span`: the song's clock stands meanwhile (where the server holds it)
    // and the song stays playing, and no command waits.
    void holdFor(std::chrono::milliseconds span) {
        ASSERT_TRUE(hold(true));
        std::this_thread::sleep_for(300ms);
        const std::int64_t held = position();
        for (auto waited = 0ms; waited < span; waited += 500ms) {
            std::this_thread::sleep_for(500ms);
            EXPECT_EQ(media_test::quickly("status mp3 mode").reply, "playing")
                << waited.count() << " ms held";
            EXPECT_LE(position(), held + 160)
                << "the clock ran while nothing was heard, " << waited.count() << " ms held";
        }
        ASSERT_TRUE(hold(false));
    }
    void waitForPosition(std::int64_t ms) {
        ASSERT_TRUE(within(15s, [&] { return position() >= ms; }))
            << "the song does not reach " << ms << " ms";
    }
    std::unique_ptr<OwnSoundServer> server_;
};

TEST_P(HeldOutput, WaitsLikeAStallAndGoesOnWhereHeldToTheEnd) {
    ASSERT_EQ(media::mciSend("open \"" + file() + "\" type " +
                             (song() == Song::Midi ? "sequencer" : "waveaudio") + " alias mp3")
                  .error,
              0u);
    HeardSound heard;
    ASSERT_TRUE(heard.started());
    std::int64_t from = 0;
    switch (std::get<1>(GetParam())) {
    case Holds::OneLong:
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        waitForPosition(1500);
        holdFor(10s);
        break;
    case Holds::FourShort:
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        for (std::int64_t at : {1500, 3500, 5500, 7500}) {
            waitForPosition(at);
            holdFor(2500ms);
        }
        break;
    case Holds::AtTheStartAndTheEnd:
        from = song() == Song::Midi ? 0 : 7000; // a MIDI note sounds from its start only
        // Open first (a MIDI song's sound font loads meanwhile, for longer on a loaded machine):
        // until then the song reads not ready, held or not.
        ASSERT_TRUE(within(15s, [] { return mode() != "not ready"; })) << "the song does not open";
        ASSERT_TRUE(hold(true));
        ASSERT_EQ(media::mciSend("play mp3 from " + std::to_string(from)).error, 0u);
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(mode(), "playing");
        EXPECT_LE(position(), from + 160) << "the clock ran before anything was heard";
        ASSERT_TRUE(hold(false));
        // All of it handed over, its end playing out.
        waitForPosition(kSongMs - 300);
        holdFor(2500ms);
        break;
    }
    ASSERT_TRUE(within(20s, [] { return mode() == "stopped"; })) << "the song does not end";
    EXPECT_EQ(media::mciSend("status mp3 position").error, 0u) << "the song ended as lost";
    EXPECT_EQ(position(), kSongMs) << "the song did not end at its end";
    std::this_thread::sleep_for(500ms); // what the output still plays reaches the monitor
    const std::vector<std::int16_t>& sound = heard.stop();
    const double expected = double(kSongMs - from) / 1000;
    if (song() == Song::Midi) {
        // The organ's note sounds as long as it is held, and a moment after.
        const double seconds =
            double(media_test::soundingPart(sound, HeardSound::kHeardRate).size()) / HeardSound::kHeardRate;
        EXPECT_GE(seconds, expected - 0.4);
        EXPECT_LE(seconds, expected + 0.8);
        return;
    }
    const media_test::SweepHeard sweep = media_test::compareSweep(sound, media_test::decodedByFfmpeg(file()));
    EXPECT_NEAR(sweep.heardSeconds, expected, 0.3) << "the length heard";
    EXPECT_NEAR(sweep.fileSecondsFrom, double(from) / 1000, 0.2) << "where the sound began";
    EXPECT_LE(sweep.misplacedSeconds, 0.2) << "a piece of the song was left out or heard twice";
    EXPECT_LE(sweep.loudestHeard, sweep.loudestInFile * 21 / 20) << "louder than the file";
    EXPECT_GE(sweep.loudestHeard, sweep.loudestInFile * 3 / 4) << "quieter than the file";
}

std::string rowName(const testing::TestParamInfo<HeldOutput::ParamType>& info) {
    const Song song = std::get<0>(info.param);
    const Holds holds = std::get<1>(info.param);
    return std::string(song == Song::Wav ? "Wav" : "Midi") + (holds == Holds::OneLong ? "OneLongHold"
                                                              : holds == Holds::FourShort
                                                                  ? "FourShortHolds"
                                                                  : "HeldAtTheStartAndTheEnd");
}

INSTANTIATE_TEST_SUITE_P(Songs, HeldOutput,
                         testing::Combine(testing::Values(Song::Wav, Song::Midi),
                                          testing::Values(Holds::OneLong, Holds::FourShort,
                                                          Holds::AtTheStartAndTheEnd)),
                         rowName);

} // namespace
