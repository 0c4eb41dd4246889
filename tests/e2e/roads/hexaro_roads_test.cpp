// The game's main roads through its real 3D board window: a clicked line is drawn in the
// player's colour and the computer answers with a line of the other colour; in a two-player game
// typed move codes play the lines they name, one for each side; a taken line of the middle level
// shows its owner's colour along its length; the about box's OK closes it, clicked or held.
#include "tests/e2e/harness/road_test.h"

#include "game/window3d/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using e2e::px;

constexpr int kBoardHeight = 7485; // the 3D window's client height in twips, below its menu bar
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;
const std::string kBoard = "Hexaro Squared";

class HexaroRoad : public e2e::RoadTest {
protected:
    void open() {
        game_ = start("hexaro");
        board_ = window(game_, kBoard);
        top_ = board_.height - px(kBoardHeight);
    }

    // The side that took line n (its colour, drawn 5 wide), or 0 while the line is free. A free
    // line is drawn 1 wide in its cube's colour, which may be the same red or blue.
    std::uint32_t sideOf(int n) {
        // Read where the window is now: it may have moved since it showed.
        const e2e::Window now = desktop.refresh(board_).value_or(board_);
        const int top = now.height - px(kBoardHeight);
        const auto& s = game::window3d::mainSegments()[std::size_t(n)];
        const int x = now.x + px((s.x1 + s.x2) / 2), y = now.y + top + px((s.y1 + s.y2) / 2);
        for (std::uint32_t colour : {kRed, kBlue})
            if (desktop.countPixels(x - 4, y - 4, 9, 9, colour) > 25) return colour;
        return 0;
    }
    void clickLine(int line) {
        int spot = 0;
        while (game::window3d::hotSpotLine(spot) != line) ++spot;
        const auto& place = game::window3d::hotSpotPlaces()[std::size_t(spot)];
        desktop.click(desktop.refresh(board_).value_or(board_), px(place.left + place.width / 2),
                      top_ + px(place.top + place.height / 2));
    }
    // Pixels of the colour over the board's drawing.
    int onBoard(std::uint32_t colour) {
        const e2e::Window now = desktop.refresh(board_).value_or(board_);
        const int top = now.height - px(kBoardHeight);
        return desktop.countPixels(now.x + px(900), now.y + top + px(480), px(5700), px(5400), colour);
    }
    // How many lines the side has taken.
    int takenBy(std::uint32_t colour) {
        int count = 0;
        for (int n = 1; n <= 54; ++n) count += sideOf(n) == colour;
        return count;
    }

    pid_t game_ = -1;
    e2e::Window board_;
    int top_ = 0;
};

TEST_F(HexaroRoad, AClickedLineIsAnsweredByTheComputer) {
    open();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(e2e::waitUntil([&] { return takenBy(kRed) == 0 && takenBy(kBlue) == 0; }))
        << "lines were taken before the first move";
    clickLine(1);
    std::uint32_t player = 0;
    ASSERT_TRUE(e2e::waitUntil([&] { return (player = sideOf(1)) != 0; }))
        << "the clicked line was not drawn";
    const std::uint32_t computer = player == kRed ? kBlue : kRed;
    // The computer's line, wherever it lies, adds a 5-wide stroke of its colour to the board.
    const int before = onBoard(computer);
    EXPECT_TRUE(e2e::waitUntil([&] { return onBoard(computer) > before + 100; }))
        << "the computer did not answer";
    EXPECT_EQ(takenBy(player), 1);
    EXPECT_EQ(sideOf(1), player);
}

TEST_F(HexaroRoad, TypedCodesInATwoPlayerGamePlayTheirLines) {
    open();
    ASSERT_FALSE(HasFailure());
    desktop.moveTo(board_, board_.width / 2, board_.height / 2);
    // Options > "&2 Player": the fourth menu of the bar, reached from the first by the keyboard.
    desktop.pressKey("alt+g");
    for (int i = 0; i < 3; ++i) desktop.pressKey("Right");
    desktop.pressKey("2");
    // The entry box shows, with the focus; Enter presses its "Enter" button.
    ASSERT_TRUE(e2e::waitUntil([&] {
        const e2e::Window now = desktop.refresh(board_).value_or(board_);
        const int x = now.x + px(60) + 4, y = now.y + now.height - px(kBoardHeight) + px(2640) + 4;
        return desktop.pixels(x, y, 20, 8) != desktop.pixels(x, y - 40, 20, 8);
    })) << "no entry box came";
    desktop.typeText("fl3ml3\n");
    std::uint32_t first = 0;
    ASSERT_TRUE(e2e::waitUntil([&] { return (first = sideOf(1)) != 0; })) << "the typed code played no line";
    desktop.typeText("ml3bl3\n");
    const std::uint32_t second = first == kRed ? kBlue : kRed;
    EXPECT_TRUE(e2e::waitUntil([&] { return sideOf(2) == second; }))
        << "the second code was not played for the other side";
    EXPECT_EQ(sideOf(1), first);
    EXPECT_EQ(takenBy(kRed), 1);
    EXPECT_EQ(takenBy(kBlue), 1);
}

