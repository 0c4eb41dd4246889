// The backend's sound output failing or taking no sound as a song starts, with the program's
// mends to the toolkit linked in as the player links them: the output's connection to the server
// is refused here on demand, which is what a server that goes in that moment does to it, or the
// output opens held at the server, as one that stops taking sound. Or the backend makes no output
// at all: its decoder is starved here, as a backend that waits for good before its first sound.
#include "media_fixtures.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "platform/media/media_thread.h"
#include "song_timeline.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <future>
#include <pulse/stream.h>
#include <thread>

namespace {

std::atomic<bool> refuseOutputs{false};
std::atomic<bool> holdNextOutput{false};    // the next output opens held at the server: it takes no sound
std::atomic<bool> starveNextDecoder{false}; // the next decoder to decode gives no sound, for good
std::atomic<const void*> starved{nullptr};

} // namespace

// Stands in for the sound library's: refuses a new output, or opens the next one held, as asked.
extern "C" __attribute__((visibility("default"))) int
pa_stream_connect_playback(pa_stream* s, const char* dev, const pa_buffer_attr* attr, pa_stream_flags_t flags,
                           const pa_cvolume* volume, pa_stream* syncStream) {
    using Connect = int (*)(pa_stream*, const char*, const pa_buffer_attr*, pa_stream_flags_t,
                            const pa_cvolume*, pa_stream*);
    static const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "pa_stream_connect_playback"));
    if (refuseOutputs) return -1;
    if (holdNextOutput.exchange(false)) flags = pa_stream_flags_t(flags | PA_STREAM_START_CORKED);
    return connect(s, dev, attr, flags, volume, syncStream);
}

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace {

// The decoding library comes with the toolkit's backend, loaded for itself: it is not found
// after this program, only by its name.
template <typename Function>
Function decoding(const char* name) {
    return reinterpret_cast<Function>(dlsym(dlopen("libavcodec.so.59", RTLD_LAZY | RTLD_NOLOAD), name));
}

} // namespace

// Stand in for the decoding library's: the decoder starved takes every piece of the file and
// gives nothing back ("try again"), so that its threads wait, idle, for good.
extern "C" __attribute__((visibility("default"))) int avcodec_receive_frame(AVCodecContext* context,
                                                                            AVFrame* frame) {
    static const auto receive = decoding<int (*)(AVCodecContext*, AVFrame*)>("avcodec_receive_frame");
    if (starveNextDecoder.exchange(false)) starved = context;
    if (context == starved.load()) return -EAGAIN;
    return receive(context, frame);
}

extern "C" __attribute__((visibility("default"))) int avcodec_send_packet(AVCodecContext* context,
                                                                          const AVPacket* packet) {
    static const auto send = decoding<int (*)(AVCodecContext*, const AVPacket*)>("avcodec_send_packet");
    if (context == starved.load()) return 0;
    return send(context, packet);
}

namespace {

using namespace std::chrono_literals;
using media_test::within;

class ToolkitOutput : public forms::testing::FormsTest {
protected:
    void TearDown() override {
        refuseOutputs = false;
        holdNextOutput = false;
        starveNextDecoder = false;
        starved = nullptr;
        (void)media::mciSend("close all");
        auto idle = std::make_shared<std::promise<void>>();
        media::MediaThread::get()->post([idle] { idle->set_value(); });
        idle->get_future().wait_for(30s);
        FormsTest::TearDown();
    }
    static std::string mode() { return media::mciSend("status mp3 mode").reply; }
    static unsigned positionError() { return media::mciSend("status mp3 position").error; }
    static void openLoaded(const std::string& path) {
        ASSERT_EQ(media::mciSend("open \"" + path + "\" type MPEGVideo alias mp3").error, 0u);
        ASSERT_TRUE(within(10s, [] { return mode() != "not ready"; })) << path << " does not load";
    }
};

// A song whose output cannot open as it starts, or opens held and takes no sound, ends as lost
// with the server still there: no crash, no song standing still for good. The next song plays
// as if nothing had been.
TEST_F(ToolkitOutput, ASongWhoseOutputFailsOrTakesNoSoundEndsAsLost) {
    REQUIRE_SOUND_SERVER();
    const std::string mp3 = scratch + "/tune one.mp3";
    ASSERT_TRUE(media_test::runTool(
        "ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=30", "-c:a", "libmp3lame", "-y", mp3}));
    struct Case {
        const char* fault;
        std::atomic<bool>& flag;
    };
    const Case cases[] = {{"refused", refuseOutputs}, {"held", holdNextOutput}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        openLoaded(mp3);
        c.flag = true;
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        // Lost as the backend writes through the refused output, or by standing still (a held
        // output, or a backend on a loaded machine slow to open one at all): ten seconds at most.
        EXPECT_TRUE(within(25s, [] { return positionError() == unsigned(media::MciError::SoundLost); }))
            << "the song stands still: " << mode() << " at " << media::mciSend("status mp3 position").reply;
        EXPECT_EQ(mode(), "stopped");
        ASSERT_EQ(media::mciSend("close all").error, 0u);

        c.flag = false;
        openLoaded(mp3);
        ASSERT_EQ(media::mciSend("play mp3").error, 0u);
        std::string said;
        EXPECT_TRUE(media_test::playsPast("mp3", 300, 10s, said))
            << "the next song does not move; it said:" << said;
        EXPECT_TRUE(within(10s, [] { return media_test::loudestSampleHeard(300) > 0.02; }))
            << "nothing heard";
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
}

// A song whose backend makes no output for it (here its decoder gives nothing) is started afresh
// from where it stands, and plays and is heard, with the server there all along. One whose file
// has gone meanwhile ends there.
TEST_F(ToolkitOutput, ASongWhoseBackendMakesNoOutputIsStartedAfresh) {
    REQUIRE_SOUND_SERVER();
    struct Case {
        const char* name;
        const char* play;
        std::int64_t pastMs; // where it plays past after its fresh start
        bool fileGoes;
    };
    const Case cases[] = {
        {"from its start", "play mp3", 500, false},
        {"from five seconds in", "play mp3 from 5000", 5500, false},
        {"its file gone meanwhile", "play mp3", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string mp3 = scratch + "/tune, " + c.name + ".mp3";
        ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=30",
                                                   "-c:a", "libmp3lame", "-y", mp3}));
        openLoaded(mp3);
        starved = nullptr;
        starveNextDecoder = true;
        ASSERT_EQ(media::mciSend(c.play).error, 0u);
        if (c.fileGoes) {
            ASSERT_EQ(std::remove(mp3.c_str()), 0);
            EXPECT_TRUE(within(10s, [] { return mode() == "stopped"; })) << "still " << mode();
        } else {
            std::string said;
            EXPECT_TRUE(media_test::playsPast("mp3", c.pastMs, 10s, said))
                << "the song does not move; it said:" << said;
            EXPECT_TRUE(within(10s, [] { return media_test::loudestSampleHeard(300) > 0.02; }))
                << "nothing heard";
            EXPECT_EQ(mode(), "playing");
        }
        EXPECT_NE(starved.load(), nullptr) << "the backend decoded nothing, or not through the stand-in";
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
}

} // namespace
