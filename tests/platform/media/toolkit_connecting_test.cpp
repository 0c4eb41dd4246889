// The toolkit connects to the sound server as the first song's output is made, and again after it
// lost the server. A song opened while that connection is on its way up (a loaded machine, or a
// server slow to answer: here a stopped one) is not refused for it: it loads and plays once the
// connection is up. Should the server go instead, the song is refused as having no sound output,
// and the next one plays once a server answers. Nothing crashes on the way.
//
// Its first row needs a toolkit that has not connected yet: this program holds this test alone.
#include "media_fixtures.h"
#include "platform/forms/end_routines.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"
#include "platform/media/media_thread.h"
#include "platform/media/toolkit_sound.h"
#include "song_timeline.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <future>
#include <memory>
#include <pulse/introspect.h>

namespace {

// Armed: the server is killed as the toolkit next asks it for its outputs, which it does as it
// connects, and waits for.
std::atomic<media_test::OwnSoundServer*> killOnDeviceList{nullptr};

} // namespace

// Stands in for the sound library's: kills the server first when armed.
extern "C" __attribute__((visibility("default"))) pa_operation*
pa_context_get_sink_info_list(pa_context* c, pa_sink_info_cb_t callback, void* userdata) {
    using List = pa_operation* (*)(pa_context*, pa_sink_info_cb_t, void*);
    static const auto list = reinterpret_cast<List>(dlsym(RTLD_NEXT, "pa_context_get_sink_info_list"));
    if (media_test::OwnSoundServer* server = killOnDeviceList.exchange(nullptr)) server->kill();
    return list(c, callback, userdata);
}

namespace {

using namespace std::chrono_literals;
using media::ToolkitSound;
using media_test::within;

class ToolkitConnecting : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        server_ = std::make_unique<media_test::OwnSoundServer>(scratch + "/server");
        setenv("PULSE_SERVER", server_->address().c_str(), 1);
    }
    void TearDown() override {
        killOnDeviceList = nullptr;
        (void)media::mciSend("close all");
        server_->kill(); // a toolkit connection still on its way up fails, and the media thread goes on
        if (!mediaThreadAnswers(30s)) {
            // The program's end would wait for it for good.
            ADD_FAILURE() << "the media thread is held for good";
            std::fflush(nullptr);
            std::_Exit(1);
        }
        server_.reset();
        // As the program does before it ends: the media thread ends first, and the toolkit's word
        // of the failed connections with it, so that nothing of the toolkit's runs there while
        // the process takes the toolkit down.
        forms::runEndRoutines();
        FormsTest::TearDown();
    }
    std::string song(const std::string& name) {
        const std::string path = scratch + "/" + name;
        EXPECT_TRUE(media_test::runTool("ffmpeg",
                                        {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=3",
                                         "-c:a", "libmp3lame", "-y", path}));
        return path;
    }
    static unsigned open(const std::string& path, const std::string& alias) {
        return media::mciSend("open \"" + path + "\" type MPEGVideo alias " + alias).error;
    }
    static bool connecting() { return media::toolkitSound() == ToolkitSound::Connecting; }
    // Whether the media thread runs what is given to it within `limit`.
    static bool mediaThreadAnswers(std::chrono::milliseconds limit) {
        auto ran = std::make_shared<std::promise<void>>();
        media::MediaThread::get()->post([ran] { ran->set_value(); });
        return ran->get_future().wait_for(limit) == std::future_status::ready;
    }
    std::unique_ptr<media_test::OwnSoundServer> server_;
};

TEST_F(ToolkitConnecting, ASongOpenedWhileTheToolkitConnectsWaitsForItAndIsRefusedOnlyIfItFails) {
    const std::string first = song("first.mp3"), second = song("second.mp3"), third = song("third.mp3");
    auto refused = [](const std::string& alias) {
        return within(10s, [&] {
            return media::mciSend("play " + alias).error == unsigned(media::MciError::NoSoundOutput);
        });
    };
    ASSERT_TRUE(server_->start());
    {
        SCOPED_TRACE("the first connection fails: the server goes as the toolkit connects");
        ASSERT_EQ(media::toolkitSound(), ToolkitSound::Ready) << "the toolkit has connected before this test";
        server_->pause();
        EXPECT_EQ(open(first, "one"), 0u);
        ASSERT_TRUE(within(10s, connecting)) << "the toolkit does not connect as the first song opens";
        EXPECT_EQ(open(second, "two"), 0u) << "refused while the toolkit connects";
        server_->kill();
        // The song whose output was made as the connection failed has no device: it is refused too.
        EXPECT_TRUE(refused("one")) << "the song is not refused as having no sound output";
        EXPECT_TRUE(refused("two")) << "the song is not refused as having no sound output";
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
    {
        SCOPED_TRACE("a connection anew, answered late");
        ASSERT_TRUE(server_->start());
        server_->pause();
        ASSERT_TRUE(within(20s, connecting)) << "the toolkit does not connect anew";
        EXPECT_EQ(open(third, "three"), 0u) << "refused while the toolkit connects";
        server_->resume();
        EXPECT_TRUE(within(10s, [] { return media::mciSend("status three mode").reply == "stopped"; }));
        ASSERT_EQ(media::mciSend("play three").error, 0u);
        std::string said;
        EXPECT_TRUE(media_test::playsPast("three", 200, 10s, said)) << "it said:" << said;
        EXPECT_TRUE(within(10s, [] { return media_test::loudestSampleHeard(300) > 0.02; }))
            << "nothing heard";
        ASSERT_EQ(media::mciSend("close all").error, 0u);
    }
    {
        SCOPED_TRACE("the server goes as the toolkit, connecting anew, asks for its outputs");
        server_->kill();
        ASSERT_TRUE(server_->start());
        killOnDeviceList = server_.get();
        EXPECT_TRUE(within(20s, [] { return (void)media::toolkitSound(), killOnDeviceList == nullptr; }))
            << "the toolkit does not connect anew";
        if (!mediaThreadAnswers(10s)) {
            // The toolkit waits for good on the thread it connects on, and the program's end with it.
            ADD_FAILURE() << "the media thread waits for good on a connection that failed";
            std::fflush(nullptr);
            std::_Exit(1);
        }
        ASSERT_TRUE(server_->start());
        std::string said;
        EXPECT_TRUE(within(20s,
                           [&] {
                               if (open(first, "four") != 0) return false;
                               if (media::mciSend("play four").error == 0 &&
                                   media_test::playsPast("four", 200, 5s, said))
                                   return true;
                               (void)media::mciSend("close four");
                               return false;
                           }))
            << "the next song does not play once a server answers; it said:" << said;
    }
}

} // namespace