// Line 23 of the middle level has two strokes beside it, 1 and 2 pixels off its middle. Taken,
// it is drawn 5 wide over them: along its length, away from where other lines cross it, its
// middle and the pixels either side of it show its owner's colour.
TEST_F(HexaroRoad, ATakenMiddleLevelLineShowsItsOwnersColourAlongItsLength) {
    open();
    ASSERT_FALSE(HasFailure());
    constexpr int kLine = 23;
    clickLine(kLine);
    std::uint32_t owner = 0;
    ASSERT_TRUE(e2e::waitUntil([&] { return (owner = sideOf(kLine)) != 0; }))
        << "the clicked line was not drawn";
    const auto& segments = game::window3d::mainSegments();
    const auto& s = segments[kLine];
    // Whether another line of the board passes within 3 pixels of the point (twips).
    const auto crossed = [&](double x, double y) {
        for (int n = 1; n <= 54; ++n) {
            const auto& o = segments[std::size_t(n)];
            if (n == kLine) continue;
            const double dx = o.x2 - o.x1, dy = o.y2 - o.y1, len2 = dx * dx + dy * dy;
            const double t = std::clamp(((x - o.x1) * dx + (y - o.y1) * dy) / len2, 0.0, 1.0);
            if (std::hypot(o.x1 + t * dx - x, o.y1 + t * dy - y) < 3 * 15) return true;
        }
        return false;
    };
    const e2e::Window now = desktop.refresh(board_).value_or(board_);
    const int top = now.height - px(kBoardHeight);
    int sampled = 0, off = 0;
    for (double t = 0.15; t <= 0.85; t += 0.01) {
        const double x = s.x1 + t * (s.x2 - s.x1), y = s.y1 + t * (s.y2 - s.y1);
        if (crossed(x, y)) continue;
        for (int across = -1; across <= 1; ++across) {
            ++sampled;
            off += desktop.pixel(now.x + px(int(x)), now.y + top + px(int(y)) + across) != owner;
        }
    }
    EXPECT_GT(sampled, 60);
    EXPECT_EQ(off, 0) << "of " << sampled << " pixels along the taken line, " << off
                      << " show another colour";
    if (HasFailure()) shot("striped-line");
}

// The about box (F2) closes on a click of OK, a quick one or one held while its stars move on;
// held, the button shows pressed and the box stays until the release.
TEST_F(HexaroRoad, TheAboutBoxClosesOnAClickOfOK) {
    open();
    ASSERT_FALSE(HasFailure());
    const std::string about = "-- Squared"; // the board's own title reads "- Hexaro Squared"
    const int okX = px(4920 + 855 / 2), okY = px(2160 + 315 / 2);
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "quick");
        desktop.activate(desktop.refresh(board_).value_or(board_));
        desktop.pressKey("F2");
        const std::optional<e2e::Window> shown = desktop.waitWindow(game_, about);
        ASSERT_TRUE(shown) << "no about box came";
        const e2e::Window box = placed(*shown);
        if (!held) {
            desktop.click(box, okX, okY);
        } else {
            desktop.moveTo(box, okX, okY);
            // The button's face under the pointer, not pressed, once it shows the pointer over it.
            const auto face = [&] {
                return desktop.pixels(box.x + okX - px(300), box.y + okY - px(90), px(600), px(180));
            };
            ASSERT_TRUE(e2e::waitUntilSteady(face, std::chrono::milliseconds(500)));
            const std::vector<std::uint32_t> rest = face();
            desktop.pressAt(box, okX, okY);
            EXPECT_TRUE(e2e::waitUntil([&] { return face() != rest; })) << "OK never showed pressed";
            EXPECT_TRUE(desktop.findWindow(game_, about)) << "the box went before the release";
            desktop.releaseButton();
        }
        EXPECT_TRUE(desktop.waitWindowGone(game_, about)) << "OK did not close the box";
        if (HasFailure()) {
            shot(held ? "about-held" : "about-quick");
            return;
        }
    }
}

// Rules and Help (F1) on a desktop with no browser, whose opener takes its time before it says
// so (outside a desktop session it goes through its list of browsers first): the game says in a
// box that no program on this desktop opens the page.
TEST_F(HexaroRoad, RulesWithNoBrowserAreToldInABox) {
    const std::string bin = scratch + "/bin", messages = scratch + "/messages.txt";
    writeFile(bin + "/xdg-open",
              "#!/bin/sh\nsleep 1.5\necho \"xdg-open: no method available\" >&2\nexit 3\n");
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    game_ =
        start("hexaro", {}, {{"PATH", bin + ":" + (path ? path : "")}, {"TORVANE_FORMS_MESSAGES", messages}});
    board_ = window(game_, kBoard);
    ASSERT_FALSE(HasFailure());
    desktop.activate(desktop.refresh(board_).value_or(board_));
    desktop.pressKey("F1");
    EXPECT_TRUE(e2e::waitUntil([&] {
        return std::filesystem::exists(messages) &&
               readFile(messages).find("because no program on this desktop opens .html files.") !=
                   std::string::npos;
    })) << shot("no box");
    EXPECT_TRUE(answer(game_, "", "Return")) << shot("the box is not on the screen");
}

} // namespace
