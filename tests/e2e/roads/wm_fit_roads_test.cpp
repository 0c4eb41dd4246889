// The windows that take the whole screen on purpose (the game's 4D board, its 3D board with an
// extra view, the picture viewer's frame) on a 1280 x 1024 screen: with no window manager, under
// one, and under one with a task bar along the foot. Each opens as a user opens it, its frame lies
// wholly inside the work area, and the controls a user needs there (the menu bar, the buttons
// and boxes along the foot) are on the screen and answer.
#include "tests/e2e/harness/road_test.h"

#include "game/window3d/layout.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using e2e::px;

enum class Desk { Bare, WindowManager, TaskBar };
constexpr int kTaskBarHeight = 30;

std::string described(const e2e::Box& b) {
    std::ostringstream s;
    s << b.x << "," << b.y << " " << b.width << "x" << b.height;
    return s.str();
}

class FittedWindowRoad : public e2e::RoadTest, public ::testing::WithParamInterface<Desk> {
protected:
    FittedWindowRoad() : RoadTest(GetParam() != Desk::Bare) {}

    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        if (GetParam() == Desk::TaskBar) {
            ASSERT_TRUE(desktop.addTaskBar(kTaskBarHeight)) << "the task bar reserved no strip";
        }
    }

    // Waits for the window's frame to lie inside the work area and, where `fills`, to take all
    // of it, and to stay so in one place for e2e::kSettling (its program may place it again
    // after a first good look); the window as it lies then. Fails the test when it does not
    // come to lie so.
    e2e::Window fitted(const e2e::Window& w, bool fills) {
        const e2e::Box area = desktop.workArea();
        if (GetParam() == Desk::TaskBar) {
            EXPECT_EQ(area.height, 1024 - kTaskBarHeight) << "the task bar reserves no strip";
        }
        e2e::Window now = w, good;
        e2e::Box frame;
        auto since = std::chrono::steady_clock::now();
        const auto fits = [&] {
            const auto shown = desktop.refresh(w);
            if (!shown) return false;
            now = *shown;
            frame = desktop.frameOf(now);
            const bool all = frame.x == area.x && frame.y == area.y && frame.width == area.width &&
                             frame.height == area.height;
            // The client area sits in the frame as framed: as much border right as left, less
            // at the foot than the title bar above (a frame resized ahead of its client has not).
            const int left = now.x - frame.x, right = frame.x + frame.width - now.x - now.width,
                      top = now.y - frame.y, foot = frame.y + frame.height - now.y - now.height;
            const bool framed = left >= 0 && right == left && foot >= 0 && foot <= top;
            return framed && area.contains(frame) && (!fills || all);
        };
        const bool inside = e2e::waitUntil([&] {
            if (!fits()) {
                good = {};
                return false;
            }
            if (!good.samePlace(now)) {
                good = now;
                since = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - since >= e2e::kSettling;
        });
        EXPECT_TRUE(inside) << "\"" << w.title << "\": its frame " << described(frame)
                            << (fills ? " does not take the work area " : " leaves the work area ")
                            << described(area);
        return now;
    }

    // The client area of the window, in screen pixels.
    static e2e::Box clientOf(const e2e::Window& w) { return {w.x, w.y, w.width, w.height}; }

    // The height of the menu bar atop the window: the first row, down its right edge, that shows
    // the form's own background colour.
    int menuBarHeight(const e2e::Window& w, std::uint32_t background) {
        int bar = -1;
        EXPECT_TRUE(e2e::waitUntil([&] {
            const e2e::Window now = desktop.refresh(w).value_or(w);
            for (int y = 0; y < 80; ++y)
                if (desktop.pixel(now.x + now.width - 4, now.y + y) == background) {
                    bar = y;
                    return y > 10;
                }
            return false;
        })) << "no menu bar atop \""
            << w.title << "\"";
        return bar;
    }

    // A click on the menu bar's first caption opens its menu; Escape closes it again.
    void firstMenuOpens(pid_t pid, const e2e::Window& w, int bar) {
        desktop.click(desktop.refresh(w).value_or(w), 15, bar / 2);
        EXPECT_TRUE(e2e::waitUntil([&] {
            for (const e2e::Window& p : desktop.popupsOf(pid))
                if (p.height > 40) return true;
            return false;
        })) << "the first caption of the menu bar of \""
            << w.title << "\" opened no menu";
        desktop.pressKey("Escape");
        EXPECT_TRUE(e2e::waitUntil([&] { return desktop.popupsOf(pid).empty(); }));
    }

    // The client rectangle `inner` (client pixels) lies inside the client area and so on the
    // screen's work area.
    void onScreen(const e2e::Window& w, const e2e::Box& inner, const std::string& what) {
        const e2e::Box screen{inner.x + w.x, inner.y + w.y, inner.width, inner.height};
        EXPECT_TRUE(clientOf(w).contains(screen) && desktop.workArea().contains(screen))
            << what << " at " << described(screen) << " is cut off: the client area is "
            << described(clientOf(w)) << ", the work area " << described(desktop.workArea());
    }

    // Whether the screen's rectangle changes from what it shows now, within the deadline.
    bool changes(const e2e::Box& b, const std::function<void()>& act) {
        const auto before = desktop.pixels(b.x, b.y, b.width, b.height);
        act();
        return e2e::waitUntil([&] { return desktop.pixels(b.x, b.y, b.width, b.height) != before; });
    }
};

