// The toolbars in the main window: loading and switching, adding the selected item, hints and
// the item menu's removal.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/shell/hub_state.h"
#include "hub/shell/menu_holder.h"
#include "hub/toolbars/toolbar_item_file.h"
#include "platform/forms/testing/input.h"
#include "platform/runtime/random.h"
#include "platform/system/current_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using hub_test::HubWindow;

// Red is the lowest byte of a colour and blue the highest: 16711680 is 0xFF0000, and 65535 is
// 0x00FFFF, red and green together.
constexpr forms::Colour kBlue = 16711680, kRed = 255, kYellow = 65535;

// Shared ground for the toolbar tests: item files are made directly on the host, then colorbar
// loads them into the window. Folder numbers start at 1, while currentToolbar starts at 0, so
// toolbar1 is the Blue toolbar with index 0.
class Toolbars : public HubWindow {
protected:
    void SetUp() override {
        // The base goes first, because driveC and the window come from it.
        HubWindow::SetUp();
        fs::create_directories(driveC + "/work/sub");
        writeFile(driveC + "/work/a.txt", "a");
        writeFile(driveC + "/work/b.txt", "b");
    }

    std::string toolbarHost(int toolbar) { return homeHost + "/toolbar" + std::to_string(toolbar); }

    // An item file as the add command writes it: a bitmap, the record, CR LF.
    void writeItem(int toolbar, const std::string& name, const std::string& target,
                   const std::string& caption) {
        fs::create_directories(toolbarHost(toolbar));
        const std::string path = hub::state().homeDir + "\\toolbar" + std::to_string(toolbar) + "\\" + name;
        // The picture is saved first, through the C: path; the record is then appended to the same
        // file through its host path. A failed ASSERT leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(forms::SavePicture(forms::stockPicture(forms::StockPicture::File), path));
        // Append mode keeps the picture in front of the record, and binary mode keeps CR LF and
        // the record's bytes as they are.
        std::ofstream(toolbarHost(toolbar) + "/" + name, std::ios::binary | std::ios::app)
            << hub::toolbarItemRecord(target, caption) << "\r\n";
    }

