// A film chosen in the player's "Open a single song or video", or named on its command line,
// plays in the video window. It fills its window at its own proportions: a wide film whose four quarters each have a colour of their own shows every
// quarter where it belongs, reaching the window's edges with no band below; drawn wider, the
// window zooms the film between even bands.
#include "tests/e2e/harness/road_test.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace {

using e2e::px;

// The film: 320 x 180 pixels (16:9), red, green, blue and yellow quarters from the top left.
constexpr int kFilmWidth = 320, kFilmHeight = 180;
const std::string kFilmName = "a film, wide.avi";

enum Quarter { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kQuarters };

// The quarter a screen colour (0xRRGGBB) belongs to, or kQuarters for anything else (the grey
// of the window, black, a blurred edge).
int quarterOf(std::uint32_t p) {
    const bool r = (p >> 16 & 0xFF) > 0xB0, g = (p >> 8 & 0xFF) > 0xB0, b = (p & 0xFF) > 0xB0;
    const bool noR = (p >> 16 & 0xFF) < 0x50, noG = (p >> 8 & 0xFF) < 0x50, noB = (p & 0xFF) < 0x50;
    if (r && noG && noB) return kTopLeft;
    if (noR && g && noB) return kTopRight;
    if (noR && noG && b) return kBottomLeft;
    if (r && g && noB) return kBottomRight;
    return kQuarters;
}

// Where each quarter shows in a window's picture, and where the film as a whole does.
struct FilmOnScreen {
    struct Extent {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // right and bottom exclusive
        bool seen() const { return right > left; }
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        void take(int x, int y) {
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        }
        void take(const Extent& e) {
            if (!e.seen()) return;
            take(e.left, e.top);
            take(e.right - 1, e.bottom - 1);
        }
    };
    Extent quarter[kQuarters];
    Extent film;

    bool allSeen() const {
        for (const Extent& q : quarter)
            if (!q.seen()) return false;
        return true;
    }
    std::string describe() const {
        std::ostringstream s;
        s << "the film shows at " << film.left << "," << film.top << " " << film.width() << "x"
          << film.height() << "; its quarters end at x " << quarter[kTopLeft].right << " and y "
          << quarter[kTopLeft].bottom;
        return s.str();
    }
};

class MelvoxFilmRoad : public e2e::RoadTest {
protected:
    FilmOnScreen look(const e2e::Window& w) {
        FilmOnScreen seen;
        const std::vector<std::uint32_t> pixels = desktop.pixels(w.x, w.y, w.width, w.height);
        for (int y = 0; y < w.height; ++y)
            for (int x = 0; x < w.width; ++x)
                if (const int q = quarterOf(pixels[static_cast<std::size_t>(y) * w.width + x]);
                    q != kQuarters)
                    seen.quarter[q].take(x, y);
        for (const auto& q : seen.quarter) seen.film.take(q);
        return seen;
    }

    // Opens a menu of the main window's painted menu bar by a click on its caption and chooses
    // its first item by keys, as a user who opens it and goes down it does.
    void chooseFirstItem(pid_t pid, const e2e::Window& w, int x, int y) {
        desktop.click(w, x, y);
        ASSERT_TRUE(e2e::waitUntil([&] {
            for (const e2e::Window& p : desktop.popupsOf(pid))
                if (p.height > 40) return true; // a menu, not a one-line tip
            return false;
        })) << "no menu opened";
        desktop.pressKey("Down");
        desktop.pressKey("Return");
    }

    // Whether the editor's first file row shows a pixel of that kind.
    bool firstRowShows(const e2e::Window& editor, bool (*kind)(std::uint32_t)) {
        for (std::uint32_t p : desktop.pixels(editor.x + px(3720) + 4, editor.y + px(840) + 2, 100, 12))
            if (kind(p)) return true;
        return false;
    }
    static bool dark(std::uint32_t p) {
        return (p & 0xFF) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p >> 16) < 0x60;
    }
    static bool white(std::uint32_t p) { return p == 0xFFFFFF; }
    static bool chosenBlue(std::uint32_t p) { return (p & 0xFF) > 0xA0 && (p >> 16) < 0x60; }

    // Writes the film into the program folder.
    void makeFilm() {
        const std::string film = homeHost + "/" + kFilmName;
        // Each colour fills its quarter of every frame, so its extent on screen tells the picture's.
        const std::string quarters = "color=size=" + std::to_string(kFilmWidth) + "x" +
                                     std::to_string(kFilmHeight) +
                                     ":rate=25:duration=60,format=rgb24,"
                                     "geq=r='255*(lt(X,W/2)*lt(Y,H/2)+gte(X,W/2)*gte(Y,H/2))':"
                                     "g='255*gte(X,W/2)':b='255*lt(X,W/2)*gte(Y,H/2)'";
        const std::string make =
            "ffmpeg -v error -f lavfi -i \"" + quarters + "\" -c:v mpeg4 -q:v 2 -y '" + film + "'";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
    }
};

