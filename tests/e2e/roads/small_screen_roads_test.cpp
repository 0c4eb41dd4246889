// An 800 x 600 screen under a window manager with a task bar, as a user with a small screen has it:
// the windows larger than the work area lie inside it, and what a user needs in them can be
// reached: the 4D board scrolls to its turn buttons and scores, the player's open dialog shows
// its file list within its edges and its Cancel.
#include "tests/e2e/harness/road_test.h"

#include <fstream>
#include <sstream>

namespace {

using e2e::px;

constexpr int kTaskBarHeight = 30;

std::string described(const e2e::Box& b) {
    std::ostringstream s;
    s << b.x << "," << b.y << " " << b.width << "x" << b.height;
    return s.str();
}

class SmallScreenRoad : public e2e::RoadTest {
protected:
    explicit SmallScreenRoad(e2e::ScreenSize screen = {800, 600}) : RoadTest(true, screen) {}

    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(desktop.addTaskBar(kTaskBarHeight)) << "the task bar reserved no strip";
    }

    // The window once it has come to rest, its frame (title bar, edges and close button) inside
    // the work area.
    e2e::Window restingInside(const e2e::Window& shown) {
        const e2e::Window w = placed(shown);
        const e2e::Box frame = desktop.frameOf(w), area = desktop.workArea();
        EXPECT_TRUE(area.contains(frame)) << "\"" << w.title << "\": its frame " << described(frame)
                                          << " leaves the work area " << described(area);
        return w;
    }
};

// The 4D board on a small screen (or a large one at twice the scale, as small in points).
struct Board4DScreen {
    e2e::ScreenSize size;
    int scale = 1;
};

void PrintTo(const Board4DScreen& s, std::ostream* out) {
    *out << s.size.width << "x" << s.size.height << " at scale " << s.scale;
}

class Board4DOnASmallScreen : public SmallScreenRoad, public ::testing::WithParamInterface<Board4DScreen> {
protected:
    Board4DOnASmallScreen() : SmallScreenRoad(GetParam().size) {}
};

// The 4D board is larger than the work area: its frame lies inside it, and paging down its
// scroll bar brings the status line, the scores and the turn buttons into view, where a turn
// button turns the tesseract.
TEST_P(Board4DOnASmallScreen, ScrollsToItsTurnButtonsAndScores) {
    const int scale = GetParam().scale;
    const auto px = [scale](int twips) { return e2e::px(twips) * scale; };
    const pid_t game = start("hexaro", {"4"}, {{"QT_SCALE_FACTOR", std::to_string(scale)}});
    const e2e::Window shown = window(game, "4D Hexaro Basic");
    ASSERT_FALSE(HasFailure());
    const e2e::Window board = restingInside(shown);
    ASSERT_FALSE(HasFailure());
    // The status line's grey down a column near its left edge: the line's top on the screen
    // (the border row above the grey) once it shows whole.
    const auto statusTop = [&]() -> std::optional<int> {
        const e2e::Window now = desktop.refresh(board).value_or(board);
        const auto column = desktop.pixels(now.x + px(6000) + 6, now.y, 1, now.height);
        int run = 0;
        for (int y = 0; y < now.height; ++y) {
            run = column[std::size_t(y)] == 0xC0C0C0 ? run + 1 : 0;
            if (run == px(255) - 2 * scale) return now.y + y - run + 1 - scale;
        }
        return std::nullopt;
    };
    // A click in the vertical scroll bar's trough, above its arrow at the foot, pages down (where
    // the board is cut by a few pixels only, the thumb fills the bar and the click does nothing):
    // then the lowest turn button shows whole, above the sideways bar where there is one.
    // The controls below the status line stand where the design puts them from its top.
    std::optional<int> top;
    const auto below = [&](int twips) { return *top + px(twips) - px(8430); };
    const int turnX = px(360 + 480) + px(375) / 2;
    e2e::Window now = board;
    desktop.click(board, board.width - 5 * scale, board.height - 45 * scale);
    ASSERT_TRUE(e2e::waitUntil([&] {
        now = desktop.refresh(board).value_or(board);
        top = statusTop();
        // Where the board is wider than the window, a sideways bar lies along the foot.
        const int bar = px(13110) > now.width ? 16 * scale : 0;
        return top && below(8760 + 960 + 375) <= now.y + now.height - bar;
    })) << "paging down did not bring the status line and the turn buttons into view";
    shot("4d-board-paged-down");
    const auto inks = [&](int left, int twipsTop, bool (*ink)(std::uint32_t)) {
        int n = 0;
        for (std::uint32_t p : desktop.pixels(now.x + px(left), below(twipsTop), px(615), px(495)))
            n += ink(p) ? 1 : 0;
        return n;
    };
    EXPECT_GT(inks(4800, 8640, [](std::uint32_t p) { return (p & 0xFF) > 0xC0 && (p >> 8) < 0x60; }), 20)
        << "Player 1's score is not shown";
    EXPECT_GT(inks(4800, 9360, [](std::uint32_t p) { return (p >> 16) > 0xC0 && (p & 0xFFFF) < 0x6060; }), 20)
        << "Player 2's score is not shown";
    // The lowest button of the "Internal" frame turns the tesseract.
    const int turnY = below(8760 + 960) + px(375) / 2;
    // The middle of the main view, wherever it is scrolled to.
    const e2e::Box views{now.x + px(1500), now.y + px(1500), px(4000), px(3000)};
    const auto before = desktop.pixels(views.x, views.y, views.width, views.height);
    desktop.click(board, turnX, turnY - now.y);
    EXPECT_TRUE(e2e::waitUntil([&] {
        return desktop.pixels(views.x, views.y, views.width, views.height) != before;
    })) << "the turn button did not turn the tesseract";
    shot("4d-board-turned");
}