    static std::string contents(const std::string& hostPath) {
        std::ifstream in(hostPath, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // Returns every name in the folder, item file or not. The folder has to exist, since
    // directory_iterator throws otherwise, and the names are sorted because it gives them in no
    // fixed order.
    std::vector<std::string> itemFiles(int toolbar) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(toolbarHost(toolbar)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    int shownItems() {
        int n = 0;
        // Slots 1 to 34 hold the loaded items. The home item sits at index 99 and is not counted.
        for (int i = 1; i <= 34; ++i) n += window().Image6[i].Visible() ? 1 : 0;
        return n;
    }

    // Presses the label of a listed entry, with the shift state given.
    void pressEntry(const std::string& name, int shift = 0) {
        const std::vector<std::string> names = listingNames(window());
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        // The listing vector counts from 0 and the labels from 1, so the first name is pressed
        // through Label20[1].
        forms::Label& label = window().Label20[static_cast<int>(at - names.begin()) + 1];
        forms::testing::mouseDown(label, 30, 30, forms::vbLeftButton, shift);
        forms::testing::mouseUp(label, 30, 30);
    }

    void screenshot(const std::string& name) {
        // Writes a picture only when the environment variable names a folder; otherwise the call
        // does nothing, and no check depends on it.
        if (const char* dir = std::getenv("HUB_TOOLBAR_SCREENSHOTS"))
            forms::testing::grabPng(window(), std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(Toolbars, LoadsItemFilesInNameOrderWhateverTheFilter) {
    hub::MainWindow& f = window();
    writeItem(1, "b.hpp", "C:\\b.exe", "Bee");
    writeItem(1, "A.HPP", "wd$", "Desk");
    writeItem(1, "10.hpp", "C:\\work\\", "Work");
    writeFile(toolbarHost(1) + "/notes.txt", "not an item");
    // The filter would hide every .hpp file, so the three items below can only appear if loading
    // does not go by it.
    f.File1.Pattern("*.txt"); // a Show-files filter
    f.colorbar();
    EXPECT_EQ(shownItems(), 3);
    const std::vector<std::vector<std::string>> expected = {
        {"10.hpp", "C:\\work\\", "Work"},
        {"A.HPP", hub::state().windowsDir + "desktop\\", "Desk"},
        {"b.hpp", "C:\\b.exe", "Bee"},
    };
    for (int i = 1; i <= 3; ++i) {
        // The expected rows count from 0 and the toolbar arrays from 1.
        const auto& e = expected[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(f.toolButtonFile[i], e[0]);
        EXPECT_EQ(f.toolButtonTarget[i], e[1]);
        EXPECT_EQ(f.toolButtonName[i], e[2]);
        EXPECT_FALSE(f.Image6[i].Picture().empty()) << i;
    }
    screenshot("blue");
}

TEST_F(Toolbars, ThirtyFourFitAndAThirtyFifthIsToldAbout) {
    hub::MainWindow& f = window();
    // A folder is shown and its listing kept, so that the end of the test can tell that loading a
    // toolbar disturbs neither the current directory nor the listing.
    showFolder("C:\\work");
    const std::vector<std::string> listed = listingNames(f);
    // Adding 100 keeps the numbers at three digits, so name order is also number order: i101.hpp
    // comes first and i134.hpp last.
    for (int i = 1; i <= 34; ++i) writeItem(1, "i" + std::to_string(100 + i) + ".hpp", "C:\\x.exe", "Item");
    f.colorbar(); // no message
    EXPECT_EQ(shownItems(), 34);

    writeItem(1, "i135.hpp", "C:\\x.exe", "Item");
    // Expected dialogs are queued before the call that raises them. The 35th file stays on disk
    // and is only left out of the display.
    dialogs.expectMessage("holds more items than the toolbar can show");
    f.colorbar();
    EXPECT_EQ(shownItems(), 34);
    EXPECT_EQ(f.toolButtonFile[34], "i134.hpp");
    EXPECT_EQ(itemFiles(1).size(), 35u);
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    EXPECT_EQ(f.dirBoxPath(), "C:\\work");
    EXPECT_EQ(listingNames(f), listed);
    screenshot("full");
}

TEST_F(Toolbars, ArrowsSwitchColoursAndHints) {
    hub::MainWindow& f = window();
    fs::remove_all(toolbarHost(2)); // made again when it is first shown
    writeItem(3, "Sun.hpp", "C:\\sun.exe", "Sun");
    // One click and the state it must lead to. An empty above or below means there is no toolbar
    // on that side, so its strip and its arrow are hidden.
    struct Step {
        int arrow; // clicked
        int toolbar;
        bool up, down;
        forms::Colour bar;
        std::optional<forms::Colour> above, below;
        const char *upHint, *downHint; // nullptr: the hint line stays
    };
    // The rows depend on each other: starting at Blue, they walk 0, 1, 2, 1, 0. Arrow 1 moves down
    // to the next toolbar and arrow 0 moves back up.
    const Step steps[] = {
        {1, 1, true, true, kRed, kBlue, kYellow, "Switch up to Blue toolbar (default)",
         "Switch down to Yellow toolbar"},
        {1, 2, true, false, kYellow, kRed, std::nullopt, "Switch up to Red toolbar", nullptr},
        {0, 1, true, true, kRed, kBlue, kYellow, "Switch up to Blue toolbar (default)",
         "Switch down to Yellow toolbar"},
        {0, 0, false, true, kBlue, std::nullopt, kRed, nullptr, "Switch down to Red toolbar"},
    };
    for (const Step& s : steps) {
        forms::testing::click(f.Image14[s.arrow]);
        const std::string at = "toolbar " + std::to_string(s.toolbar);
        EXPECT_EQ(hub::state().currentToolbar, s.toolbar) << at;
        EXPECT_EQ(f.Image14[0].Visible(), s.up) << at;
        EXPECT_EQ(f.Image14[1].Visible(), s.down) << at;
        EXPECT_EQ(f.Shape1.FillColor(), s.bar) << at;
        EXPECT_EQ(f.Shape3.Visible(), s.above.has_value()) << at;
        // For a hidden strip the colour is compared with itself, so only its visibility counts.
        EXPECT_EQ(f.Shape3.FillColor(), s.above.value_or(f.Shape3.FillColor())) << at;
        EXPECT_EQ(f.Shape2.Visible(), s.below.has_value()) << at;
        EXPECT_EQ(f.Shape2.FillColor(), s.below.value_or(f.Shape2.FillColor())) << at;
        for (int arrow = 0; arrow <= 1; ++arrow) {
            // A known text is put in the hint line first, so that a handler that leaves the line
            // alone can be told from one that writes to it. The handler is called directly, which
            // also reaches a hidden arrow.
            f.Label13.Caption("before");
            f.Image14_MouseMove(arrow, 0, 0, 0, 0);
            const char* hint = arrow == 0 ? s.upHint : s.downHint;
            EXPECT_EQ(f.Label13.Caption(), hint ? hint : "before") << at << " arrow " << arrow;
        }
        // The one item lies in folder toolbar3, which is index 2, the Yellow toolbar.
        EXPECT_EQ(shownItems(), s.toolbar == 2 ? 1 : 0) << at;
        if (s.toolbar == 2) screenshot("yellow");
        if (s.toolbar == 1 && s.arrow == 1) screenshot("red");
    }
    // The folder was removed before the walk, so showing the Red toolbar, index 1, must have made
    // it again.
    EXPECT_TRUE(fs::is_directory(toolbarHost(2)));
}

class AddTool : public Toolbars {
protected:
    void SetUp() override {
        Toolbars::SetUp();
        // pressEntry works on the labels of this view, so the view is set before the folder is
        // listed.
        window().vuefmt(1);
        showFolder("C:\\work"); // \sub, a.txt, b.txt
    }
    static constexpr const char* kCaptionPrompt = "Select a name for the hyperpicture";
};

TEST_F(AddTool, RefusalsWriteNothing) {
    hub::MainWindow& f = window();
    // arrange brings the window into the refused state, and messages lists what addtool must then
    // say. An empty list means it refuses silently.
    struct Refusal {
        const char* what;
        std::function<void()> arrange;
        std::vector<const char*> messages;
    };
    const Refusal refusals[] = {
        {"nothing in the name box", [&] { f.txtOpenSave.Text(""); }, {"You must first select a file"}},
        {"a typed name, nothing selected",
         [&] { f.txtOpenSave.Text("typed.txt"); },
         {"You have not selected a file, program, or directory yet"}},
        {"two selected",
         [&] {
             pressEntry("a.txt");
             // Ctrl adds the second entry to the selection instead of replacing the first.
             pressEntry("b.txt", forms::vbCtrlMask);
         },
         {"only to be added to the toolbar one at a time"}},
        {"the picture grid",
         [&] {
             pressEntry("a.txt");
             f.vuefmt(2);
             // Filled after the view change, so that an empty name box cannot be the reason for
             // the refusal.
             f.txtOpenSave.Text("a.txt");
         },
         {"you must be in viewing files as small icons"}},
        {"a view of no kind",
         [&] {
             f.txtOpenSave.Text("a.txt");
             // Written straight into the settings, because no view has this number. The vuefmt
             // call after the loop brings back the label list.
             hub::state().settings.viewMode = 7;
         },
         {}},
    };
    for (const Refusal& r : refusals) {
        // Each case starts from the label list, whatever view the one before it left behind.
        f.vuefmt(1);
        r.arrange();
        for (const char* m : r.messages) dialogs.expectMessage(m);
        f.addtool();
        EXPECT_TRUE(itemFiles(1).empty()) << r.what;
    }

    // A full toolbar: three messages in turn; the Red toolbar still takes items.
    f.vuefmt(1);
    for (int i = 1; i <= 34; ++i) writeItem(1, "i" + std::to_string(100 + i) + ".hpp", "C:\\x.exe", "Item");
    // The files were written behind the window's back, so they are loaded before addtool is asked
    // to judge whether the toolbar is full.
    f.colorbar();
    pressEntry("a.txt");
    dialogs.expectMessage("This toolbar is full.")
        .expectMessage("To remove items from this toolbar")
        .expectMessage("To switch between toolbars");
    f.addtool();
    EXPECT_EQ(itemFiles(1).size(), 34u);
    // The arrow goes down from Blue to Red, whose items lie in toolbar2. The entry is pressed
    // again before adding.
    forms::testing::click(f.Image14[1]);
    pressEntry("a.txt");
    dialogs.expectInput(kCaptionPrompt, "Red item");
    f.addtool();
    EXPECT_EQ(itemFiles(2), std::vector<std::string>{"Red item.hpp"});
}

TEST_F(AddTool, AddsFilesAndFoldersAsItems) {
    hub::MainWindow& f = window();
    writeFile(driveC + "/r.txt", "root file");
    struct Added {
        const char* folder;
        const char* entry;
        const char* caption;
        const char* target;
    };
    // The target is the folder shown, a backslash and the entry name. A folder entry already
    // starts with a backslash and gets another at its end: \sub in C:\work gives C:\work\sub\.
    const Added added[] = {
        {"C:\\work", "a.txt", "Notes", "C:\\work\\a.txt"},
        {"C:\\work", "\\sub", "Music", "C:\\work\\sub\\"},
        {"C:\\", "r.txt", "Root", "C:\\r.txt"}, // no doubled backslash
    };
    int expectedItems = 0;
    for (const Added& a : added) {
        f.dirBoxGo(a.folder);
        pressEntry(a.entry);
        dialogs.expectInput(kCaptionPrompt, a.caption);
        f.addtool();
        ++expectedItems;
        const std::string bytes = contents(toolbarHost(1) + "/" + a.caption + ".hpp");
        // The record takes 257 bytes and CR LF two more, so anything above 259 means a picture
        // stands in front. ASSERT also keeps the subtraction below from wrapping round on a short
        // file.
        ASSERT_GT(bytes.size(), 259u) << a.entry;
        EXPECT_EQ(bytes.substr(0, 2), "BM") << a.entry;
        EXPECT_EQ(bytes.substr(bytes.size() - 259), hub::toolbarItemRecord(a.target, a.caption) + "\r\n");
        EXPECT_EQ(sys::CurDir(), a.folder); // the folder shown stays
        EXPECT_EQ(shownItems(), expectedItems);
    }
    // Loaded back in name order: Music, Notes, Root.
    EXPECT_EQ(f.toolButtonName[1], "Music");
    EXPECT_EQ(f.toolButtonTarget[1], "C:\\work\\sub\\");
    EXPECT_EQ(f.toolButtonName[2], "Notes");
    EXPECT_EQ(f.toolButtonTarget[3], "C:\\r.txt");
    screenshot("added");

    // The picture grid shows the items by their own pictures, captioned by their file names.
    f.vuefmt(2);
    f.dirBoxGo(f.toolbarDir);
    EXPECT_EQ(f.Lab[0].Caption(), "Music");
    EXPECT_FALSE(f.Image7[1].Picture().empty());
    screenshot("grid");
}

TEST_F(AddTool, LabelListAndGridShowShellIcons) {
    hub::MainWindow& f = window();
    // The checks below only ask that a picture is there; which icon each kind of file gets is
    // visible in the screenshots alone.
    for (const char* name : {"song.mp3", "page.html", "photo.png", "notes.pdf", "c.zip"})
        writeFile(driveC + "/work/" + name, "x");
    f.dirBoxGo("C:\\work");
    EXPECT_FALSE(f.Image10[1].Picture().empty());
    screenshot("labels");
    f.vuefmt(2);
    EXPECT_FALSE(f.Image7[1].Picture().empty());
    screenshot("pictures");
}

TEST_F(AddTool, CancelledLeavesNoFileAndOddCaptionsKeepTheirNumber) {
    hub::MainWindow& f = window();
    pressEntry("a.txt");
    // std::nullopt stands for the prompt being cancelled, which is different from an empty
    // caption.
    dialogs.expectInput(kCaptionPrompt, std::nullopt);
    f.addtool();
    EXPECT_TRUE(itemFiles(1).empty());

    // The number drawn next is taken already: that item stays as it was.
    rt::randomize();
    // Gives a whole number from 1 up: a draw of 0.5 becomes 15001.
    const int drawn = static_cast<int>(rt::rnd() * 30000 + 1);
    writeFile(toolbarHost(1) + "/" + std::to_string(drawn) + ".hpp", "keep me");
    // None of these can name a file, so the item file is named by a number and the caption is kept
    // only inside the record.
    for (const char* caption : {"a\\b", "..\\..\\outside", "what?"}) {
        pressEntry("a.txt");
        dialogs.expectInput(kCaptionPrompt, caption);
        f.addtool();
    }
    EXPECT_EQ(contents(toolbarHost(1) + "/" + std::to_string(drawn) + ".hpp"), "keep me");
    const std::vector<std::string> files = itemFiles(1);
    // Three new items and the file that was there before. Had a number been used twice, there
    // would be fewer.
    ASSERT_EQ(files.size(), 4u);
    for (const std::string& name : files)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[0]))) << name;
    // Two steps up from the toolbar folder is the parent of the home folder, where the second
    // caption would have led as a path.
    EXPECT_FALSE(fs::exists(homeHost + "/../outside.hpp"));
    std::vector<std::string> captions;
    // The file holding "keep me" is too short for a record and takes no slot, so the three items
    // fill 1 to 3. Their numbers are not known beforehand, so the captions are sorted before
    // comparing.
    for (int i = 1; i <= 3; ++i) captions.push_back(f.toolButtonName[i]);
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (std::vector<std::string>{"..\\..\\outside", "a\\b", "what?"}));
}

TEST_F(Toolbars, HintsTooltipsAndThePressedLook) {
    hub::MainWindow& f = window();
    writeItem(1, "1.hpp", "C:\\x.exe", "Zentrel Media XP 2002 Lite Version");
    writeItem(1, "2.hpp", "C:\\WORK\\", "Work");
    writeItem(1, "3.hpp", "C:\\", "Root");
    writeItem(1, "4.hpp", "*\\system\\", "Home star");
    f.colorbar();
    const std::string homeDir = hub::state().homeDir;
    // The hint depends on the folder shown, the tooltip does not. An item whose target is the
    // shown folder plus a backslash reads "Previous directory" in the hint line and keeps its
    // caption as tooltip.
    struct Hover {
        std::string shown;
        int item;
        const char *hint, *tip;
    };
    const Hover hovers[] = {
        {"C:\\work", 1, "Open the Melvox Media Player", "Open the Melvox Media Player"},
        {"C:\\work", 2, "Previous directory", "Work"}, // the case does not matter
        {"C:\\", 3, "Root", "Root"},                   // a root's own backslash doubles
        {homeDir, 4, "Home star", "Home star"},        // the stored target is compared
        {hub::state().rootDir, 99, "Previous directory", "Home directory"},
        {"C:\\work", 99, "Home directory", "Home directory"},
    };
    for (const Hover& h : hovers) {
        f.dirBoxGo(h.shown);
        forms::testing::mouseMove(f.Image6[h.item], 30, 30);
        EXPECT_EQ(f.Label13.Caption(), h.hint) << h.item << " in " << h.shown;
        EXPECT_EQ(f.Image6[h.item].ToolTipText(), h.tip) << h.item;
        EXPECT_EQ(f.toolHover, h.item);
        if (h.item == 2) screenshot("hover");
    }
    // The border is drawn only while the button is held down.
    forms::testing::mouseDown(f.Image6[2], 30, 30);
    EXPECT_EQ(f.Image6[2].BorderStyle(), 1);
    forms::testing::mouseUp(f.Image6[2], 30, 30);
    EXPECT_EQ(f.Image6[2].BorderStyle(), 0);
}

TEST_F(Toolbars, ItemMenuRemovesExactlyTheItemPressed) {
    hub::MainWindow& f = window();
    // A file really named *.hpp: if the removal took the name as a pattern, it would delete all
    // three items.
    writeItem(1, "*.hpp", "C:\\star.exe", "Star");
    writeItem(1, "a.hpp", "C:\\a.exe", "A");
    writeItem(1, "b.hpp", "C:\\b.exe", "B");
    f.colorbar();
    ASSERT_EQ(f.toolButtonFile[1], "*.hpp");

    // The home item has no file: its removal names none and removes nothing.
    dialogs.expectPopup("Remove this icon from the toolbar")
        .expectMessage("Are you sure you wish to delete this icon named  from the toolbar?", forms::vbYes);
    // Pressing the right button opens the menu, so the popup and the answer to its question have
    // to be queued before it. The empty name leaves two blanks in the message.
    forms::testing::mouseDown(f.Image6[99], 30, 30, forms::vbRightButton);
    EXPECT_EQ(itemFiles(1), (std::vector<std::string>{"*.hpp", "a.hpp", "b.hpp"}));

    dialogs.expectPopup("Remove this icon from the toolbar")
        .expectMessage("delete this icon named *.hpp from the toolbar?", forms::vbYes);
    forms::testing::mouseDown(f.Image6[1], 30, 30, forms::vbRightButton);
    EXPECT_EQ(itemFiles(1), (std::vector<std::string>{"a.hpp", "b.hpp"}));
    EXPECT_EQ(shownItems(), 2);
    EXPECT_EQ(f.toolButtonFile[1], "a.hpp");

    // A name that leaves the folder is never followed.
    writeFile(homeHost + "/outside.hpp", "x");
    // Set by hand, as no listed item can have such a name. From toolbar1 it would reach the
    // outside.hpp just written in the home folder.
    hub::state().toolPopupFile = "..\\outside.hpp";
    // The answer is yes, so the file stays because the name is refused and not because the
    // question was declined.
    dialogs.expectMessage("named ..\\outside.hpp", forms::vbYes);
    hub::menuHolder->remtool_Click();
    EXPECT_TRUE(fs::exists(homeHost + "/outside.hpp"));
}

} // namespace
