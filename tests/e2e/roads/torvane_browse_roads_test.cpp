// The hub's browsing roads through its real window: a double-click opens a folder, a click and a
// Shift-click select a range, the popup's Copy / Move puts the selection on another drive, the
// trash's Delete prompt keeps the files on a bare Enter, a drop on the trash asks before it
// deletes for good, a menu title is drawn plain again once its menu has closed, and a message
// box raised in the middle of a copy is painted at once.
#include "tests/e2e/harness/screen_text.h"
#include "tests/e2e/roads/hub_road.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace {

using e2e::px;
using hub_road::HubBrowseRoad;
using hub_road::kCopyWindow;
using hub_road::kSelectedBlue;
using hub_road::kTrashX;
using hub_road::kTrashY;

// A double-click on a folder whose name holds blanks shows that folder.
TEST_F(HubBrowseRoad, DoubleClickOnAFolderShowsIt) {
    const std::string folder = rootHost + "/A folder with blanks";
    writeFile(folder + "/inside.txt", "inside\r\n");
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    const auto before = listing(w);
    EXPECT_TRUE(openRow(w, 1, folder)) << "the double-click on \"A folder with blanks\" opened nothing";
    EXPECT_NE(listing(w), before) << "the listing still shows the folder it started in";
}

// A click and a Shift-click select the rows between, both included, and nothing else: a Copy
// of the selection puts exactly those files on the other drive.
TEST_F(HubBrowseRoad, ShiftClickSelectsTheRangeBetween) {
    const std::string folder = rootHost + "/A range";
    const char* const names[] = {"1 first.txt", "2 second.txt", "3 third.txt", "4 fourth.txt", "5 fifth.txt"};
    for (const char* name : names) writeFile(folder + "/" + name, std::string("bytes of ") + name + "\r\n");
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    ASSERT_TRUE(selectRows(w, 4, 2))
        << "the rows between do not show selected"; // the fourth up to the second
    copyOrMoveToDriveE(w, 3, "Copy");
    const std::map<std::string, std::string> expected = {{names[1], readFile(folder + "/" + names[1])},
                                                         {names[2], readFile(folder + "/" + names[2])},
                                                         {names[3], readFile(folder + "/" + names[3])}};
    EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(driveE) == expected; })) << shot("range");
    EXPECT_EQ(filesUnder(folder).size(), std::size(names)) << "the copy changed the source";
}

class HubCopyMoveRoad : public HubBrowseRoad, public ::testing::WithParamInterface<std::string> {};

// Copy / Move onto another drive: the bytes on the target drive equal the source; after Move
// the source is gone. Names hold blanks, a comma and quotes; a folder goes with its contents.
TEST_P(HubCopyMoveRoad, OntoAnotherDriveKeepsEveryByte) {
    const std::string button = GetParam();
    const std::string folder = rootHost + "/A " + button;
    const std::map<std::string, std::string> source = {
        {"a sub folder/inner, file.txt", "inner\r\n"},
        {"it's \"quoted\".txt", std::string("quoted\0bytes", 12)},
        {"one, two.bin", std::string(70000, '\xA5')},
    };
    for (const auto& [name, bytes] : source) writeFile(folder + "/" + name, bytes);
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    ASSERT_TRUE(selectRows(w, 1, 3));
    copyOrMoveToDriveE(w, 2, button);
    EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(driveE) == source; })) << shot(button);
    if (button == "Move")
        EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(folder).empty(); })) << "the source stayed";
    else
        EXPECT_EQ(filesUnder(folder), source) << "the copy changed the source";
}

INSTANTIATE_TEST_SUITE_P(Buttons, HubCopyMoveRoad, ::testing::Values("Copy", "Move"));

// The trash opens the Delete prompt offering the selected file; an Enter pressed at once
// cancels. OK then deletes that file and nothing else.
TEST_F(HubBrowseRoad, DeletePromptKeepsTheFilesOnABareEnter) {
    const std::string folder = rootHost + "/A prompt";
    writeFile(folder + "/keep me.txt", "keep\r\n");
    writeFile(folder + "/other one.txt", "other\r\n");
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    const auto openPrompt = [&](const e2e::Window& main) {
        EXPECT_TRUE(selectRows(main, 1, 1));
        desktop.click(main, kTrashX, kTrashY);
        return window(hub, "Delete files");
    };
    const e2e::Window prompt = openPrompt(w);
    ASSERT_FALSE(HasFailure());
    desktop.moveTo(prompt, 4, 4); // keys go to the window under the pointer without a window manager
    desktop.pressKey("Return");
    ASSERT_TRUE(desktop.waitWindowGone(hub, "Delete files")) << "Enter left the prompt open";
    const e2e::Window back = window(hub, "Torvane 2009");
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(fs::exists(folder + "/keep me.txt")) << "a bare Enter deleted the file";
    EXPECT_TRUE(fs::exists(folder + "/other one.txt"));

    ASSERT_TRUE(listingQuiet(back));
    const e2e::Window again = openPrompt(back);
    ASSERT_FALSE(HasFailure());
    desktop.click(again, px(5175 + 560), px(630 + 170)); // OK
    EXPECT_TRUE(e2e::waitUntil([&] { return !fs::exists(folder + "/keep me.txt"); })) << "OK deleted nothing";
    EXPECT_TRUE(fs::exists(folder + "/other one.txt")) << "OK deleted another file";
}

