// The hub acts on exactly what the listing shows selected, through its real window: a file put
// on the merge list never rides along with the next selection, and a drag of two selected rows
// carries both, onto a drive letter and onto the trash; keys after a click move the selection;
// a right-click closed with Escape leaves the row the listing shows, and in the picture grid
// the pointer's rest decides nothing; Open of a folder and a file opens the file the listing shows.
#include "tests/e2e/roads/hub_road.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using e2e::px;
using hub_road::HubBrowseRoad;
using hub_road::kCopyWindow;
using hub_road::kSurfaceTop;
using hub_road::kTrashX;
using hub_road::kTrashY;

// The menu titles in the hub's own title strip (form twips): their middles.
constexpr int kMenuTitleY = 200 + 128;
constexpr int kEditTitleX = 2560 + 210, kViewTitleX = 3060 + 240;
// Drive E:'s label, the second of the drive bar (C:, E:, Z:).
constexpr int kDriveEX = px(120 + 120), kDriveEY = px(kSurfaceTop + 1100 + 240 + 127);
// The details view's first row, under its column headers.
constexpr int kFirstRowX = px(475 + 900), kFirstRowY = px(kSurfaceTop + 1090) + 30;
constexpr int kRowPitch = 18; // pixels from one row of the details view to the next
// The middle of thumbnail `slot` (from 1) of the picture grid, and a spot of the grid no
// thumbnail covers (the last slot of a short folder).
constexpr int gridX(int slot) { return px(475 + (slot <= 5 ? 60 : slot <= 10 ? 2730 : 5400) + 400); }
constexpr int gridY(int slot) { return px(kSurfaceTop + 1080 + 30 + 735 * ((slot - 1) % 5) + 340); }

class HubSelectionRoad : public HubBrowseRoad {
protected:
    // Opens a menu of the title strip and chooses its item `downs` rows down.
    void chooseMenuItem(const e2e::Window& w, int titleX, int downs) {
        desktop.click(w, px(titleX), px(kMenuTitleY));
        ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(hub).empty(); })) << "no menu came";
        for (int i = 0; i < downs; ++i) desktop.pressKey("Down");
        desktop.pressKey("Return");
        ASSERT_TRUE(e2e::waitUntil([&] { return desktop.popupsOf(hub).empty(); })) << "the menu stayed";
        // Keys reach the list once its window has the keyboard back from the menu (without a
        // window manager, the window under the pointer has it).
        ASSERT_TRUE(e2e::waitUntil([&] { return !managed || desktop.activeWindow() == w.id; }));
    }

    // Starts the hub, opens the folder of the first row and turns to the view the View menu's
    // item `downs` rows down shows (7 the picture grid, 8 the details view).
    e2e::Window startInView(const std::string& folder, int downs,
                            std::map<std::string, std::optional<std::string>> env = {}) {
        const e2e::Window w = startHub(std::move(env));
        if (HasFailure()) return w;
        if (!openRow(w, 1, folder)) {
            ADD_FAILURE() << "the hub did not open " << folder;
            return w;
        }
        chooseMenuItem(w, kViewTitleX, downs);
        if (!HasFailure() && !listingQuiet(w)) ADD_FAILURE() << "the listing never came to rest";
        return w;
    }
};

// f3 goes on the merge list (Edit -> "Merge- Add selected file(s) to merge list"); then f1 and
// f2 are selected and the second is dragged onto drive E:'s letter. Move moves those two only.
TEST_F(HubSelectionRoad, TheMergeListRidesNowhereAndADragCarriesBothRows) {
    const std::string folder = rootHost + "/A merge";
    for (const char* name : {"f1.txt", "f2.txt", "f3.txt", "f4.txt"}) writeFile(folder + "/" + name, name);
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    ASSERT_TRUE(selectRows(w, 3, 3));
    // Select all, Copy or move, Rename, Clone, Inbox, Lists- Add, then Merge- Add.
    chooseMenuItem(w, kEditTitleX, 7);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listingQuiet(w));
    ASSERT_TRUE(selectRows(w, 1, 2));
    const auto [x, y] = labelRow(2);
    desktop.drag(w, x + 40, y, kDriveEX, kDriveEY);
    const e2e::Window copyWindow = window(hub, kCopyWindow);
    ASSERT_FALSE(HasFailure()) << shot("no copy window");
    desktop.click(copyWindow, px(1320 + 540), px(4920 + 185)); // Move
    EXPECT_TRUE(desktop.waitWindowGone(hub, kCopyWindow));
    const std::map<std::string, std::string> moved = {{"f1.txt", "f1.txt"}, {"f2.txt", "f2.txt"}};
    const std::map<std::string, std::string> stayed = {{"f3.txt", "f3.txt"}, {"f4.txt", "f4.txt"}};
    EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(driveE) == moved; })) << shot("moved");
    EXPECT_EQ(filesUnder(folder), stayed);
}

