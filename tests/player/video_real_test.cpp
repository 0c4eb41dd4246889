// A real AVI through the media layer: the video window opens at the film's natural size, shows
// pictures, and its caption follows the playing film.
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/video_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"
#include "tests/platform/media/media_fixtures.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// The frame number before the "/" of a caption such as "37/100".
// The caption is the film's name, two blanks and "frame/length".
int frameOf(const std::string& caption) {
    const std::size_t counter = caption.rfind(' ') + 1;
    return std::atoi(caption.substr(counter, caption.find('/', counter) - counter).c_str());
}

// Lets the film run for a while in real time, with the window's events handled.
void runFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

class RealVideo : public forms::testing::FormsTest {};

TEST_F(RealVideo, AnAviPlaysAtItsNaturalSizeAndTheCaptionAdvances) {
    REQUIRE_SOUND_SERVER();
    const std::string avi = driveC + "/Films/clip.avi";
    writeFile(avi, "");
    ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                                               "testsrc=size=320x240:rate=25:duration=4", "-f", "lavfi", "-i",
                                               "sine=duration=4", "-c:v", "mpeg4", "-shortest", "-y", avi}));
    ASSERT_TRUE(sys::ChDrive("C:"));
    ASSERT_TRUE(sys::ChDir("C:\\Films"));
    player::setCommandLine("");
    (void)player::playerWindow.get();
    ASSERT_TRUE(player::openVideoWindow("C:\\Films\\clip.avi"));
    player::VideoWindow& v = *player::videoWindow;
    // The film is read off the window's thread; the window's poll takes it once it is ready.
    ASSERT_TRUE(media_test::within(std::chrono::seconds(10), [&] {
        QCoreApplication::processEvents();
        clock.advance(100);
        return v.module1.endPoint > 0;
    }));
    EXPECT_EQ(v.Width(), 320 * 15);
    EXPECT_EQ(v.Height(), 240 * 15);
    // Four seconds at 25 frames a second; the sound track may add a frame.
    EXPECT_NEAR(v.module1.endPoint, 100, 1);
    EXPECT_EQ(v.HScroll1.Max(), v.module1.endPoint);
    const std::string length = "/" + std::to_string(v.module1.endPoint);

    runFor(std::chrono::milliseconds(800));
    clock.advance(100);
    const int early = frameOf(v.Caption());
    EXPECT_EQ(v.Caption(), "clip.avi  " + std::to_string(early) + length);
    runFor(std::chrono::milliseconds(800));
    clock.advance(100);
    const int later = frameOf(v.Caption());
    EXPECT_GT(later, early) << v.Caption();
    EXPECT_TRUE(forms::testing::grabPng(v, scratch + "/video_real.png"));
    if (const char* dir = std::getenv("MELVOX_SCREENSHOTS"))
        forms::testing::grabPng(v, std::string(dir) + "/video.png");

    v.exf_Click();
    EXPECT_EQ(endCalls, 1);
}

} // namespace