// With the recycle bin off (the default), files dragged onto the trash are deleted for good
// only after "Delete these N files permanently?", whose default No keeps them. A file whose host
// name is "\keep", beside a folder keep, is one name: clicked and dragged alone it goes, and the
// folder with what it holds stays. A file another program deletes while the question is up is
// told as not found, and its twin by case stays.
TEST_F(HubBrowseRoad, DropOnTheTrashAsksBeforeDeletingForGood) {
    const std::string folder = rootHost + "/A trash";
    const char* const names[] = {"first one.txt", "second, two.txt", "third.txt", "\\keep"};
    for (const char* name : names) writeFile(folder + "/" + name, name);
    for (const char* twin : {"Twin.txt", "twin.txt"}) writeFile(folder + "/" + twin, twin);
    writeFile(folder + "/keep/important.txt", "important");
    const std::string messages = scratch + "/messages.txt";
    const e2e::Window w = startHub({{"TORVANE_FORMS_MESSAGES", messages}});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    // Rows: the folder keep, then the files in their order (the twins side by side), the file
    // \keep last. Two rows selected, then the second dragged with Ctrl held so that the press
    // keeps the selection; one row is clicked and dragged as it is. The drag starts away from
    // the last click: a press at once on the same spot would be a double click.
    const auto drop = [&](const e2e::Window& main, int first, int last) {
        ASSERT_TRUE(selectRows(main, first, last));
        // Ctrl reaches the program once its window has the keyboard back from the question.
        ASSERT_TRUE(e2e::waitUntil([&] { return desktop.activeWindow() == main.id; }));
        const auto [x, y] = labelRow(last);
        desktop.drag(main, x + 40, y, kTrashX, kTrashY, first == last ? "" : "ctrl");
    };
    drop(w, 2, 3);
    ASSERT_TRUE(answer(hub, "Torvane", "Return")) << "no question came before the delete";
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.windowsOf(hub).size() == 1; }))
        << "Enter left the question up";
    for (const char* name : names) EXPECT_TRUE(fs::exists(folder + "/" + name)) << name << " went on No";

    const e2e::Window back = window(hub, "Torvane 2009");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listingQuiet(back));
    drop(back, 2, 3);
    ASSERT_TRUE(answer(hub, "Torvane", "alt+y"));
    EXPECT_TRUE(e2e::waitUntil([&] {
        return !fs::exists(folder + "/" + names[0]) && !fs::exists(folder + "/" + names[1]);
    })) << "Yes deleted nothing";
    EXPECT_TRUE(fs::exists(folder + "/" + names[2])) << "a file outside the selection went";

    // Now: keep, third.txt, the twins, \keep.
    const e2e::Window again = window(hub, "Torvane 2009");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listingQuiet(again));
    drop(again, 5, 5);
    ASSERT_TRUE(answer(hub, "Torvane", "alt+y")) << shot("no question for \\keep");
    EXPECT_TRUE(e2e::waitUntil([&] { return !fs::exists(folder + "/" + names[3]); }))
        << shot("the file \\keep stayed");
    ASSERT_TRUE(listingQuiet(again));
    shot("after-dropping-backslash-keep");
    EXPECT_EQ(desktop.windowsOf(hub).size(), 1u) << "a window came up for the file \\keep";
    EXPECT_EQ(readFile(folder + "/keep/important.txt"), "important") << "the folder keep lost its file";
    EXPECT_TRUE(fs::exists(folder + "/" + names[2]));
    EXPECT_NE(readFile(messages).find("Delete \\keep permanently?"), std::string::npos) << readFile(messages);

    // Now: keep, third.txt, the twins. The first twin dropped; another program deletes it while
    // the question is up.
    drop(again, 3, 3);
    std::string asked;
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (const char* twin : {"Twin.txt", "twin.txt"})
            if (readFile(messages).find(std::string("Delete ") + twin + " permanently?") != std::string::npos)
                asked = twin;
        return !asked.empty();
    })) << shot("no question for a twin");
    const std::string other = asked == "Twin.txt" ? "twin.txt" : "Twin.txt";
    fs::remove(folder + "/" + asked);
    ASSERT_TRUE(answer(hub, "Torvane", "alt+y"));
    ASSERT_TRUE(e2e::waitUntil([&] {
        return readFile(messages).find("File not found: ") != std::string::npos;
    })) << shot("the twin's loss was not told")
        << readFile(messages);
    EXPECT_TRUE(answer(hub, "Torvane", "Return"));
    EXPECT_EQ(readFile(folder + "/" + other), other) << "the twin by case went in its place";
}

