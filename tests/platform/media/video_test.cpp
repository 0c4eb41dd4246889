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
#include <set>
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
    // a busy machine can starve the decoder for a while (which only ever slows it). Windows are
    // measured until one reaches `enough` or the film has nearly run out.
    struct PlayRates {
        double best = 0;    // the fastest quarter second
        double overall = 0; // from the first reading to the last
    };
    // Positions are read a quarter second apart for at least three seconds. A decoder catching up
    // may move the position in steps, so one short window can show far more than the true speed;
    // the whole span cannot.
    static PlayRates playRates(const std::string& alias, double enough) {
        const std::string query = "status " + alias + " position";
        const double first = std::stod(ask(query));
        const auto started = std::chrono::steady_clock::now() + 10s;
        while (std::stod(ask(query)) == first && std::chrono::steady_clock::now() < started)
            std::this_thread::sleep_for(20ms);
        const double length = std::stod(ask("status " + alias + " length"));
        PlayRates rates;
        const auto spanStart = std::chrono::steady_clock::now();
        const double spanFrom = std::stod(ask(query));
        double spanTo = spanFrom;
        auto spanEnd = spanStart;
        for (int window = 0; window < 40 && (rates.best < enough || spanEnd - spanStart < 3s); ++window) {
            const auto t0 = std::chrono::steady_clock::now();
            const double p0 = std::stod(ask(query));
            if (p0 > length - 2000) break;
            std::this_thread::sleep_for(250ms);
            spanTo = std::stod(ask(query));
            spanEnd = std::chrono::steady_clock::now();
            rates.best = std::max(rates.best, (spanTo - p0) / std::chrono::duration<double, std::milli>(spanEnd - t0).count());
        }
        rates.overall = (spanTo - spanFrom) / std::chrono::duration<double, std::milli>(spanEnd - spanStart).count();
        return rates;
    }
    // Opens a film and waits until it is read (its open runs off the caller's thread).
    static void openFilm(const std::string& command) {
        ask(command);
        const std::string alias = command.substr(command.rfind(" Alias ") + 7, 5);
        EXPECT_TRUE(media_test::within(10s, [&] { return ask("status " + alias + " mode") != "not ready"; }))
            << command;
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
        openFilm("open " + path + " type " + type + " Alias movie parent " + std::to_string(handle) + " Style 1073741824");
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
        // "not ready" until the sound's server has taken the stream.
        EXPECT_TRUE(media_test::within(10s, [] { return ask("status movie mode") == "playing"; }));
        ask("Close movie");
        EXPECT_TRUE(parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    }
    EXPECT_EQ(media::mciSend("open " + avi + " type AviVideo Alias movie parent 12345").error,
              static_cast<unsigned>(media::MciError::NoWindow));

    // Speed 2000 plays twice as fast: a starved decoder may fall behind for a while, so the best
    // quarter second must be clearly above normal speed, and the whole span never far above double.
    const std::string film = scratch + "/long.avi";
    ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=60",
                                               "-f", "lavfi", "-i", "sine=duration=60", "-c:v", "mpeg4", "-shortest",
                                               "-y", film}));
    openFilm("open " + film + " type AviVideo Alias movie parent " + std::to_string(handle));
    ask("set movie speed 2000");
    ask("play movie from 0");
    const PlayRates rates = playRates("movie", 1.8);
    EXPECT_GT(rates.best, 1.3); // normal speed, or the speed ignored, would give at most 1
    EXPECT_LT(rates.overall, 2.5);
}

// The picture shown is the frame due at the film's clock: its sound's as heard, or for a film
// without sound a clock of its own. Each look reads the position, the child's picture, and the
// position again; the frame shown lies between them, give or take a few frames.
TEST_F(Video, AFilmShowsTheFrameDueAtItsClock) {
    REQUIRE_SOUND_SERVER();
    VideoForm form;
    forms::testing::loadForm(form);
    const std::int64_t handle = form.Picture1.hWnd();
    QWidget* parent = forms::windowOfHandle(handle);
    ASSERT_NE(parent, nullptr);
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with sound" : "without sound");
        const std::string film = scratch + (sound ? "/grey.avi" : "/grey silent.avi");
        ASSERT_TRUE(media_test::makeGreyFilm(film, sound));
        const std::vector<int> frames = media_test::greyFilmFrames(film);
        ASSERT_EQ(frames.size(), 100u);
        openFilm("open \"" + film + "\" type AviVideo Alias movie parent " + std::to_string(handle));
        ask("set movie time format ms");
        const auto children = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(children.size(), 1);
        auto frameShown = [&] {
            QCoreApplication::processEvents();
            const QImage shot = children[0]->grab().toImage();
            return media_test::nearestFrame(frames, qGray(shot.pixel(shot.width() / 2, shot.height() / 2)));
        };
        ask("play movie from 0");
        std::set<int> seen;
        for (int look = 0; look < 12; ++look) {
            std::this_thread::sleep_for(200ms);
            const std::int64_t before = std::stoll(ask("status movie position")) / 40;
            const int shown = frameShown();
            const std::int64_t after = std::stoll(ask("status movie position")) / 40;
            if (before >= 99) break;
            // The sound tells its place a tenth of a second at a time, and the picture runs on
            // between (at most 150 ms); a busy machine may hold the picture's thread a little.
            EXPECT_GE(shown, before - 3) << "look " << look;
            EXPECT_LE(shown, after + 4) << "look " << look;
            seen.insert(shown);
        }
        EXPECT_GE(seen.size(), 8u) << "the picture does not move with the clock";
        // A seek shows its frame while stopped.
        ask("seek movie to 2000");
        EXPECT_TRUE(media_test::within(2s, [&] { return frameShown() == 50; }));
        ask("Close movie");
    }
}

// A film that holds sound and no picture (a PCM AVI) is told as such once it is read, and leaves
// no child window behind in the window that was to show it.
TEST_F(Video, ASoundOnlyAviSaysItHasNoPicture) {
    VideoForm form;
    forms::testing::loadForm(form);
    const std::int64_t handle = form.Picture1.hWnd();
    const std::string avi = scratch + "/sound only.avi";
    ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=2", "-c:a",
                                               "pcm_s16le", "-y", avi}));
    ASSERT_TRUE(media_test::runTool("ffprobe", {"-v", "error", avi}));
    openFilm("open \"" + avi + "\" type AviVideo Alias movie parent " + std::to_string(handle));
    for (const char* command : {"status movie length", "play movie", "Where movie destination"})
        EXPECT_EQ(media::mciSend(command).error, static_cast<unsigned>(media::MciError::NoPicture)) << command;
    QWidget* parent = forms::windowOfHandle(handle);
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(media_test::within(2s, [&] {
        QCoreApplication::processEvents();
        return parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
    }));
}

} // namespace
