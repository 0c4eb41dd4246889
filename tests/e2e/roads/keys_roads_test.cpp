// Keys and clicks through real windows: a shortcut a menu shows works from its window (F6 in the
// hub decodes the selected file, once while held and never under a box, F1 in the player opens
// its help), a double click in a one-click folder tree enters one folder, Page Down past the
// tenth shown row scrolls the archive window's list, and no argument reaches the toolkit's own
// option parser.
#include "tests/e2e/harness/road_test.h"
#include "tests/support/recorder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

using e2e::px;

const std::string kArchiveTitle = "Quellion Pro 2006";
constexpr int kArchiveWidth = 6900, kArchiveHeight = 4860; // the archive window's client area (twips)
constexpr int kRowsLeft = 340, kRowsTop = 600;             // its shown rows
constexpr int kTreeLeft = 120, kTreeTop = 480, kTreeWidth = 4335, kTreeHeight = 2835; // the move panel's tree

bool chosenBlue(std::uint32_t p) { return (p & 0xFF) > 0xA0 && (p >> 16) < 0x60; }

class KeysRoad : public e2e::RoadTest {
protected:
    explicit KeysRoad(bool windowManager = true) : RoadTest(windowManager) {}
    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        messages = scratch + "/messages.txt";
    }

    // The one window of the process whose title holds `title`, once it has stayed put a while
    // (a start-up picture under the same title may come first and go).
    e2e::Window settledWindow(pid_t pid, const std::string& title, int widthTwips = 0) {
        const e2e::Window found = window(
            pid,
            [&](const std::vector<e2e::Window>& shown) -> std::optional<e2e::Window> {
                if (shown.size() == 1 && shown[0].title.find(title) != std::string::npos &&
                    (widthTwips == 0 || std::abs(shown[0].width - px(widthTwips)) <= 4))
                    return shown[0];
                return std::nullopt;
            },
            "settled window \"" + title + "\"");
        if (HasFailure()) shot("no-window");
        return found;
    }
    e2e::Window now(const e2e::Window& w) const { return desktop.refresh(w).value_or(w); }

    // Keys go to the window the window manager made active, or without one to the window under
    // the pointer.
    void focus(const e2e::Window& w) {
        desktop.moveTo(w, w.width / 2, w.height / 2);
        e2e::waitUntil([&] { return desktop.activeWindow() == 0 || desktop.activeWindow() == w.id; });
    }

    // Whether a message box whose text holds `part` was shown.
    bool messageShown(const std::string& part) {
        return e2e::waitUntil(
            [&] { return fs::exists(messages) && readFile(messages).find(part) != std::string::npos; });
    }

    // A ZIP archive at C:\in\<name> made by Debian's zip from the files given.
    void makeZip(const std::string& name, const std::vector<std::string>& files) {
        const std::string dir = scratch + "/zip-" + name;
        std::string names;
        for (const std::string& file : files) {
            writeFile(dir + "/" + file, "entry " + file + "\n");
            names += " '" + file + "'";
        }
        fs::create_directories(driveC + "/in");
        const std::string command = "cd '" + dir + "' && zip -q '" + driveC + "/in/" + name + "'" + names;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The decoder program unpacking C:\in\<name>: its archive window, once it stands alone.
    e2e::Window archiveWindow(const std::string& name) {
        decoder = start("quellion", {"/un", "C:\\in\\" + name}, {{"TORVANE_FORMS_MESSAGES", messages}});
        return settledWindow(decoder, kArchiveTitle, kArchiveWidth);
    }
    // A point of the archive window's panel in its twips (below its menu bar), in the window.
    int panelY(const e2e::Window& w, int yTwips) const { return w.height - px(kArchiveHeight) + px(yTwips); }

    // The hub showing `folder` (below the home folder, first in the labels list) with its first
    // file selected in the listing.
    e2e::Window hubWithFirstFileSelected(const std::string& folder, pid_t& hub) {
        hub = start("torvane");
        // The start-up picture first, then the main window under the same title.
        EXPECT_TRUE(e2e::waitUntil([&] { return !desktop.windowsOf(hub).empty(); }));
        if (desktop.windowsOf(hub).empty()) return {};
        const unsigned long picture = desktop.windowsOf(hub).front().id;
        EXPECT_TRUE(e2e::waitUntil([&] {
            const auto shown = desktop.windowsOf(hub);
            return shown.size() == 1 && shown[0].id != picture;
        }));
        const e2e::Window w = settledWindow(hub, "Torvane 2009");
        if (HasFailure()) return w;
        focus(w);
        // The first row of the labels list is the folder; in it, the first row is the file.
        const int x = px(480 + 1800), y = px(420 + 883 + 197 + 98);
        desktop.doubleClick(w, x, y);
        EXPECT_TRUE(e2e::waitUntil([&] {
            std::error_code ec;
            return fs::read_symlink("/proc/" + std::to_string(hub) + "/cwd", ec) == fs::path(folder);
        })) << shot("not-in-folder");
        EXPECT_TRUE(e2e::waitUntilSteady([&] { return desktop.pixels(w.x, w.y, w.width, w.height); },
                                         std::chrono::milliseconds(600)));
        desktop.click(w, x, y);
        EXPECT_TRUE(e2e::waitUntil([&] {
            const e2e::Window at = now(w);
            return desktop.countPixels(at.x + px(480), at.y + px(420 + 883 + 197), px(2685), px(195),
                                       0x0000C0) > 100;
        })) << "the file did not show selected; "
            << shot("not-selected");
        return w;
    }

    // The names in a folder, sorted.
    static std::vector<std::string> namesIn(const std::string& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }

    // Whether a small decoder runs in the folder (started from the hub, which works there).
    static bool smallDecoderIn(const std::string& folder) {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::error_code ec;
            const fs::path exe = fs::read_symlink(entry.path() / "exe", ec);
            if (ec || exe.filename() != "zentreluue") continue;
            if (fs::read_symlink(entry.path() / "cwd", ec) == fs::path(folder)) return true;
        }
        return false;
    }

    std::string messages;
    pid_t decoder = 0;
};