// The copy panel through the real window: in the pause after the last file it counts every
// file, none remaining, and its blue bar is full.
TEST_F(HubBrowseRoad, CopyPanelEndsWithEveryFileCountedAndTheBarFull) {
    const std::string folder = rootHost + "/A panel";
    const char* const names[] = {"first, one.bin", "second one.bin", "third.bin"};
    for (const char* name : names) writeFile(folder + "/" + name, std::string(300000, 'x'));
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    ASSERT_TRUE(selectRows(w, 1, 3));
    const e2e::Window copyWindow = openCopyWindow(w, 2);
    ASSERT_FALSE(HasFailure());
    desktop.click(copyWindow, px(120 + 540), px(4920 + 185)); // Copy
    // The panel lies at 130,200 in the window; the bar at 240,960 in it, its count below.
    const int panelX = 130, panelY = 200;
    const e2e::Box bar{px(panelX + 240), px(panelY + 960), px(6230), px(300)};
    const e2e::Box count{px(panelX + 240), px(panelY + 1440), px(4095), px(225)};
    const e2e::Box remaining{px(panelX + 4440), px(panelY + 1440), px(4215), px(225)};
    // One picture of the window, taken once its bar is full: what the user reads then.
    std::vector<std::uint32_t> seen;
    e2e::Window at = copyWindow;
    const bool full = e2e::waitUntil([&] {
        at = desktop.refresh(copyWindow).value_or(at); // where the window manager keeps it now
        seen = desktop.pixels(at.x, at.y, at.width, at.height);
        int blue = 0;
        for (int y = bar.y + 3; y < bar.y + bar.height - 3; ++y)
            for (int x = bar.x + 3; x < bar.x + bar.width - 3; ++x)
                blue += seen[y * at.width + x] == kSelectedBlue;
        return blue >= (bar.width - 6) * (bar.height - 6) * 9 / 10;
    });
    e2e::saveRgb(seen, at.width, at.height, output + "/copy panel at the end.png");
    ASSERT_TRUE(full) << "the bar never showed full";
    const auto read = [&](const e2e::Box& box, const std::vector<std::string>& texts) {
        return e2e::readCaption(seen, at.width, box, texts, {.family = "Liberation Sans", .points = 8.25});
    };
    EXPECT_EQ(read(count, {"0  of  3  done thus far", "1  of  3  done thus far", "2  of  3  done thus far",
                           "3  of  3  done thus far"}),
              "3  of  3  done thus far");
    EXPECT_EQ(read(remaining, {"0  files remaining to copy", "1  files remaining to copy",
                               "2  files remaining to copy", "3  files remaining to copy"}),
              "0  files remaining to copy");
    EXPECT_EQ(read(count, {"2  of  3  done thus far"}), std::nullopt) << "the reading takes any text";
    EXPECT_TRUE(desktop.waitWindowGone(hub, kCopyWindow)) << "the window stayed after its pause";
    for (const char* name : names) EXPECT_EQ(readFile(driveE + "/" + name), std::string(300000, 'x')) << name;
}

// The menu bar's titles in the hub's own title strip: the View title's area (form twips).
constexpr int kViewTitleX = 3060, kViewTitleY = 200, kViewTitleWidth = 480, kViewTitleHeight = 255;

// The ways a user leaves a menu opened from its title: choosing its first item with a click,
// Escape, or a click on the listing beside it.
enum class MenuEnd { ChooseItem, Escape, ClickAway };

struct MenuCase {
    MenuEnd end;
    bool windowManager;
};

std::string menuCaseName(const ::testing::TestParamInfo<MenuCase>& info) {
    const char* const ends[] = {"ChooseItem", "Escape", "ClickAway"};
    return std::string(ends[int(info.param.end)]) + (info.param.windowManager ? "UnderOpenbox" : "BareX");
}