std::string deskName(const ::testing::TestParamInfo<Desk>& info) {
    switch (info.param) {
    case Desk::Bare: return "Bare";
    case Desk::WindowManager: return "WindowManager";
    case Desk::TaskBar: return "WindowManagerWithTaskBar";
    }
    return "";
}

// The 4D board takes the screen's width: its frame lies in the work area as wide as it, the
// menu bar opens its menus and the turn buttons at its foot turn the tesseract.
TEST_P(FittedWindowRoad, Board4DFitsWithItsMenusAndTurnButtons) {
    const pid_t game = start("hexaro", {"4"});
    const e2e::Window shown = window(game, "4D Hexaro Basic");
    ASSERT_FALSE(HasFailure());
    const e2e::Window board = fitted(shown, false);
    EXPECT_EQ(desktop.frameOf(board).width, desktop.workArea().width) << "the board does not take the width";
    const int bar = menuBarHeight(board, 0x808080);
    ASSERT_FALSE(HasFailure());
    shot("4d-board");
    firstMenuOpens(game, board, bar);
    // The "Internal" frame's lowest button, the lowest control of the board, and the status box.
    const e2e::Box turn{px(360 + 480), bar + px(8760 + 960), px(375), px(375)};
    onScreen(board, turn, "the lowest turn button");
    onScreen(board, {px(9000), bar + px(9840), px(1815), px(255)}, "the game's name box");
    const e2e::Box views{board.x, board.y + bar, board.width, px(8300)};
    EXPECT_TRUE(changes(views, [&] {
        desktop.click(desktop.refresh(board).value_or(board), turn.x + turn.width / 2,
                      turn.y + turn.height / 2);
    })) << "the turn button did not turn the tesseract";
    shot("4d-board-turned");
}

// Either extra view makes the 3D board take the whole work area, with the extra drawing, the
// board's boxes along its foot and its menus on the screen; clearing it brings the board back
// to its own size.
TEST_P(FittedWindowRoad, Board3DWithAnExtraViewFitsAndComesBack) {
    const pid_t game = start("hexaro");
    const e2e::Window shown = window(game, "Hexaro Squared");
    ASSERT_FALSE(HasFailure());
    const e2e::Window normal = fitted(shown, false);
    const int bar = normal.height - px(7485);
    ASSERT_GT(bar, 10) << "the board is not as high as it is designed";
    // "Show the inverse view": the box's square at its left.
    const e2e::Box inverse{px(6120), bar + px(5640), px(2055), px(495)};
    desktop.click(normal, inverse.x + 8, inverse.y + inverse.height / 2);
    const e2e::Window full = fitted(normal, true);
    ASSERT_FALSE(HasFailure());
    // The inverse view is drawn right of the board, yellow among its colours.
    EXPECT_TRUE(e2e::waitUntil([&] {
        return desktop.countPixels(full.x + px(8160), full.y + bar + px(440), px(4200), px(5000), 0xFFFF00) >
               50;
    })) << "the inverse view is not drawn";
    shot("3d-board-extra-view");
    firstMenuOpens(game, full, bar);
    onScreen(full, {0, bar, px(14880) + 2, px(10560) + 2}, "the extra view's drawing");
    onScreen(full, {px(120), bar + px(6240), px(8220), px(255)}, "the row of boxes along the board's foot");
    onScreen(full, {px(13800), bar + px(4680), px(1575), px(495)}, "\"Show which lines invert in place\"");
    // A line of the board is still where a click takes it.
    int spot = 0;
    while (game::window3d::hotSpotLine(spot) != 1) ++spot;
    const auto& place = game::window3d::hotSpotPlaces()[std::size_t(spot)];
    const auto& line = game::window3d::mainSegments()[1];
    const e2e::Box drawn{full.x + px(line.x1 < line.x2 ? line.x1 : line.x2) - 3,
                         full.y + bar + px(line.y1 < line.y2 ? line.y1 : line.y2) - 3,
                         px(std::abs(line.x2 - line.x1)) + 7, px(std::abs(line.y2 - line.y1)) + 7};
    const auto onBoard = [&](std::uint32_t colour) {
        return desktop.countPixels(full.x, full.y + bar, px(8595), px(6000), colour);
    };
    const int red = onBoard(0xFF0000), blue = onBoard(0x0000FF);
    EXPECT_TRUE(changes(drawn, [&] {
        desktop.click(full, px(place.left + place.width / 2), bar + px(place.top + place.height / 2));
    })) << "a click on line 1 did not take it";
    // The player's line and the computer's answer: a broad stroke of each side's colour.
    EXPECT_TRUE(e2e::waitUntil([&] {
        return onBoard(0xFF0000) > red + 100 && onBoard(0x0000FF) > blue + 100;
    })) << "the computer did not answer";
    // The box clears again where it now lies, and the board comes back to its own size.
    desktop.click(full, inverse.x + 8, inverse.y + inverse.height / 2);
    const e2e::Window back = fitted(full, false);
    EXPECT_TRUE(e2e::waitUntil([&] {
        const auto now = desktop.refresh(full);
        return now && now->width == px(8595) && now->height == bar + px(7485);
    })) << "the board did not come back to its own size";
    shot("3d-board-back");
    (void)back;
}