const std::string kDecodedPost = "begin 644 f6.txt\n.9&5C;V1E9\"!B>2!&-@H`\n`\nend\n";

// The hub's File menu shows F6 beside "Decode MIME, UUE, yEnc, Base 64, Bin-Hex or XXE file": with
// a .uue file selected, F6 pressed in the main window decodes it beside itself, once however
// long the key is held (the keyboard's repeats start no more decoders).
TEST_F(KeysRoad, F6InTheHubDecodesTheSelectedFileOnceWhileHeld) {
    const std::string folder = homeHost.substr(0, homeHost.rfind('/')) + "/A decode";
    writeFile(folder + "/post.uue", kDecodedPost);
    pid_t hub = 0;
    (void)hubWithFirstFileSelected(folder, hub);
    ASSERT_FALSE(HasFailure());
    desktop.holdKey("F6", std::chrono::milliseconds(1500));
    EXPECT_TRUE(e2e::waitUntil([&] { return fs::exists(folder + "/f6.txt"); })) << shot("f6");
    EXPECT_EQ(readFile(folder + "/f6.txt"), "decoded by F6\n");
    // Any decoder a repeat started would have written its copy by the time the first is done
    // and the folder has stayed the same a while.
    ASSERT_TRUE(e2e::waitUntilSteady([&] { return namesIn(folder); }, std::chrono::milliseconds(1500)));
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"f6.txt", "post.uue"}));
}

// F6 pressed while a message box is open over the hub's main window decodes nothing beneath it;
// once the box is gone, F6 decodes the selected file. The box comes by keys: the name box holds
// a .sit file's name, Enter opens it, and the hub answers with a note.
TEST_F(KeysRoad, F6UnderAnOpenBoxInTheHubDecodesNothing) {
    const std::string folder = homeHost.substr(0, homeHost.rfind('/')) + "/A decode";
    writeFile(folder + "/post.uue", kDecodedPost);
    writeFile(folder + "/stuffed.sit", "");
    pid_t hub = 0;
    const e2e::Window w = hubWithFirstFileSelected(folder, hub);
    ASSERT_FALSE(HasFailure());
    // The name box (under the listing): its name replaced by typing; the listing keeps post.uue.
    desktop.click(now(w), px(720 + 1600), px(420 + 5310 + 140));
    desktop.pressKey("ctrl+a");
    desktop.typeText("stuffed.sit");
    desktop.pressKey("Return");
    std::optional<e2e::Window> box;
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (const e2e::Window& shown : desktop.windowsOf(hub))
            if (shown.id != w.id && desktop.isDialog(shown) && shown.width > 1) box = shown;
        return box.has_value();
    })) << shot("no-box");
    desktop.moveTo(*box, 2, 2);
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.activeWindow() == box->id; })) << shot("box-not-active");
    desktop.pressKey("F6");
    desktop.pressKey("Return"); // the box's OK: the F6 before it has been handled once it goes
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.refresh(*box).has_value(); })) << shot("box-stays");
    // A decoder F6 started is running now, or has written its file: it is looked for first.
    EXPECT_FALSE(smallDecoderIn(folder)) << "F6 under the box started a small decoder";
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"post.uue", "stuffed.sit"}));
    focus(now(w));
    desktop.pressKey("F6");
    EXPECT_TRUE(e2e::waitUntil([&] { return fs::exists(folder + "/f6.txt"); })) << shot("f6");
    ASSERT_TRUE(e2e::waitUntilSteady([&] { return namesIn(folder); }, std::chrono::milliseconds(1500)));
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"f6.txt", "post.uue", "stuffed.sit"}));
    EXPECT_EQ(readFile(folder + "/f6.txt"), "decoded by F6\n");
}