// 2560 x 1440 at scale 2 ({{2560, 1440}, 2}) passes too when added here, by hand: its screen is
// four times as many pixels to draw and read, and on a loaded two-core machine the row took a
// minute, too close to its waits' deadlines for the CI.
INSTANTIATE_TEST_SUITE_P(Screens, Board4DOnASmallScreen, ::testing::Values(Board4DScreen{{800, 600}, 1}),
                         [](const ::testing::TestParamInfo<Board4DScreen>& info) {
                             return std::to_string(info.param.size.width) + "x" +
                                    std::to_string(info.param.size.height) + "AtScale" +
                                    std::to_string(info.param.scale);
                         });

// The player's "Open a single song or video" is wider and higher than the work area: its frame
// lies inside it, its file list ends inside its right edge with each file's size shown, and its
// Cancel closes it.
TEST_F(SmallScreenRoad, PlayerOpenDialogShowsItsListAndCancel) {
    const std::string song = homeHost + "/a song whose name runs on and on.wav";
    std::ofstream(song) << std::string(123456, 'x');
    const pid_t player = start("melvox");
    // The player's own window has no frame (some window managers leave it unframed): it counts
    // once shown and at rest.
    std::optional<e2e::Window> shownMain;
    ASSERT_TRUE(e2e::waitUntil([&] {
        shownMain = desktop.findWindow(player, "Media Player");
        return shownMain && desktop.wmState(*shownMain) == e2e::WmState::Normal;
    })) << "the player's window did not show";
    const e2e::Window main = placed(*shownMain);
    desktop.click(main, px(1560) + 10, px(195) + 6);
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (const e2e::Window& p : desktop.popupsOf(player))
            if (p.height > 40) return true;
        return false;
    })) << "the File menu did not open";
    desktop.pressKey("Down");
    desktop.pressKey("Return");
    const e2e::Window shown = window(player, "Open a single song or video");
    ASSERT_FALSE(HasFailure());
    const e2e::Window editor = restingInside(shown);
    ASSERT_FALSE(HasFailure());
    // The list's first row, from the list's left edge to the client area's right edge: the
    // file's name and, in the last column, its size in dark letters, then the list's edge and
    // the window's own grey before the window's edge.
    constexpr std::uint32_t kBack = 0xE0E0E0;
    const int listLeft = px(120 + 3720), rowY = px(840) + 2;
    const auto dark = [](std::uint32_t p) {
        return (p >> 16) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    };
    int lastInk = -1;
    EXPECT_TRUE(e2e::waitUntil([&] {
        const e2e::Window now = desktop.refresh(editor).value_or(editor);
        const auto row = desktop.pixels(now.x + listLeft, now.y + rowY, now.width - listLeft, 12);
        const int width = now.width - listLeft;
        lastInk = -1;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < width; ++x)
                if (dark(row[std::size_t(y * width + x)])) lastInk = std::max(lastInk, x);
        // The list follows the window's height down to 1100 twips above its foot; a sideways
        // scroll bar there would cover its last rows.
        const bool listFoot =
            desktop.pixel(now.x + listLeft + 30, now.y + now.height - px(1100) - 8) == 0xFFFFFF;
        return lastInk > px(8415) * 3 / 4 && row[std::size_t(width - 3)] == kBack && listFoot;
    })) << "the file's size is not shown inside the list, or the list runs past the window's edge (last ink "
           "at "
        << lastInk << " of " << editor.width - listLeft << ")";
    shot("open-dialog");
    desktop.click(editor, px(120 + 4080) + px(2055) / 2, px(240) + px(255) / 2); // Cancel
    EXPECT_TRUE(desktop.waitWindowGone(player, "Open a single song or video"))
        << "Cancel did not close the dialog";
}

} // namespace