// In the details view a click on the first row and a Shift-click on the second select both,
// and a drag of the first onto the trash deletes both after its question, nothing else.
TEST_F(HubSelectionRoad, ADragOfTwoSelectedRowsReachesTheTrash) {
    const std::string folder = rootHost + "/A drag";
    std::map<std::string, std::string> files;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = std::string("n") + (i < 10 ? "0" : "") + std::to_string(i) + ".dat";
        files[name] = name;
        writeFile(folder + "/" + name, name);
    }
    const e2e::Window w = startHub();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    // Show extensions, the four sorts, the two icon views, then Details view.
    chooseMenuItem(w, kViewTitleX, 8);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listingQuiet(w));
    desktop.click(w, kFirstRowX, kFirstRowY);
    ASSERT_TRUE(listingQuiet(w));
    desktop.click(w, kFirstRowX, kFirstRowY + kRowPitch, "shift");
    ASSERT_TRUE(listingQuiet(w));
    desktop.drag(w, kFirstRowX, kFirstRowY, kTrashX, kTrashY);
    ASSERT_TRUE(answer(hub, "Torvane", "alt+y")) << shot("no question");
    files.erase("n01.dat");
    files.erase("n02.dat");
    EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(folder) == files; })) << shot("after the drag");
}

// In the details view of a folder longer than the view, a click on a row and then End and Up
// move the selection the window shows, not only its highlight: the trash's Delete prompt offers
// the last file but one, and OK deletes that file and nothing else.
TEST_F(HubSelectionRoad, KeysAfterAClickMoveTheSelectionTheTrashDeletes) {
    const std::string folder = rootHost + "/A keys";
    std::map<std::string, std::string> files;
    for (int i = 1; i <= 40; ++i) {
        const std::string name = "n0" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".dat";
        files[name] = name;
        writeFile(folder + "/" + name, name);
    }
    const e2e::Window w = startInView(folder, 8); // Details view
    ASSERT_FALSE(HasFailure());
    desktop.click(w, kFirstRowX, kFirstRowY + kRowPitch); // n002.dat
    ASSERT_TRUE(listingQuiet(w));
    desktop.pressKey("End");
    desktop.pressKey("Up");
    ASSERT_TRUE(listingQuiet(w));
    desktop.click(w, kTrashX, kTrashY);
    const e2e::Window prompt = window(hub, "Delete files");
    ASSERT_FALSE(HasFailure()) << shot("no prompt");
    desktop.click(prompt, px(5175 + 560), px(630 + 170)); // OK
    files.erase("n039.dat");
    EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(folder) == files; })) << shot("after the delete");
}