// The player's Help menu shows F1 beside "Help for the Melvox Player": F1 in its window shows the
// help.
TEST_F(KeysRoad, F1InThePlayerShowsItsHelp) {
    const pid_t player = start("melvox", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    const e2e::Window main = settledWindow(player, "Media Player");
    ASSERT_FALSE(HasFailure());
    focus(main);
    desktop.pressKey("F1");
    EXPECT_TRUE(messageShown("Use File on the menu bar to create lists")) << shot("f1");
}

// The player's File and Edit menus open the editor's two faces ("Open a single song or video",
// "Add to or edit a playlist of music files"); each takes the keys as it opens, before any click
// in it: Escape closes it.
TEST_F(KeysRoad, ThePlayersEditorTakesEscapeAsItOpens) {
    const pid_t player = start("melvox");
    const e2e::Window main = settledWindow(player, "Media Player");
    ASSERT_FALSE(HasFailure());
    const struct {
        int menuX; // the menu's title on the window's own bar (twips)
        const char* face;
    } faces[] = {{1560 + 180, "Open a single song or video"}, {1960 + 250, "Add to or edit a playlist"}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.face);
        focus(now(main));
        desktop.click(now(main), px(f.menuX), px(195 + 97));
        ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(player).empty(); })) << shot("no-menu");
        // The menu's first item, reaching out over the desktop beside the window.
        desktop.click(now(main), now(main).width + 40, px(195 + 195) + 10);
        const e2e::Window editor = window(player, f.face);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(e2e::waitUntil([&] { return desktop.activeWindow() == editor.id; }))
            << shot("not-active");
        shot(std::string("opened-") + f.face);
        desktop.pressKey("Escape");
        EXPECT_TRUE(desktop.waitWindowGone(player, f.face)) << "Escape left it open; " << shot("escape");
    }
}

// The game's about box (F2) opens with the keyboard on "View help": Return held there for many
// of the keyboard's repeats hands the help page to the desktop's opener once.
TEST_F(KeysRoad, ReturnHeldOnTheGamesViewHelpOpensTheHelpOnce) {
    const std::string record = scratch + "/opened.txt";
    DesktopOpenerStandIn opener(scratch + "/bin", record);
    const pid_t game = start("hexaro");
    const e2e::Window board = settledWindow(game, "Hexaro Squared");
    ASSERT_FALSE(HasFailure());
    focus(board);
    desktop.pressKey("F2");
    const std::optional<e2e::Window> shown = desktop.waitWindow(game, "-- Squared");
    ASSERT_TRUE(shown) << "no about box came; " << shot("no-about");
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.activeWindow() == shown->id; }))
        << shot("about-not-active");
    desktop.holdKey("Return", std::chrono::milliseconds(1500));
    EXPECT_EQ(awaitRecord(record, 1).size(), 1u) << shot("no-help");
    // Any opener a repeat started has written its line by the time the record has stayed the
    // same a while.
    ASSERT_TRUE(e2e::waitUntilSteady([&] { return readFile(record); }, std::chrono::milliseconds(1500)));
    EXPECT_EQ(awaitRecord(record, 1).size(), 1u) << readFile(record);
}

// Twenty-four entries show ten at a time: a click on the first row and two Page Downs select the
// nineteenth entry, the list scrolled to keep it in sight; File, Open opens that one.
TEST_F(KeysRoad, PageDownPastTheTenthRowScrollsTheArchiveList) {
    const std::string record = scratch + "/started.txt";
    DesktopOpenerStandIn opener(scratch + "/bin", record);
    installRecorder(scratch + "/bin/mousepad", record);
    std::vector<std::string> names;
    for (int i = 10; i < 34; ++i) names.push_back("entry" + std::to_string(i) + ".txt");
    ASSERT_NO_FATAL_FAILURE(makeZip("many.zip", names));
    const e2e::Window w = archiveWindow("many.zip");
    ASSERT_FALSE(HasFailure());
    focus(w);
    const e2e::Window at = now(w);
    desktop.click(at, px(kRowsLeft) + 40, panelY(at, kRowsTop) + 6);
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (std::uint32_t p :
             desktop.pixels(at.x + px(kRowsLeft) + 4, at.y + panelY(at, kRowsTop) + 2, 60, 6))
            if (chosenBlue(p)) return true;
        return false;
    })) << "the first row did not show chosen; "
        << shot("first-row");
    desktop.pressKey("Next");
    desktop.pressKey("Next");
    // File, Open: the menu opens under its title; its item by its letter.
    const int menuBar = at.height - px(kArchiveHeight);
    desktop.click(at, 15, menuBar / 2);
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(decoder).empty(); })) << shot("no-menu");
    desktop.pressKey("o");
    const std::vector<std::string> started = awaitRecord(record, 1);
    ASSERT_EQ(started.size(), 1u) << shot("nothing-opened");
    EXPECT_NE(started[0].find("entry28.txt"), std::string::npos) << started[0];
}

