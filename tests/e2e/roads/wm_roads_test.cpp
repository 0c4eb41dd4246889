// The programs under a window manager with a task bar, as a user has them: no window comes back
// minimised by surprise or gets lost, windows for input take the keyboard, dialogs stay above
// and tied to the window that opened them, a start-up picture leaves another program's box above
// it, frames lie inside the work area, and every way out of the player saves its settings.
#include "tests/e2e/harness/road_test.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using e2e::px;

constexpr int kTaskBarHeight = 30;
const std::string kHubTitle = "Torvane 2009";
// The hub's title picture is this wide (pixels), its main window less.
constexpr int kTitlePictureWidth = 989;

class WindowManagerRoad : public e2e::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(desktop.addTaskBar(kTaskBarHeight)) << "the task bar reserved no strip";
    }

    // The hub's main window once it shows: titled as the program, about as wide as its title bar
    // (the wider start picture before it has the same title).
    e2e::Window hubMain(pid_t hub) {
        std::optional<e2e::Window> main;
        e2e::waitUntil([&] {
            for (const e2e::Window& w : desktop.windowsOf(hub))
                if (w.title == kHubTitle && w.width < px(9500)) main = w;
            return main.has_value() && desktop.windowsOf(hub).size() == 1;
        });
        if (!main) {
            std::string shown;
            for (const e2e::Window& w : desktop.windowsOf(hub))
                shown += " \"" + w.title + "\" " + std::to_string(w.width) + "x" + std::to_string(w.height);
            ADD_FAILURE() << "the hub's main window did not show; it shows:" << shown;
        }
        return main.value_or(e2e::Window{});
    }

    // Opens a menu of a painted menu bar by a click on its caption (client pixels) and chooses
    // its first item by keys, as a user who opens it and goes down it does.
    void chooseFirstItem(pid_t pid, const e2e::Window& w, int x, int y) {
        desktop.click(w, x, y);
        waitForMenu(pid);
        desktop.pressKey("Down");
        desktop.pressKey("Return");
    }

    void waitForMenu(pid_t pid) {
        // A tip is one line high; a menu holds several.
        EXPECT_TRUE(e2e::waitUntil([&] {
            for (const e2e::Window& p : desktop.popupsOf(pid))
                if (p.height > 40) return true;
            return false;
        })) << "no menu opened";
    }

    bool stateBecomes(const e2e::Window& w, e2e::WmState state) {
        return e2e::waitUntil([&] { return desktop.wmState(w) == state; });
    }

    // The window is shown as it was: not minimised, mapped, with its title.
    void expectShownNormal(const e2e::Window& w, const std::string& title) {
        EXPECT_TRUE(stateBecomes(w, e2e::WmState::Normal))
            << "\"" << title << "\" is not back as a normal window (state " << int(desktop.wmState(w)) << ")";
        EXPECT_TRUE(e2e::waitUntil([&] { return desktop.refresh(w).has_value(); }))
            << title << " is not shown";
        if (const auto now = desktop.refresh(w)) {
            EXPECT_EQ(now->title, title);
        }
    }
};

// Minimised with its own picture and brought back as a task bar does, the hub opens its prompt
// for a new folder (a short name, as the hub takes), which takes the typing at once; OK, Cancel
// and Alt+F4 all bring the main window back as a normal window, titled as before.
TEST_F(WindowManagerRoad, HubPromptAfterAMinimiseLeavesTheMainWindowNormal) {
    const struct {
        const char* way;
        std::string name;
        bool made;
    } ways[] = {{"OK", "My dir", true}, {"Cancel", "Not two", false}, {"alt+F4", "Not 3", false}};
    const std::string shownFolder = fs::path(homeHost).parent_path().string(); // where the hub starts
    const pid_t hub = start("torvane");
    const e2e::Window main = hubMain(hub);
    ASSERT_FALSE(HasFailure());
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        desktop.click(main, px(7680) + 10, px(0) + 12); // the minimise picture
        ASSERT_TRUE(stateBecomes(main, e2e::WmState::Iconic)) << "the minimise picture left the window";
        desktop.activate(main);
        expectShownNormal(main, kHubTitle);
        ASSERT_FALSE(HasFailure());
        const e2e::Window shown = *desktop.refresh(main);
        chooseFirstItem(hub, shown, px(3600) + 15, px(195) + 8); // New → "Create new directory / folder"
        const e2e::Window prompt = window(hub, "Make Directory");
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(e2e::waitUntil([&] { return desktop.focused() == prompt.id; }))
            << "the prompt opened without the keyboard focus";
        EXPECT_EQ(desktop.wmState(prompt), e2e::WmState::Normal);
        desktop.typeText(w.name);
        if (w.way == std::string("OK"))
            desktop.click(prompt, px(5175) + 30, px(630) + 10);
        else if (w.way == std::string("Cancel"))
            desktop.click(prompt, px(5175) + 30, px(1020) + 10);
        else
            desktop.pressKey(w.way);
        EXPECT_TRUE(desktop.waitWindowGone(hub, "Make Directory"));
        expectShownNormal(main, kHubTitle);
        EXPECT_EQ(fs::is_directory(shownFolder + "/" + w.name), w.made) << w.name;
        ASSERT_FALSE(HasFailure());
    }
}