// In the details view: a click on f1, a right-click on f5 closed with Escape. The listing shows
// f5 selected, and the trash's prompt offers f5: OK deletes f5 and nothing else.
TEST_F(HubSelectionRoad, AfterARightClickAndEscapeTheTrashDeletesTheRowShown) {
    const std::string folder = rootHost + "/A right";
    std::map<std::string, std::string> files;
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        files[name] = name;
        writeFile(folder + "/" + name, name);
    }
    const e2e::Window w = startInView(folder, 8); // Details view
    ASSERT_FALSE(HasFailure());
    desktop.click(w, kFirstRowX, kFirstRowY); // f1.txt
    ASSERT_TRUE(listingQuiet(w));
    desktop.rightClick(w, kFirstRowX, kFirstRowY + 4 * kRowPitch); // f5.txt
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(hub).empty(); })) << shot("no popup");
    desktop.pressKey("Escape");
    ASSERT_TRUE(e2e::waitUntil([&] { return desktop.popupsOf(hub).empty(); })) << shot("the popup stayed");
    ASSERT_TRUE(listingQuiet(w));
    desktop.click(w, kTrashX, kTrashY);
    const e2e::Window prompt = window(hub, "Delete files");
    ASSERT_FALSE(HasFailure()) << shot("no prompt");
    desktop.click(prompt, px(5175 + 560), px(630 + 170)); // OK
    files.erase("f5.txt");
    EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(folder) == files; })) << shot("after the delete");
}

// In the picture grid: a click on f2, the pointer resting on f6, a right-click on an empty spot,
// Copy / Move onto drive E:, Copy. Only f2 arrives. Then the folder sub's thumbnail pressed and the
// trash clicked: the grid deletes no folder, so the prompt offers nothing to delete and its OK
// with the box empty does nothing; no box says to drag, and sub stays.
TEST_F(HubSelectionRoad, InThePictureGridTheRestingPointerDecidesNothing) {
    const std::string folder = rootHost + "/A grid";
    for (int i = 1; i <= 6; ++i)
        writeFile(folder + "/f" + std::to_string(i) + ".txt", "f" + std::to_string(i));
    writeFile(folder + "/sub/inside.txt", "inside");
    const std::string messages = scratch + "/messages.txt";
    const e2e::Window w = startInView(folder, 7, {{"TORVANE_FORMS_MESSAGES", messages}}); // the picture grid
    ASSERT_FALSE(HasFailure());
    // Slots: sub, then f1 to f6.
    desktop.click(w, gridX(3), gridY(3)); // f2.txt
    ASSERT_TRUE(listingQuiet(w));
    desktop.moveTo(w, gridX(7), gridY(7)); // rests on f6.txt
    ASSERT_TRUE(listingQuiet(w));
    desktop.rightClick(w, gridX(15), gridY(15));
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(hub).empty(); })) << shot("no popup");
    // Open, Copy / Move …, then the drives C:, E:, Z:.
    for (const char* key : {"Down", "Down", "Right", "Down", "Return"}) desktop.pressKey(key);
    const e2e::Window copyWindow = window(hub, kCopyWindow);
    ASSERT_FALSE(HasFailure()) << shot("no copy window");
    desktop.click(copyWindow, px(120 + 540), px(4920 + 185)); // Copy
    const std::map<std::string, std::string> copied = {{"f2.txt", "f2"}};
    EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(driveE) == copied; })) << shot("copied");

    const e2e::Window back = window(hub, "Torvane 2009");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listingQuiet(back));
    desktop.click(back, gridX(1), gridY(1)); // the folder sub
    ASSERT_TRUE(listingQuiet(back));
    desktop.click(back, kTrashX, kTrashY);
    const e2e::Window prompt = window(hub, "Delete files");
    ASSERT_FALSE(HasFailure()) << shot("no prompt");
    shot("grid-folder-delete-prompt");
    desktop.click(prompt, px(5175 + 560), px(630 + 170)); // OK
    desktop.moveTo(prompt, 4, 4);
    desktop.pressKey("Escape");
    EXPECT_TRUE(desktop.waitWindowGone(hub, "Delete files")) << shot("the prompt stayed");
    EXPECT_EQ(readFile(folder + "/sub/inside.txt"), "inside");
    EXPECT_FALSE(fs::exists(messages)) << readFile(messages);
}