// The archive window's move panel goes into a folder on a single click. A double click on the
// fourth folder of "0 many" enters exactly that folder, which then shows highlighted, and the
// move puts the files there: never into a folder the refilled tree put under the pointer.
class MovePanelRoad : public KeysRoad, public ::testing::WithParamInterface<bool> {
protected:
    MovePanelRoad() : KeysRoad(GetParam()) {}
};

TEST_P(MovePanelRoad, ADoubleClickOnTheFourthFolderEntersExactlyThatFolder) {
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            fs::create_directories(driveC + "/0 many/sub" + std::to_string(i) + "/child" + std::to_string(j));
    ASSERT_NO_FATAL_FAILURE(makeZip("two.zip", {"a.txt", "b.txt"}));
    const e2e::Window w = archiveWindow("two.zip");
    ASSERT_FALSE(HasFailure());
    focus(w);
    // "Move all these files to a new directory and exit": the panel shows the drive's root.
    desktop.click(now(w), px(2400 + 367), panelY(now(w), 3120 + 307));
    const e2e::Window at = now(w);
    const int treeX = at.x + px(kTreeLeft) + 30, treeY = at.y + panelY(at, kTreeTop);
    // The root's row shows highlighted: its band gives the rows' height.
    int top = -1, height = 0;
    ASSERT_TRUE(e2e::waitUntil([&] {
        const std::vector<std::uint32_t> column = desktop.pixels(treeX, treeY, 1, px(kTreeHeight));
        top = -1, height = 0;
        for (int y = 0; y < int(column.size()); ++y)
            if (chosenBlue(column[std::size_t(y)])) {
                if (top < 0) top = y;
                height = y - top + 1;
            } else if (top >= 0) {
                break;
            }
        return top >= 0 && height > 8;
    })) << "the move panel's tree shows no highlighted row; "
        << shot("no-tree");
    const auto rowPoint = [&](int row) { return panelY(at, kTreeTop) + top + row * height + height / 2; };
    desktop.click(at, px(kTreeLeft) + 60, rowPoint(1)); // "0 many", entered on the click
    ASSERT_TRUE(e2e::waitUntil([&] {
        return chosenBlue(desktop.pixel(treeX, treeY + top + height + height / 2));
    })) << shot("not-in-many");
    // Rows: the root, "0 many", then sub1 to sub6: the fourth folder is row 5.
    desktop.doubleClick(at, px(kTreeLeft) + 60, rowPoint(5));
    // The folder entered is the highlighted row, the third: the root, "0 many", "sub4".
    EXPECT_TRUE(e2e::waitUntil([&] {
        return chosenBlue(desktop.pixel(treeX, treeY + top + 2 * height + height / 2)) &&
               !chosenBlue(desktop.pixel(treeX, treeY + top + 3 * height + height / 2));
    })) << shot("highlight");
    desktop.click(at, px(4680 + 1000), panelY(at, 480 + 400)); // "Move the files to this directory folder"
    EXPECT_TRUE(e2e::waitUntil([&] { return fs::exists(driveC + "/0 many/sub4/a.txt"); })) << shot("moved");
    EXPECT_TRUE(fs::exists(driveC + "/0 many/sub4/b.txt"));
    for (int j = 1; j <= 6; ++j) EXPECT_TRUE(fs::is_empty(driveC + "/0 many/sub4/child" + std::to_string(j)));
}

INSTANTIATE_TEST_SUITE_P(BareAndManaged, MovePanelRoad, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Openbox" : "Bare"; });

// Arguments are the programs' own: "-platform offscreen" and "-reverse" reach no toolkit, so each
// program still shows its window on the display (a file of that name, where it takes files).
TEST_F(KeysRoad, NoArgumentReachesTheToolkit) {
    for (const char* program : {"hexaro", "zentreluue", "sonarik", "quellion", "melvox", "torvane"}) {
        SCOPED_TRACE(program);
        const pid_t p = start(program, {"-platform", "offscreen", "-reverse"});
        EXPECT_TRUE(e2e::waitUntil([&] { return !desktop.windowsOf(p).empty(); }))
            << program << " showed no window; " << outputOf(p);
    }
}

} // namespace