// The setup wizard is tied to the main window, above it: minimised from the task bar (the main
// window's entry, or the wizard's own where the window manager offers one) both go, and both
// come back with the main window, the wizard above it.
TEST_F(WindowManagerRoad, HubSetupWizardGoesAndComesBackWithItsOwner) {
    const pid_t hub = start("torvane");
    const e2e::Window main = hubMain(hub);
    ASSERT_FALSE(HasFailure());
    chooseFirstItem(hub, main, px(4160) + 15, px(195) + 8); // Setup → "Run setup wizard"
    const e2e::Window wizard = window(hub, "Setup Wizard");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(desktop.transientFor(wizard), main.id);
    EXPECT_TRUE(desktop.above(wizard, main));
    for (const e2e::Window& minimised : {wizard, main}) {
        if (minimised.id == wizard.id && !desktop.allows(wizard, "_NET_WM_ACTION_MINIMIZE")) continue;
        SCOPED_TRACE("minimised: " + minimised.title);
        desktop.iconify(minimised);
        EXPECT_TRUE(stateBecomes(main, e2e::WmState::Iconic)) << "the main window stayed";
        EXPECT_TRUE(stateBecomes(wizard, e2e::WmState::Iconic)) << "the wizard stayed without its owner";
        desktop.activate(main);
        EXPECT_TRUE(stateBecomes(main, e2e::WmState::Normal));
        EXPECT_TRUE(stateBecomes(wizard, e2e::WmState::Normal))
            << "the wizard did not come back with its owner";
        EXPECT_TRUE(e2e::waitUntil([&] { return desktop.above(wizard, main); }))
            << "the wizard lies under its owner";
    }
}

// The hub's title picture comes up behind another program's message box that holds the
// keyboard: the box stays above it and keeps the keyboard. The picture's left edge shows the
// picture alone, no white line.
TEST_F(WindowManagerRoad, HubTitlePictureStaysBehindAnotherProgramsBox) {
    start("/usr/bin/xmessage", {"-center", "A box of another program"});
    std::optional<e2e::Window> box;
    ASSERT_TRUE(e2e::waitUntil([&] {
        e2e::Window active;
        active.id = desktop.activeWindow();
        box = desktop.refresh(active);
        return box && box->title == "xmessage";
    })) << "the other program's box did not take the keyboard";

    const pid_t hub = start("torvane");
    std::optional<e2e::Window> picture;
    ASSERT_TRUE(e2e::waitUntil([&] {
        picture = desktop.findWindow(hub, kHubTitle);
        return picture && picture->width == kTitlePictureWidth &&
               desktop.wmState(*picture) == e2e::WmState::Normal;
    })) << "the title picture did not show";
    // It lasts some seconds, then makes way for the main window: what it shows is judged while
    // it is there.
    bool behind = false;
    unsigned long keyboard = 0;
    e2e::waitUntil([&] {
        if (!desktop.refresh(*picture)) return true;
        keyboard = desktop.activeWindow();
        behind = desktop.above(*box, *picture);
        return behind;
    });
    EXPECT_TRUE(behind) << "the title picture stayed above the box";
    EXPECT_EQ(keyboard, box->id) << "the title picture took the keyboard from the box";
    // The top of its left edge, where the line stood, once drawn: the picture's dark blue.
    bool drawnBlue = false;
    e2e::waitUntil([&] {
        const std::optional<e2e::Window> now = desktop.refresh(*picture);
        if (!now) return true;
        const std::vector<std::uint32_t> edge = desktop.pixels(now->x, now->y, 6, 340);
        drawnBlue = std::all_of(edge.begin(), edge.end(), [](std::uint32_t p) {
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            return b > r + 32 && b > g + 32;
        });
        return drawnBlue;
    });
    EXPECT_TRUE(drawnBlue) << "the title picture's left edge showed more than the picture";
}