// The hub's double-click on a film starts the player with the film's path: the film plays in
// its video window, and the player's own window stays out of sight.
TEST_F(MelvoxFilmRoad, AFilmOnTheCommandLinePlaysInTheVideoWindow) {
    makeFilm();
    ASSERT_FALSE(HasFatalFailure());
    const pid_t player = start("melvox", {"C:\\Program Files\\Torvane 2009\\system\\" + kFilmName});
    e2e::Window video = window(player, kFilmName);
    ASSERT_FALSE(HasFailure());
    FilmOnScreen seen;
    const bool playing = e2e::waitUntil([&] {
        video = desktop.refresh(video).value_or(video);
        seen = look(video);
        return seen.allSeen();
    });
    (void)desktop.grabWindowPng(video, output + "/film from the command line.png");
    EXPECT_TRUE(playing) << seen.describe();
    for (const e2e::Window& w : desktop.windowsOf(player))
        EXPECT_EQ(w.title.find("Media Player"), std::string::npos) << "the player's window shows too";
    desktop.close(video);
    EXPECT_EQ(waitExit(player), 0) << "closing the video window did not end the player";
}

TEST_F(MelvoxFilmRoad, AWideFilmFillsItsWindowAtItsOwnProportions) {
    makeFilm();
    ASSERT_FALSE(HasFatalFailure());

    const pid_t player = start("melvox");
    const e2e::Window main = window(player, "Media Player");
    ASSERT_FALSE(HasFailure());
    chooseFirstItem(player, main, px(1560) + 10, px(195) + 6); // File → "Open a single song or video"
    ASSERT_FALSE(HasFatalFailure());
    e2e::Window editor = window(player, "Open a single song or video");
    ASSERT_FALSE(HasFailure());
    // The film is the only file the editor lists; a user goes for it once it shows, where the
    // window is then (it may still be moved into its frame's place).
    ASSERT_TRUE(e2e::waitUntil([&] {
        const auto now = desktop.refresh(editor);
        if (now) editor = *now;
        // Dark text on the list's white: a bare server shows a window black until it is drawn.
        return now && firstRowShows(editor, dark) && firstRowShows(editor, white);
    })) << "the editor lists no files";
    desktop.click(editor, px(3720) + 40, px(840) + 8);
    ASSERT_TRUE(e2e::waitUntil([&] { return firstRowShows(editor, chosenBlue); }))
        << "the click did not choose the film";
    desktop.doubleClick(editor, px(3720) + 40, px(840) + 8);

    e2e::Window video = window(player, kFilmName);
    ASSERT_FALSE(HasFailure());
    // Once playing, the window has the film's own width, and the picture reaches from its menu
    // bar to its foot at the film's proportions, cut into four even quarters.
    FilmOnScreen seen;
    const bool filled = e2e::waitUntil([&] {
        video = desktop.refresh(video).value_or(video);
        seen = look(video);
        return seen.allSeen() && video.width == kFilmWidth && seen.film.left == 0 &&
               seen.film.right == video.width && seen.film.bottom == video.height &&
               std::abs(seen.film.height() - kFilmHeight) <= 1;
    });
    (void)desktop.grabWindowPng(video, output + "/film.png");
    EXPECT_TRUE(filled) << "in a window of " << video.width << "x" << video.height << ", " << seen.describe();
    if (seen.allSeen()) {
        EXPECT_NEAR(double(seen.film.width()) / seen.film.height(), double(kFilmWidth) / kFilmHeight, 0.03)
            << seen.describe();
        // The quarters meet in the middle of the picture: nothing is cut or drawn out on one side.
        EXPECT_NEAR(seen.quarter[kTopLeft].right, seen.film.left + seen.film.width() / 2, 3)
            << seen.describe();
        EXPECT_NEAR(seen.quarter[kTopLeft].bottom, seen.film.top + seen.film.height() / 2, 3)
            << seen.describe();
        EXPECT_NEAR(seen.quarter[kBottomRight].left, seen.quarter[kTopLeft].right, 3) << seen.describe();
        EXPECT_NEAR(seen.quarter[kBottomRight].top, seen.quarter[kTopLeft].bottom, 3) << seen.describe();
    }

    // Drawn wider than the film, the window zooms it to its inside's height, at the film's
    // proportions, between even grey bands.
    const int menuBar = seen.film.top, inside = 240, wide = 560;
    desktop.resize(video, wide, menuBar + inside);
    const int zoomedWidth = inside * kFilmWidth / kFilmHeight; // 426.7 pixels
    const bool zoomed = e2e::waitUntil([&] {
        video = desktop.refresh(video).value_or(video);
        seen = look(video);
        return seen.allSeen() && video.width == wide && seen.film.top == menuBar &&
               seen.film.bottom == video.height && std::abs(seen.film.width() - zoomedWidth) <= 2;
    });
    (void)desktop.grabWindowPng(video, output + "/film zoomed.png");
    EXPECT_TRUE(zoomed) << "in a window of " << video.width << "x" << video.height << ", " << seen.describe();
    if (seen.allSeen()) {
        EXPECT_NEAR(seen.film.left, video.width - seen.film.right, 2)
            << "the bands differ: " << seen.describe();
        EXPECT_NEAR(seen.quarter[kTopLeft].right, seen.film.left + seen.film.width() / 2, 3)
            << seen.describe();
        EXPECT_NEAR(seen.quarter[kTopLeft].bottom, seen.film.top + seen.film.height() / 2, 3)
            << seen.describe();
    }
    desktop.close(video);
    EXPECT_EQ(waitExit(player), 0) << "closing the video window did not end the player";
}

} // namespace
