// The media layer with no sound server, and with one that takes connections and never answers
// (a stopped one): every open and command answers at once, none waits on the server.
#include "media_fixtures.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "quick_command.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

using media_test::quickly;

class NoSoundServer : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        socket_ = scratch + "/server";
        setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
        wav_ = scratch + "/tone.wav";
        ASSERT_TRUE(media_test::runTool(
            "sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", wav_, "synth", "3", "sine", "440"}));
    }
    void TearDown() override {
        (void)media::mciSend("close all");
        if (listener_ >= 0) ::close(listener_);
        FormsTest::TearDown();
    }
    // A server that takes connections into its queue and never says a word.
    void listenSilently() {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener_, 16), 0);
    }
    std::string socket_, wav_;
    int listener_ = -1;
};

// The open answers at once and its device says why once it is done; a play sent meanwhile
// answers with why too.
TEST_F(NoSoundServer, EverySongIsRefusedWithWhy) {
    const std::string mid = scratch + "/song.mid", mp3 = scratch + "/tune.mp3";
    writeFile(mid, media_test::midiFile(1000, 0));
    ASSERT_TRUE(media_test::runTool(
        "ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=1", "-c:a", "libmp3lame", "-y", mp3}));
    for (const auto& [file, type] :
         {std::pair{wav_, "waveaudio"}, std::pair{mid, "sequencer"}, std::pair{mp3, "MPEGVideo"}}) {
        SCOPED_TRACE(type);
        ASSERT_EQ(quickly("open \"" + file + "\" type " + type + " alias mp3").error, 0u);
        (void)quickly("play mp3");
        EXPECT_EQ(media_test::lengthOnceOpen("mp3").error,
                  static_cast<unsigned>(media::MciError::NoSoundOutput));
        EXPECT_EQ(quickly("status mp3 mode").reply, "stopped");
        EXPECT_EQ(quickly("play mp3").error, static_cast<unsigned>(media::MciError::NoSoundOutput));
        (void)quickly("close mp3");
    }
    EXPECT_NE(media::errorText(278).find("No sound server answers"), std::string::npos);
}

TEST_F(NoSoundServer, AServerThatNeverAnswersHoldsNoCommand) {
    listenSilently();
    ASSERT_EQ(quickly("open \"" + wav_ + "\" type waveaudio alias mp3").error, 0u);
    EXPECT_EQ(media_test::lengthOnceOpen("mp3").reply, "3000");
    for (const char* command : {"play mp3", "status mp3 position", "pause mp3", "play mp3", "stop mp3",
                                "play mp3 from 1000", "seek mp3 to 0", "close mp3"})
        (void)quickly(command);
}

} // namespace
