// A film's pictures at a clock the test gives: what the header says, the frame shown for each
// clock (forward, back, a leap, past the end) matched against the frames the ffmpeg tool decodes,
// pictures sized for their window, and files that are no film.
#include "media_fixtures.h"
#include "platform/media/film_pictures.h"

#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

namespace {

using namespace std::chrono_literals;

constexpr int kWidth = media_test::kGreyFilmWidth, kHeight = media_test::kGreyFilmHeight,
              kFramesPerSecond = 25;

class FilmPicturesTest : public suite_test::SuiteTest {
protected:
    std::string film(const std::string& name, bool sound) {
        const std::string path = scratch + "/" + name;
        EXPECT_TRUE(media_test::makeGreyFilm(path, sound));
        return path;
    }

    // The pictures handed over, as a window would take them.
    struct Seen {
        std::mutex mutex;
        std::vector<media::FilmPicture> pictures;
        std::size_t count() {
            std::lock_guard lock(mutex);
            return pictures.size();
        }
        media::FilmPicture last() {
            std::lock_guard lock(mutex);
            return pictures.back();
        }
    };
    std::unique_ptr<media::FilmPictures> open(const std::string& path, Seen& seen) {
        auto opened = media::FilmPictures::open(path, [&seen](media::FilmPicture p) {
            std::lock_guard lock(seen.mutex);
            seen.pictures.push_back(std::move(p));
        });
        if (auto* e = std::get_if<media::MciError>(&opened)) {
            ADD_FAILURE() << "not opened: " << static_cast<unsigned>(*e);
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<media::FilmPictures>>(opened));
    }
};

TEST_F(FilmPicturesTest, TheHeaderGivesSizeRateLengthAndWhetherThereIsSound) {
    // A name with blanks, a comma, a colon and quotes is a file, whatever it looks like.
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with sound" : "without sound");
        Seen seen;
        const auto pictures = open(film(sound ? "a film: \"one\", 'x'.avi" : "file:silent.avi", sound), seen);
        ASSERT_TRUE(pictures);
        EXPECT_EQ(pictures->naturalSize().width, kWidth);
        EXPECT_EQ(pictures->naturalSize().height, kHeight);
        EXPECT_DOUBLE_EQ(pictures->framesPerSecond(), kFramesPerSecond);
        EXPECT_NEAR(pictures->lengthMs(), 4000, 60);
        EXPECT_EQ(pictures->hasSound(), sound);
        EXPECT_EQ(seen.count(), 0u) << "nothing shows before the clock is told";
    }
}

TEST_F(FilmPicturesTest, EachClockShowsTheFrameDueThenAtTheWindowsSize) {
    const std::string path = film("clock.avi", false);
    const std::vector<int> frames = media_test::greyFilmFrames(path);
    ASSERT_EQ(frames.size(), 100u);
    Seen seen;
    const auto pictures = open(path, seen);
    ASSERT_TRUE(pictures);
    auto frameShown = [&](const media::FilmPicture& p) {
        return media_test::nearestFrame(frames,
                                        p.pixels[std::size_t(p.height / 2) * p.width + p.width / 2] & 0xFF);
    };
    const struct {
        std::int64_t clockMs;
        int frame;
    } cases[] = {
        {0, 0},     {40, 1},     {79, 1},   {80, 2},
        {1000, 25}, {1500, 37},  {520, 13}, // back: the pictures seek
        {3520, 88},                         // a leap ahead
        {3999, 99}, {60000, 99},            // past the end the last frame stays
        {0, 0},     {2000, 50},
    };
    std::size_t before = 0;
    int showing = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE("clock " + std::to_string(c.clockMs));
        pictures->showAt(c.clockMs);
        if (c.frame == showing) {
            std::this_thread::sleep_for(100ms);
            EXPECT_EQ(seen.count(), before) << "the frame showing is not shown again";
            continue;
        }
        ASSERT_TRUE(media_test::within(5s, [&] { return seen.count() > before; }));
        before = seen.count();
        const media::FilmPicture p = seen.last();
        EXPECT_EQ(p.width, kWidth);
        EXPECT_EQ(p.height, kHeight);
        EXPECT_EQ(p.pixels[0] >> 24, 0xFFu) << "opaque";
        EXPECT_EQ(frameShown(p), c.frame);
        EXPECT_EQ(p.atMs, c.frame * 1000 / kFramesPerSecond);
        showing = c.frame;
    }
    // A window of another size gets the frame showing again, drawn to its size.
    pictures->setSize(160, 90);
    ASSERT_TRUE(media_test::within(5s, [&] { return seen.count() > before; }));
    const media::FilmPicture p = seen.last();
    EXPECT_EQ(p.width, 160);
    EXPECT_EQ(p.height, 90);
    EXPECT_EQ(frameShown(p), 50);
}

TEST_F(FilmPicturesTest, AClockThatRunsAheadOfTheDecoderSkipsFramesNotTime) {
    const std::string path = film("fast.avi", true);
    Seen seen;
    const auto pictures = open(path, seen);
    ASSERT_TRUE(pictures);
    // Every millisecond told at once: the pictures follow in order and end on the last frame.
    for (std::int64_t ms = 0; ms <= 3999; ++ms) pictures->showAt(ms);
    ASSERT_TRUE(media_test::within(5s, [&] { return seen.count() > 0 && seen.last().atMs == 3960; }));
    std::lock_guard lock(seen.mutex);
    for (std::size_t i = 1; i < seen.pictures.size(); ++i)
        EXPECT_GT(seen.pictures[i].atMs, seen.pictures[i - 1].atMs);
    EXPECT_EQ(pictures->shown(), seen.pictures.size());
}

TEST_F(FilmPicturesTest, FilesThatAreNoFilmAreRefusedWithWhy) {
    const std::string soundOnly = scratch + "/sound only.avi", junk = scratch + "/junk.avi";
    ASSERT_TRUE(media_test::runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=duration=1", "-c:a",
                                               "pcm_s16le", "-y", soundOnly}));
    std::ofstream(junk) << std::string(5000, 'x');
    const struct {
        std::string path;
        media::MciError error;
    } cases[] = {
        {soundOnly, media::MciError::NoPicture},
        {junk, media::MciError::CannotLoad},
        {scratch + "/missing.avi", media::MciError::CannotLoad},
    };
    for (const auto& c : cases) {
        auto opened = media::FilmPictures::open(c.path, [](media::FilmPicture) {});
        const auto* e = std::get_if<media::MciError>(&opened);
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_EQ(*e, c.error) << c.path;
    }
}

} // namespace
