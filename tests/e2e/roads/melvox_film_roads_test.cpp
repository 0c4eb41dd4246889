// A film chosen in the player's "Open a single song or video", or named on its command line,
// plays in the video window. It fills its window at its own proportions: a wide film whose four quarters each have a colour of their own shows every
// quarter where it belongs, reaching the window's edges with no band below; drawn wider, the
// window zooms the film between even bands. A film with sound moves, and the frame it shows is
// the one its caption tells.
#include "tests/e2e/harness/road_test.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <thread>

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

    // Starts the player and opens the film in home through "Open a single song or video", as a
    // user does: its window, playing.
    e2e::Window openFilm(pid_t& player, const std::string& name) {
        player = start("melvox");
        const e2e::Window main = window(player, "Media Player");
        if (HasFailure()) return {};
        chooseFirstItem(player, main, px(1560) + 10, px(195) + 6); // File → "Open a single song or video"
        if (HasFatalFailure()) return {};
        e2e::Window editor = window(player, "Open a single song or video");
        if (HasFailure()) return {};
        // The film is the only file the editor lists; a user goes for it once it shows, where the
        // window is then (it may still be moved into its frame's place).
        const bool listed = e2e::waitUntil([&] {
            const auto now = desktop.refresh(editor);
            if (now) editor = *now;
            // Dark text on the list's white: a bare server shows a window black until it is drawn.
            return now && firstRowShows(editor, dark) && firstRowShows(editor, white);
        });
        EXPECT_TRUE(listed) << "the editor lists no files";
        if (!listed) return {};
        desktop.click(editor, px(3720) + 40, px(840) + 8);
        const bool chosen = e2e::waitUntil([&] { return firstRowShows(editor, chosenBlue); });
        EXPECT_TRUE(chosen) << "the click did not choose the film";
        if (!chosen) return {};
        desktop.doubleClick(editor, px(3720) + 40, px(840) + 8);
        return window(player, name);
    }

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

    pid_t player = 0;
    e2e::Window video = openFilm(player, kFilmName);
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

// A film with sound, a white bar on black that moves 4 pixels a frame: the picture moves, and the
// bar stands where the frame the caption tells puts it (the caption is polled every tenth of a
// second, so a few frames apart at most).
TEST_F(MelvoxFilmRoad, AFilmWithSoundMovesAndShowsTheFrameItsCaptionTells) {
    const std::string name = "a film, moving.avi";
    const std::string bar = "255*lt(mod(X+3200-4*N,320),8)";
    const std::string make =
        "ffmpeg -v error -f lavfi -i \"color=size=320x180:rate=25:duration=20,format=rgb24,geq=r='" + bar +
        "':g='" + bar + "':b='" + bar + "'\" -f lavfi -i sine=duration=20 -shortest -c:v mpeg4 -q:v 2 -y '" +
        homeHost + "/" + name + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    pid_t player = 0;
    e2e::Window video = openFilm(player, name);
    ASSERT_FALSE(HasFailure());
    // The frame the caption tells ("name  37/500"), or -1 before it tells one.
    auto captionFrame = [&] {
        video = desktop.refresh(video).value_or(video);
        const std::size_t counter = video.title.rfind("  ");
        if (counter == std::string::npos || video.title.find('/', counter) == std::string::npos) return -1;
        return std::atoi(video.title.c_str() + counter + 2);
    };
    // Where the bar stands in the film's top row, below the menu bar, in film pixels; -1 without one.
    auto barAt = [&](int menuBar) {
        const std::vector<std::uint32_t> row = desktop.pixels(video.x, video.y + menuBar + 90, 320, 1);
        for (int x = 0; x < 320; ++x)
            if ((row[x] & 0xFF) > 0xC0 && (x == 0 || (row[x - 1] & 0xFF) < 0x40)) return x;
        return (row[0] & 0xFF) > 0xC0 ? 0 : -1;
    };
    ASSERT_TRUE(e2e::waitUntil([&] { return captionFrame() > 5; }))
        << "the caption does not move: " << video.title;
    const int menuBar = video.height - 180;
    std::vector<int> bars;
    for (int look = 0; look < 4; ++look) {
        const int before = captionFrame();
        const int x = barAt(menuBar);
        const int after = captionFrame();
        (void)desktop.grabWindowPng(video, output + "/moving " + std::to_string(look) + ".png");
        ASSERT_GE(x, 0) << "no bar in the picture, look " << look;
        // The bar's frame, as far as its place tells it (it comes round every 80 frames).
        const int shown = x / 4;
        const int lead = ((shown - before % 80) % 80 + 80 + 40) % 80 - 40;
        EXPECT_GE(lead, -3) << "look " << look << ": bar at " << x << ", caption from " << before << " to "
                            << after;
        EXPECT_LE(lead, after - before + 6)
            << "look " << look << ": bar at " << x << ", caption from " << before << " to " << after;
        bars.push_back(x);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    EXPECT_NE(bars.front(), bars.back()) << "the picture does not move";
    desktop.close(video);
    EXPECT_EQ(waitExit(player), 0);
}

} // namespace