// The 4D board's about box stays above the board when the board is clicked, tied to it.
TEST_F(WindowManagerRoad, GameAboutBoxStaysAboveTheBoardItWasOpenedFrom) {
    const pid_t game = start("hexaro", {"4"});
    const e2e::Window board = window(game, "(Quillet)");
    ASSERT_FALSE(HasFailure());
    desktop.moveTo(board, board.width / 2, board.height / 2);
    desktop.pressKey("alt+g");
    waitForMenu(game);
    desktop.pressKey("Up"); // the menu's last item, "About..."
    desktop.pressKey("Return");
    const e2e::Window about = window(game, "-- 4D Hexaro Basic");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(desktop.transientFor(about), board.id);
    // A click on the board beside the box, where no line lies.
    const e2e::Box frame = desktop.frameOf(about);
    const int x = frame.x > board.x + 40 ? 20 : board.width - 20;
    desktop.click(board, x, board.height - 20);
    EXPECT_TRUE(e2e::waitUntil([&] { return desktop.focused() == board.id; }))
        << "the click missed the board";
    EXPECT_TRUE(desktop.above(about, board)) << "the about box fell behind the board";
    EXPECT_EQ(desktop.windowAt(frame.x + frame.width / 2, frame.y + frame.height / 2), about.id);
}

// A video chosen in the player's "Open a single song or video" plays in a window whose frame
// lies inside the work area; closing that window ends the player and writes its settings.
TEST_F(WindowManagerRoad, PlayerVideoWindowFitsTheWorkAreaAndItsCloseSaves) {
    const std::string clip = homeHost + "/a clip.avi";
    const std::string make =
        "ffmpeg -v error -f lavfi -i testsrc=size=320x240:rate=25:duration=30 -c:v mpeg4 -y '" + clip + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    const std::string settings = homeHost + "/media.ini";
    fs::remove(settings);
    const pid_t player = start("melvox");
    const e2e::Window main = window(player, "Media Player");
    ASSERT_FALSE(HasFailure());
    chooseFirstItem(player, main, px(1560) + 10, px(195) + 6); // File → "Open a single song or video"
    e2e::Window editor = window(player, "Open a single song or video");
    ASSERT_FALSE(HasFailure());
    const auto firstRowShows = [&](const std::function<bool(std::uint32_t)>& colour) {
        for (std::uint32_t p : desktop.pixels(editor.x + px(3720) + 4, editor.y + px(840) + 2, 100, 12))
            if (colour(p)) return true;
        return false;
    };
    // A user goes for the first file once the list shows it (dark text in its first row), where
    // the window is then: it may still be moved into its frame's place.
    EXPECT_TRUE(e2e::waitUntil([&] {
        const auto now = desktop.refresh(editor);
        if (!now) return false;
        editor = *now;
        return firstRowShows([](std::uint32_t p) {
            return (p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p >> 16) < 0x60;
        });
    })) << "the editor lists no files";
    // A click chooses it (the row turns the selection's blue), a double click opens it.
    desktop.click(editor, px(3720) + 40, px(840) + 8);
    EXPECT_TRUE(e2e::waitUntil([&] {
        return firstRowShows([](std::uint32_t p) { return (p & 0xFF) > 0xA0 && (p >> 16) < 0x60; });
    })) << "the click did not choose the file";
    desktop.doubleClick(editor, px(3720) + 40, px(840) + 8);
    const e2e::Window video = window(player, "a clip.avi");
    ASSERT_FALSE(HasFailure());
    const e2e::Box area = desktop.workArea(), frame = desktop.frameOf(video);
    EXPECT_EQ(area.height, 1024 - kTaskBarHeight);
    EXPECT_TRUE(area.contains(frame)) << "the frame " << frame.x << "," << frame.y << " " << frame.width
                                      << "x" << frame.height << " leaves the work area";
    // The player's start leaves an empty file where it found none; the settings come at the end.
    EXPECT_EQ(readFile(settings), "");
    desktop.close(video);
    EXPECT_EQ(waitExit(player), 0) << "closing the video window did not end the player";
    EXPECT_NE(readFile(settings).find("Program Left"), std::string::npos)
        << "closing the video window did not write media.ini: \"" << readFile(settings) << "\"";
}

} // namespace