class HubMenuTitleRoad : public HubBrowseRoad, public ::testing::WithParamInterface<MenuCase> {
protected:
    HubMenuTitleRoad() : HubBrowseRoad(GetParam().windowManager) {}

    std::vector<std::uint32_t> viewTitle(const e2e::Window& w) {
        return desktop.pixels(w.x + px(kViewTitleX), w.y + px(kViewTitleY), px(kViewTitleWidth),
                              px(kViewTitleHeight));
    }
};

// A menu title lights while its menu is open and is drawn plain again once the menu has closed
// and the pointer has left it, however the menu was closed.
TEST_P(HubMenuTitleRoad, TitleIsPlainAfterItsMenuCloses) {
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    // The pointer rests on the listing first, away from the titles.
    const auto [restX, restY] = labelRow(8);
    desktop.moveTo(w, restX, restY);
    const std::vector<std::uint32_t> plain = viewTitle(w);
    const int titleX = px(kViewTitleX + kViewTitleWidth / 2), titleY = px(kViewTitleY + kViewTitleHeight / 2);
    desktop.click(w, titleX, titleY);
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(hub).empty(); })) << "no menu came";
    EXPECT_TRUE(e2e::waitUntil([&] { return viewTitle(w) != plain; }))
        << "the title did not light while its menu was open";
    const e2e::Window menu = desktop.popupsOf(hub).front();
    switch (GetParam().end) {
    case MenuEnd::ChooseItem: desktop.click(menu, 30, 10); break; // "Show extensions"
    case MenuEnd::Escape:
        desktop.pressKey("Escape");
        ASSERT_TRUE(e2e::waitUntil([&] { return desktop.popupsOf(hub).empty(); })) << "Escape left the menu";
        desktop.moveTo(w, restX, restY);
        break;
    case MenuEnd::ClickAway: desktop.click(w, restX, restY); break;
    }
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.popupsOf(hub).empty(); })) << "the menu stayed open";
    EXPECT_TRUE(e2e::waitUntil([&] { return viewTitle(w) == plain; })) << shot("title");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HubMenuTitleRoad,
    ::testing::Values(MenuCase{MenuEnd::ChooseItem, true}, MenuCase{MenuEnd::Escape, true},
                      MenuCase{MenuEnd::ClickAway, true}, MenuCase{MenuEnd::ChooseItem, false},
                      MenuCase{MenuEnd::Escape, false}, MenuCase{MenuEnd::ClickAway, false}),
    menuCaseName);

// A message box raised in the middle of a copy is painted at once: the user reads why the job
// stopped without moving the box first. Here a folder on E: stands where the copied file goes.
TEST_F(HubBrowseRoad, AnErrorBoxDuringACopyIsPaintedAtOnce) {
    const std::string folder = rootHost + "/A clash";
    writeFile(folder + "/clash.txt", "clash\r\n");
    fs::create_directories(driveE + "/clash.txt");
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    ASSERT_TRUE(selectRows(w, 1, 1));
    const e2e::Window copyWindow = openCopyWindow(w, 1);
    ASSERT_FALSE(HasFailure());
    desktop.click(copyWindow, px(120 + 540), px(4920 + 185)); // Copy
    // The box: a dialog of the hub under the hub's title, beside the main and copy windows.
    std::optional<e2e::Window> box;
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (const e2e::Window& shown : desktop.windowsOf(hub))
            if (shown.id != w.id && shown.title.find("Torvane") != std::string::npos &&
                desktop.isDialog(shown))
                box = shown;
        return box.has_value();
    })) << "no message box came";
    // Painted: most of it shows the box's face, not black.
    std::vector<std::uint32_t> seen;
    const bool painted = e2e::waitUntil([&] {
        box = desktop.refresh(*box).value_or(*box);
        seen = desktop.pixels(box->x, box->y, box->width, box->height);
        const auto black = std::count(seen.begin(), seen.end(), 0u);
        return !seen.empty() && black * 2 < std::int64_t(seen.size());
    });
    e2e::saveRgb(seen, box->width, box->height, output + "/error box.png");
    EXPECT_TRUE(painted) << "the box stayed black";
    // The box, then the question whether to go on: No. The folder in the way stays.
    ASSERT_TRUE(answer(hub, "Torvane", "Return"));
    ASSERT_TRUE(answer(hub, "Torvane", "alt+n"));
    EXPECT_TRUE(fs::is_directory(driveE + "/clash.txt"));
    EXPECT_EQ(readFile(folder + "/clash.txt"), "clash\r\n");
}

} // namespace
