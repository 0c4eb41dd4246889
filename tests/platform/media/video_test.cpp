// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Videos in a child of a hidden picture box: natural size, frames against milliseconds, the
// child stretched by "put window", and double speed.
#include "media_fixtures.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/window_handle.h"
#include "platform/media/mci.h"
#include "platform/media/mci_error.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using namespace std::chrono_literals;

class VideoForm : public forms::Form {
public:
    VideoForm() : Form({.Caption = "video", .Width = 6000, .Height = 5000}) {}
    forms::PictureBox Picture1{this, {0, 0, 4410, 2910}, {.BorderStyle = 0, .Visible = false}};
};

class Video : public forms::testing::FormsTest {
protected:
    void TearDown() override {
        (void)media::mciSend("Close All");
        FormsTest::TearDown();
    }
    // Whether the window shows something other than black within two seconds.
    static bool showsPicture(QWidget& window) {
        for (int i = 0; i < 100; ++i) {
            QCoreApplication::processEvents();
            const QImage shot = window.grab().toImage();
            for (int y = 0; y < shot.height(); y += 7)
                for (int x = 0; x < shot.width(); x += 7)
                    if (qGray(shot.pixel(x, y)) > 40)
                        return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Film played per real time, once the output is under way: the best of a few windows, since
    // a busy machine can starve the decoder for a while (which only ever slows it).
    static double playRate(const std::string& alias) {
        const std::string query = "status " + alias + " position";
        const double first = std::stod(ask(query));
        for (int i = 0; i < 100 && std::stod(ask(query)) == first; ++i)
            std::this_thread::sleep_for(20ms);
        double best = 0;
        for (int window = 0; window < 4; ++window) {
            const auto t0 = std::chrono::steady_clock::now();
            const double p0 = std::stod(ask(query));
            std::this_thread::sleep_for(400ms);
            const double played = std::stod(ask(query)) - p0;
            best = std::max(best, played / std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        return best;
    }
    static std::string ask(const std::string& command) {
        const auto answer = media::mciSend(command);
        EXPECT_EQ(answer.error, 0u) << command << ": " << media::errorText(answer.error);
        return answer.reply;
    }
};

TEST_F(Video, AviAndMpegOpenInTheirWindowWithTheirSizeFramesAndSpeed) {
    REQUIRE_SOUND_SERVER();
    VideoForm form;
    forms::testing::loadForm(form);
    const std::int64_t handle = form.Picture1.hWnd();
    ASSERT_NE(handle, 0);
    const std::string avi = scratch + "/clip.avi", mpg = scratch + "/clip.mpg";
    for (const auto& [out, codec] : {std::pair{avi, "mpeg4"}, std::pair{mpg, "mpeg1video"}})
        ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=8",
                                                   "-f", "lavfi", "-i", "sine=duration=8", "-c:v", codec, "-shortest",
                                                   "-y", out}));
    for (const auto& [path, type] : {std::pair{avi, "AviVideo"}, std::pair{mpg, "MPEGVideo"}}) {
        SCOPED_TRACE(path);
        ask("open " + path + " type " + type + " Alias movie parent " + std::to_string(handle) + " Style 1073741824");
        EXPECT_EQ(ask("Where movie destination"), "0 0 320 240");
        ask("set movie time format ms");
        const double ms = std::stod(ask("status movie length"));
        ask("set movie time format frames");
        const double frames = std::stod(ask("status movie length"));
        EXPECT_NEAR(ms, 8000, 160);
        EXPECT_EQ(frames, std::round(ms * 25 / 1000));

        ask("put movie window at 0 0 294 194");
        QWidget* parent = forms::windowOfHandle(handle);
        ASSERT_NE(parent, nullptr);
        const auto children = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(children.size(), 1);
        EXPECT_EQ(children[0]->geometry(), QRect(0, 0, 294, 194));

        forms::WindowRect rect;
        ASSERT_TRUE(forms::GetWindowRect(handle, rect));
        EXPECT_EQ(rect.Right - rect.Left, 294);
        EXPECT_EQ(rect.Bottom - rect.Top, 194);

        ask("SET movie SPEED 2000");
        EXPECT_EQ(ask("status movie speed"), "2000");
        ask("play movie from 0");
        EXPECT_TRUE(showsPicture(*children[0])) << "no picture in the video's window";
        EXPECT_EQ(ask("status movie mode"), "playing");
        ask("Close movie");
        EXPECT_TRUE(parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    }
    EXPECT_EQ(media::mciSend("open " + avi + " type AviVideo Alias movie parent 12345").error,
              static_cast<unsigned>(media::MciError::NoWindow));

    // Speed 2000 plays twice as fast.
    ask("open " + avi + " type AviVideo Alias movie parent " + std::to_string(handle));
    ask("set movie speed 2000");
    ask("play movie from 0");
    EXPECT_NEAR(playRate("movie"), 2.0, 0.5);
}

} // namespace