// In the details view the folder sub is clicked and f2.txt Ctrl-clicked, and the popup's Open
// chosen: the desktop is handed f2.txt of the folder shown, never the file of that name inside
// sub, and the hub then shows sub.
TEST_F(HubSelectionRoad, OpenOfAFolderAndAFileOpensTheFileShownAndEntersTheFolder) {
    const std::string folder = rootHost + "/A open";
    writeFile(folder + "/f1.txt", "f1");
    writeFile(folder + "/f2.txt", "f2");
    writeFile(folder + "/sub/f2.txt", "planted");
    // The desktop's opener records what it is handed.
    const std::string bin = scratch + "/bin", opened = scratch + "/opened.txt";
    writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
    fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    const e2e::Window w = startHub({{"PATH", bin + ":" + (path ? path : "")}});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    chooseMenuItem(w, kViewTitleX, 8); // Details view
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(listingQuiet(w));
    desktop.click(w, kFirstRowX, kFirstRowY); // \sub
    ASSERT_TRUE(listingQuiet(w));
    desktop.click(w, kFirstRowX, kFirstRowY + 2 * kRowPitch, "ctrl"); // f2.txt
    ASSERT_TRUE(listingQuiet(w));
    desktop.rightClick(w, kFirstRowX, kFirstRowY + 2 * kRowPitch);
    ASSERT_TRUE(e2e::waitUntil([&] { return !desktop.popupsOf(hub).empty(); })) << shot("no popup");
    for (const char* key : {"Down", "Return"}) desktop.pressKey(key); // Open
    EXPECT_TRUE(e2e::waitUntil([&] { return shownFolder() == fs::path(folder + "/sub"); }))
        << shot("not in sub");
    EXPECT_TRUE(e2e::waitUntil([&] { return fs::exists(opened); })) << shot("nothing opened");
    EXPECT_EQ(readFile(opened), folder + "/f2.txt\n");
}

// In the label list f2 is clicked and f3 Shift-clicked: the trash's Delete prompt offers both
// (its choice and its box name them), and OK deletes those two and nothing else.
TEST_F(HubSelectionRoad, TheTrashPromptOffersAndDeletesEveryRowShownSelected) {
    const std::string folder = rootHost + "/A delete";
    std::map<std::string, std::string> files;
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "f" + std::to_string(i) + ".txt";
        files[name] = name;
        writeFile(folder + "/" + name, name);
    }
    const std::string messages = scratch + "/messages.txt";
    const e2e::Window w = startHub({{"TORVANE_FORMS_MESSAGES", messages}});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    ASSERT_TRUE(listingQuiet(w));
    ASSERT_TRUE(selectRows(w, 2, 3)) << shot("f2 and f3 not shown selected");
    desktop.click(w, kTrashX, kTrashY);
    const e2e::Window prompt = window(hub, "Delete files");
    ASSERT_FALSE(HasFailure()) << shot("no prompt");
    shot("delete-prompt-two-rows");
    desktop.click(prompt, px(5175 + 560), px(630 + 170)); // OK
    files.erase("f2.txt");
    files.erase("f3.txt");
    EXPECT_TRUE(e2e::waitUntil([&] { return filesUnder(folder) == files; })) << shot("after the delete");
    EXPECT_FALSE(fs::exists(messages)) << readFile(messages);
}

// In the label list f1 and f2 are selected and Return pressed, as in the details view: the
// desktop is handed both files of the folder shown.
TEST_F(HubSelectionRoad, ReturnInTheLabelListOpensEveryRowShownSelected) {
    const std::string folder = rootHost + "/A return";
    for (int i = 1; i <= 4; ++i) writeFile(folder + "/f" + std::to_string(i) + ".txt", "f");
    const std::string bin = scratch + "/bin", opened = scratch + "/opened.txt";
    writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
    fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    const e2e::Window w = startHub({{"PATH", bin + ":" + (path ? path : "")}});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(openRow(w, 1, folder));
    ASSERT_TRUE(listingQuiet(w));
    ASSERT_TRUE(selectRows(w, 1, 2)) << shot("f1 and f2 not shown selected");
    desktop.pressKey("Return");
    EXPECT_TRUE(e2e::waitUntil([&] {
        const std::string text = fs::exists(opened) ? readFile(opened) : "";
        return text.find("f1.txt") != std::string::npos && text.find("f2.txt") != std::string::npos;
    })) << shot("not both opened");
    std::string text = readFile(opened);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{folder + "/f1.txt", folder + "/f2.txt"}));
}

} // namespace