// The picture viewer opened from the launcher's picture takes the whole work area; its folder
// chooser opens a folder into the thumbnail panel, whose menus and scroll bar are on the screen.
TEST_P(FittedWindowRoad, ViewerFrameFitsWithItsPanelAndMenus) {
    const std::string pictures = driveC + "/Program Files/Torvane 2009/zip-htx directory";
    fs::create_directories(pictures);
    const pid_t q = start("quellion");
    const e2e::Window launcher = window(q, "Quellion Pro 2006");
    ASSERT_FALSE(HasFailure());
    desktop.moveTo(launcher, launcher.width / 2, launcher.height / 2);
    desktop.pressKey("F2"); // File > "Open a picture ... into the built-in multi-viewer"
    const e2e::Window shown = window(q, "Vistarel Pro 2006");
    ASSERT_FALSE(HasFailure());
    const e2e::Window frame = fitted(shown, true);
    ASSERT_FALSE(HasFailure());
    // The chooser lies at the frame's corner under its own caption bar, drawn once the frame
    // shows its background beside it; Open puts the folder it shows into the thumbnail panel.
    constexpr std::uint32_t kBackground = 0x688DB3;
    ASSERT_TRUE(e2e::waitUntil([&] {
        return desktop.pixel(frame.x + frame.width - 4, frame.y + 40) == kBackground &&
               desktop.pixel(frame.x + 400, frame.y + 2) != kBackground;
    })) << "the frame does not show the chooser";
    int caption = 0;
    const std::uint32_t captionColour = desktop.pixel(frame.x + 400, frame.y + 2);
    while (caption < 60 && desktop.pixel(frame.x + 400, frame.y + caption) == captionColour) ++caption;
    shot("viewer-chooser");
    desktop.click(frame, px(2880) + px(975) / 2, caption + px(720) + px(375) / 2);
    const int bar = menuBarHeight(frame, kBackground);
    ASSERT_FALSE(HasFailure());
    shot("viewer-panel");
    firstMenuOpens(q, frame, bar);
    // The thumbnail panel stands at the client area's corner: its "Files" tab (cyan) right under
    // the bar, its foot above the frame's foot.
    const e2e::Window now = desktop.refresh(frame).value_or(frame);
    constexpr std::uint32_t kPanel = 0xC0C0C0;
    int foot = 0;
    EXPECT_TRUE(e2e::waitUntil([&] {
        foot = bar + 30;
        while (foot < now.height && desktop.pixel(now.x + 20, now.y + foot) == kPanel) ++foot;
        return foot > now.height / 2 && foot < now.height;
    })) << "the panel's foot lies at "
        << foot << " of the client area's " << now.height;
    EXPECT_GT(desktop.countPixels(now.x, now.y + bar, 40, 16, 0x00FFFF), 40)
        << "the panel's tabs lie under the bar";
}

INSTANTIATE_TEST_SUITE_P(Desks, FittedWindowRoad,
                         ::testing::Values(Desk::Bare, Desk::WindowManager, Desk::TaskBar), deskName);

} // namespace
