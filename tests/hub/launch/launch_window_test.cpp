// Toolbar items launched, entries dropped on them and the play pictures, in a headless hub
// whose programs are fakes that record how they were started.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/copmov/copy_move_window.h"
#include "hub/shell/hub_state.h"
#include "hub/toolbars/toolbar_item_file.h"
#include "platform/forms/testing/drag_input.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/registry.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using hub_test::HubWindow;
using hub_test::Start;

// Drives the hub window the way a user does: it writes toolbar items, clicks them, drops entries
// or outside files on them and presses the two play pictures, then looks at what was started and
// where the window ended up. SetUp fills C:\work and shows it, and writeItem must run before an
// item can be clicked because it also reloads the toolbar. Fake programs record their name, folder
// and arguments. Starts are awaited by count, and that record grows through a test, so later
// checks use later indexes.
const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";
const std::string kRoot = "C:\\Program Files\\Torvane 2009";
// The home item has a fixed index of its own, while the items written by the tests are numbered
// from 1.
constexpr int kHomeItem = 99;

class Launch : public HubWindow {
protected:
    // The base SetUp comes first because the helpers used here work on its window and drives. The
    // files are written before showFolder, so that the listing already contains them, and view 1
    // gives the labels that pressEntry presses.
    void SetUp() override {
        HubWindow::SetUp();
        writeWindowsFile("C:\\work\\a.txt", "a");
        writeWindowsFile("C:\\work\\b.txt", "b");
        writeWindowsFile("C:\\work\\empty.txt", "");
        writeWindowsFile("C:\\work\\songs\\x.mp3", "x");
        writeWindowsFile("C:\\work\\songs\\y.txt", "y");
        fs::create_directories(host("C:\\work\\songs\\deeper"));
        writeWindowsFile("C:\\work\\songs\\deeper\\z.mp3", "z");
        fs::create_directories(host("C:\\start"));
        fs::create_directories(host(kRoot + "\\Inbox"));
        installFake(kHome + "\\melvox.exe");
        installFake("C:\\tools\\prog.exe");
        window().vuefmt(1);
        showFolder("C:\\work");
    }

    // An item of the Blue toolbar, as the add command writes it; the toolbar is loaded again.
    void writeItem(const std::string& name, const std::string& target, const std::string& caption) {
        const std::string folder = homeHost + "/toolbar1";
        fs::create_directories(folder);
        // The picture is saved through the Windows path of the home folder and the record is added
        // through the host path; both name the same file.
        ASSERT_TRUE(forms::SavePicture(forms::stockPicture(forms::StockPicture::File),
                                       hub::state().homeDir + "\\toolbar1\\" + name));
        // An item file is a picture with a text record behind it. Opening with app keeps the
        // picture; a plain open would cut it away.
        std::ofstream(folder + "/" + name, std::ios::binary | std::ios::app)
            << hub::toolbarItemRecord(target, caption) << "\r\n";
        // Reloads the toolbar, since the window would otherwise still show the items it read
        // earlier.
        window().colorbar();
    }

    void clickItem(int index, int button = forms::vbLeftButton) {
        forms::testing::mouseDown(window().Image6[index], 60, 60, button);
        forms::testing::mouseUp(window().Image6[index], 60, 60, button);
    }

    // Presses the label of a listed entry; with add, the others stay selected.
    void pressEntry(const std::string& name, bool add = false) {
        // Folders are listed with a leading backslash, so the songs folder has to be asked for as
        // "\songs".
        const std::vector<std::string> names = listingNames(window());
        const auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name;
        // Labels count from 1 and the names from 0: an entry at position 2 of the listing is
        // Label20[3].
        forms::Label& label = window().Label20[static_cast<int>(at - names.begin()) + 1];
        forms::testing::mouseDown(label, 30, 30, forms::vbLeftButton, add ? forms::vbCtrlMask : 0);
        forms::testing::mouseUp(label, 30, 30);
    }

    std::string homeText(const std::string& name) {
        // Read as binary so that the "\r\n" line ends can be compared as they were written.
        std::ifstream in(homeHost + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string canonical(const std::string& windowsFolder) {
        // Resolves links in the host path, so that it can be compared with the folder a started
        // program reports. The folder must exist, or this throws.
        return fs::canonical(host(windowsFolder)).string();
    }

    // The arguments of the starts, one list a start, in the order they came.
    static std::vector<std::vector<std::string>> argumentsOf(const std::vector<Start>& starts) {
        std::vector<std::vector<std::string>> all;
        for (const Start& s : starts) all.push_back(s.arguments);
        return all;
    }

    // Runs `act`, which opens the modal copy/move window; once it has counted its job the window
    // is read and cancelled. False when it never opened.
    struct CopyMoveSeen {
        std::string caption, source, destination;
        std::vector<std::string> items;
    };
    // The callback runs while the modal window is open, so it copies the texts and items out first
    // and then cancels, which lets act return. When the window does not open, seen keeps what it
    // held before.
    bool copyMoveOpened(const std::function<void()>& act, CopyMoveSeen& seen) {
        return withCopyMoveWindow(act, [&](hub::CopyMoveWindow& c) {
            seen = {c.Caption(), c.Label1.Caption(), c.Dir2.Path(), {}};
            seen.items = c.items;
            c.Command3_Click();
        });
    }

    void screenshot(const std::string& name) {
        // Pending window work is finished even when no picture is wanted; the picture itself needs
        // the environment variable.
        forms::testing::settle();
        if (const char* dir = std::getenv("HUB_LAUNCH_SCREENSHOTS"))
            forms::testing::grabPng(window(), std::string(dir) + "/" + name + ".png");
    }
};

// ---- Clicks

TEST_F(Launch, AFolderItemGoesThereAndBackAgain) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\work\\", "Work");
    f.dirBoxGo("C:\\start");
    clickItem(1);
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    EXPECT_EQ(f.dirBoxPath(), "C:\\work");
    // The folder that was left is remembered here, and a click on an item whose folder is already
    // on show goes back to it.
    EXPECT_EQ(f.playlistReturnDir, "C:\\start");
    clickItem(1);
    EXPECT_EQ(sys::CurDir(), "C:\\start");
    EXPECT_EQ(f.playlistReturnDir, "C:\\start"); // kept, so a third click goes there again
    clickItem(1);
    EXPECT_EQ(sys::CurDir(), "C:\\work");

    // The home item shows the root, and again goes back.
    clickItem(kHomeItem);
    // The home item leads to the root, not to the system folder below it that kHome names.
    EXPECT_EQ(sys::CurDir(), kRoot);
    clickItem(kHomeItem);
    // Leaving C:\work for the root replaced the remembered C:\start; had it been kept, this click
    // would have gone there.
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

TEST_F(Launch, AMissingFolderLeavesTheListingDriveAndDirectory) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\nowhere\\", "Gone");
    const std::vector<std::string> listed = listingNames(f);
    clickItem(1);
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    EXPECT_EQ(listingNames(f), listed);
    // The return folder is set before the move is tried, so it changes even though the move fails.
    EXPECT_EQ(f.playlistReturnDir, "C:\\work");
}

TEST_F(Launch, TheMinimalStripComesBackBeforeAFolderIsShown) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\start\\", "Start");
    forms::testing::mouseDown(f.Image8, 30, 30);
    forms::testing::mouseUp(f.Image8, 30, 30);
    ASSERT_TRUE(f.inMinimalMode());
    // In the minimal strip the home picture serves as the handle, so the same click that shows the
    // root elsewhere must change nothing here.
    clickItem(kHomeItem); // the strip's handle launches nothing
    EXPECT_TRUE(f.inMinimalMode());
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    clickItem(1);
    EXPECT_FALSE(f.inMinimalMode());
    EXPECT_EQ(sys::CurDir(), "C:\\start");
}

TEST_F(Launch, TheRightButtonsReleaseLaunchesNothing) {
    writeItem("1.hpp", "C:\\start\\", "Start");
    // The right button brings up a popup, so the expectation has to stand before the click.
    dialogs.expectPopup("");
    clickItem(1, forms::vbRightButton);
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

TEST_F(Launch, ProgramsFilesAndThePlayerStartAsTheirTargetsSay) {
    writeItem("1.hpp", "C:\\work\\a.txt", "Notes");
    writeItem("2.hpp", "*\\system\\brenlite.exe", "Zentrel Media XP 2002 Lite Version");
    writeItem("3.hpp", "C:\\tools\\prog.exe", "Prog");
    // The file opens by its type, through the desktop.
    clickItem(1);
    // Programs start on their own time, so the test waits until the given number has been recorded
    // before it reads the record.
    auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "xdg-open");
    // The item stores a Windows path, but the host's opener needs the host path of the same file.
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{host("C:\\work\\a.txt")});
    // The player starts from home, and the shown folder stays current.
    clickItem(2);
    starts = startsAfterWaiting(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].program, "melvox.exe");
    EXPECT_EQ(starts[1].folder, canonical(kHome));
    EXPECT_EQ(starts[1].arguments, std::vector<std::string>{"?*"});
    // The player was started in its own folder without moving the window there.
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    // A program starts in the shown folder, with no argument.
    clickItem(3);
    starts = startsAfterWaiting(3);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2].program, "prog.exe");
    // Current folder of the program is the one on show, not C:\tools where the program lies.
    EXPECT_EQ(starts[2].folder, canonical("C:\\work"));
    EXPECT_TRUE(starts[2].arguments.empty());
}

// The host's programs are programs: a script with the executable bit starts, a launcher starts
// through the desktop's launcher command, and a hyperlink to a program asks first.
TEST_F(Launch, HostProgramsAndLaunchersStartFromTheirItems) {
    installFake("C:\\My Tools 2009\\backup"); // a "#!" script with the executable bit
    // The fake is installed by Windows path, so the host path of the scratch folder is converted
    // first.
    installFake(sys::toWindowsPath(scratch + "/bin/gio"));
    writeWindowsFile("C:\\My Tools 2009\\Editor.desktop", "[Desktop Entry]\nType=Application\nExec=editor\n");
    writeItem("1.hpp", "C:\\My Tools 2009\\backup", "Backup");
    writeItem("2.hpp", "C:\\My Tools 2009\\Editor.desktop", "Editor");
    clickItem(1);
    auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    // Neither an extension nor a known type marks this file as a program; the executable bit does,
    // and the space in its folder name must not split the path.
    EXPECT_EQ(starts[0].program, "backup");
    EXPECT_EQ(starts[0].folder, canonical("C:\\work"));
    EXPECT_TRUE(starts[0].arguments.empty());
    clickItem(2);
    starts = startsAfterWaiting(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].program, "gio");
    // A launcher is text and cannot be run itself, so it is handed to gio with the word "launch"
    // in front.
    EXPECT_EQ(starts[1].arguments,
              (std::vector<std::string>{"launch", host("C:\\My Tools 2009\\Editor.desktop")}));

    writeWindowsFile("C:\\work\\Backup.hyp", "C:\\My Tools 2009\\backup^Backup\r\n");
    // The toolbar item for the same program started it without a question; through a hyperlink the
    // user has to agree first.
    dialogs.expectMessage("This hyperlink starts a program or script", forms::vbYes);
    std::string item = "Backup.hyp";
    window().openitem(item);
    starts = startsAfterWaiting(3);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[2].program, "backup");
}

TEST_F(Launch, WindowsOwnProgramsStartTheirStandIns) {
    installFake(sys::toWindowsPath(scratch + "/bin/gnome-calculator"));
    // The full path and the bare name take different routes through the click rules, yet both must
    // end at the host's calculator.
    writeItem("1.hpp", "c:\\windows\\calc.exe", "Calculator");
    writeItem("2.hpp", "calc.exe", "Calculator");
    writeItem("3.hpp", "cdplayer.exe", "CD");
    // One at a time, so the record keeps their order.
    for (int item = 1; item <= 3; ++item) {
        clickItem(item);
        ASSERT_EQ(startsAfterWaiting(static_cast<std::size_t>(item)).size(), static_cast<std::size_t>(item));
    }
    const auto starts = startsAfterWaiting(3);
    EXPECT_EQ(starts[0].program, "gnome-calculator");
    EXPECT_EQ(starts[1].program, "gnome-calculator");
    EXPECT_EQ(starts[2].program, "melvox.exe");
    EXPECT_EQ(starts[2].folder, canonical(kHome));
    // "?$" is also what the CD picture sends, whereas the player's own toolbar item sends "?*".
    EXPECT_EQ(starts[2].arguments, std::vector<std::string>{"?$"});
}

TEST_F(Launch, ADialUpItemDialsTheDefaultConnection) {
    // The text behind "?" plays no part: the connection comes from the registry, as the two clicks
    // before and after the value is set show.
    writeItem("1.hpp", "?anything", "Dial");
    installFake(sys::toWindowsPath(scratch + "/bin/nmcli"));
    clickItem(1); // no default connection: nothing is dialled
    EXPECT_TRUE(startsWhenNoneExpected().empty());

    sys::HKEY key = 0;
    ASSERT_EQ(sys::RegCreateKeyA(sys::HKEY_CURRENT_USER, "RemoteAccess", &key), sys::ERROR_SUCCESS);
    ASSERT_EQ(sys::RegSetValueExA(key, "Default", sys::REG_SZ, "My ISP; rm -rf"), sys::ERROR_SUCCESS);
    sys::RegCloseKey(key);
    EXPECT_EQ(window().Get_ISP_Name(), "My ISP; rm -rf");
    clickItem(1);
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "nmcli");
    // The name holds spaces and a semicolon and must still arrive as one argument, which shows
    // that no shell takes it apart.
    EXPECT_EQ(starts[0].arguments, (std::vector<std::string>{"connection", "up", "id", "My ISP; rm -rf"}));
}

TEST_F(Launch, AMissingTargetOffersToRemoveExactlyItsItemFile) {
    hub::MainWindow& f = window();
    // Read as a pattern, "a*.hpp" would match ab.hpp as well, so this pair shows that the file is
    // removed by its literal name.
    writeItem("a*.hpp", "C:\\gone\\tool.exe", "Gone");
    writeItem("ab.hpp", "C:\\work\\empty.txt", "Empty");
    ASSERT_EQ(f.toolButtonFile[1], "a*.hpp");

    dialogs.expectMessage("C:\\gone\\tool.exe was not found on your computer. Would you like to remove this "
                          "button from the toolbar?",
                          forms::vbNo);
    clickItem(1);
    // Answering no keeps the item, so the same click can ask again below.
    EXPECT_TRUE(fs::exists(homeHost + "/toolbar1/a*.hpp"));

    dialogs.expectMessage("C:\\gone\\tool.exe was not found", forms::vbYes);
    clickItem(1);
    EXPECT_FALSE(fs::exists(homeHost + "/toolbar1/a*.hpp"));
    EXPECT_TRUE(fs::exists(homeHost + "/toolbar1/ab.hpp"));
    EXPECT_EQ(f.toolButtonFile[1], "ab.hpp"); // the toolbar was loaded again

    // An empty file counts as missing.
    dialogs.expectMessage("C:\\work\\empty.txt was not found", forms::vbYes);
    // Item 1 is now ab.hpp, which moved up when the toolbar was loaded again.
    clickItem(1);
    EXPECT_FALSE(fs::exists(homeHost + "/toolbar1/ab.hpp"));
    // With the last item gone, its picture must be hidden as well, or an empty button would stay
    // on the toolbar.
    EXPECT_FALSE(f.Image6[1].Visible());
    EXPECT_TRUE(startsWhenNoneExpected().empty());
}

TEST_F(Launch, AMissingBrowserIsOfferedThenItsItemRemoved) {
    writeItem("1.hpp", "c:\\program files\\internet explorer\\iexplore.exe", "Web");
    // The two questions come one after the other: refusing the download leads to the offer to
    // remove the item, and agreeing to that deletes its file.
    dialogs.expectMessage("would you like to go online and download it?", forms::vbNo)
        .expectMessage("Would you instead like to remove this button from the toolbar then?", forms::vbYes);
    clickItem(1);
    EXPECT_FALSE(fs::exists(homeHost + "/toolbar1/1.hpp"));
}

// ---- Drops of the window's own

TEST_F(Launch, TwoLabelsDroppedOnAProgramStartItTwice) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\tools\\prog.exe", "Prog");
    pressEntry("a.txt");
    pressEntry("b.txt", true);
    // One label is passed as the source, but every marked label counts, so the program starts once
    // for a.txt and once for b.txt.
    f.Image6_DragDrop(1, &f.Label20[1], 0, 0);
    auto starts = startsAfterWaiting(2);
    ASSERT_EQ(starts.size(), 2u);
    auto arguments = argumentsOf(starts);
    // The two programs run side by side and may record in either order, so the arguments are
    // sorted before comparing.
    std::sort(arguments.begin(), arguments.end());
    EXPECT_EQ(arguments,
              (std::vector<std::vector<std::string>>{{host("C:\\work\\a.txt")}, {host("C:\\work\\b.txt")}}));
    EXPECT_EQ(starts[0].folder, canonical("C:\\work"));

    // A data drag in the label list starts nothing.
    forms::DataObject own({}, "", false);
    int effect = forms::vbDropEffectCopy;
    f.Image6_OLEDragDrop(1, own, effect, forms::vbLeftButton, 0, 0, 0);
    // Still two: a label drag has already delivered the entries in this view, so the data drag
    // must not deliver them again.
    EXPECT_EQ(startsWhenNoneExpected().size(), 2u);
}

TEST_F(Launch, ALabelDraggedOntoAnItemIsHandedOn) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\tools\\prog.exe", "Prog");
    const std::vector<std::string> names = listingNames(f);
    const int position = static_cast<int>(std::find(names.begin(), names.end(), "b.txt") - names.begin()) + 1;
    // Nothing is marked beforehand, so b.txt has to come from the drag itself, which here runs
    // through real mouse input instead of a direct call of the handler.
    forms::testing::dragControl(f.Label20[position], f.Image6[1]);
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{host("C:\\work\\b.txt")});
}

TEST_F(Launch, ViewsDecideWhatAProgramReceives) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\tools\\prog.exe", "Prog");
    forms::DataObject own({}, "", false);
    int effect = forms::vbDropEffectCopy;

    // Details: the label drag starts nothing, a data drag each selected row.
    f.vuefmt(3);
    f.selectall();
    f.Image6_DragDrop(1, &f.Label20[1], 0, 0);
    EXPECT_TRUE(startsWhenNoneExpected().empty());
    f.Image6_OLEDragDrop(1, own, effect, forms::vbLeftButton, 0, 0, 0);
    auto starts = startsAfterWaiting(3);
    // One start for each of the three files in C:\work; the songs folder starts none.
    ASSERT_EQ(starts.size(), 3u);
    auto arguments = argumentsOf(starts);
    std::sort(arguments.begin(), arguments.end());
    EXPECT_EQ(arguments,
              (std::vector<std::vector<std::string>>{
                  {host("C:\\work\\a.txt")}, {host("C:\\work\\b.txt")}, {host("C:\\work\\empty.txt")}}));

    // Picture grid: the pressed entry, relative to the shown folder; one that is gone has no
    // short name and is handed on as an empty argument.
    f.vuefmt(2);
    // Sets the pressed entry directly, since in this view it decides what is handed on and not the
    // marked labels.
    f.clickedPath = "b.txt";
    f.Image6_OLEDragDrop(1, own, effect, forms::vbLeftButton, 0, 0, 0);
    // The record still holds the three starts from the details view, so this one is the fourth.
    ASSERT_EQ(startsAfterWaiting(4).size(), 4u);
    f.clickedPath = "gone.txt";
    f.Image6_DragDrop(1, &f.Label20[1], 0, 0);
    starts = startsAfterWaiting(5);
    ASSERT_EQ(starts.size(), 5u);
    EXPECT_EQ(starts[3].arguments, std::vector<std::string>{host("C:\\work\\b.txt")});
    EXPECT_EQ(starts[4].folder, canonical("C:\\work"));
    // The record cannot show an empty argument; a program that counts its arguments can.
    const std::string counted = scratch + "/counted.txt";
    // The script writes the number of its arguments and the first one. One empty argument gives
    // "1:", while none at all would give "0:".
    writeWindowsFile("C:\\tools\\count.exe", "#!/bin/sh\necho \"$#:$1\" >> '" + counted + "'\n");
    // A freshly written file is not executable on the host, so the script could not start without
    // this.
    fs::permissions(host("C:\\tools\\count.exe"), fs::perms::owner_all);
    writeItem("2.hpp", "C:\\tools\\count.exe", "Count");
    f.clickedPath = "gone.txt";
    f.Image6_DragDrop(2, &f.Label20[1], 0, 0);
    // This script is not one of the recording fakes, so its output file is polled instead, for at
    // most 500 times 20 ms, or ten seconds.
    for (int i = 0; i < 500 && readFile(counted).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(readFile(counted), "1:\n");
}

TEST_F(Launch, AFolderItemTakesTheSelectionIntoTheCopyMoveWindow) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\start\\", "Start here");
    pressEntry("a.txt");
    pressEntry("\\songs", true);
    CopyMoveSeen seen;
    ASSERT_TRUE(copyMoveOpened([&] { f.Image6_DragDrop(1, &f.Label20[1], 0, 0); }, seen));
    EXPECT_EQ(seen.caption, "Copy or move files ..to Start here");
    EXPECT_EQ(seen.source, "C:\\work");
    EXPECT_EQ(seen.destination, "C:\\start");
    // The items do not follow the order of pressing: a.txt was pressed first but comes second.
    EXPECT_EQ(seen.items, (std::vector<std::string>{"\\songs", "a.txt"}));

    // The home item names no caption: the window keeps its own.
    pressEntry("b.txt");
    ASSERT_TRUE(copyMoveOpened([&] { f.Image6_DragDrop(kHomeItem, &f.Label20[1], 0, 0); }, seen));
    EXPECT_NE(seen.caption, "Copy or move files ..to Start here");
    // The root is accepted with or without a trailing backslash, and in the first form with its
    // case ignored.
    EXPECT_TRUE(sys::sameNameIgnoringCase(seen.destination, kRoot) || seen.destination == kRoot + "\\")
        << seen.destination;
    EXPECT_EQ(seen.items, std::vector<std::string>{"b.txt"});
}

TEST_F(Launch, ThePlayersItemOpensThePlaylistFaceOverHome) {
    hub::MainWindow& f = window();
    writeFile(homeHost + "/Jazz.plt", "");
    writeItem("1.hpp", "*\\system\\brenlite.exe", "Zentrel Media XP 2002 Lite Version");
    pressEntry("\\songs");
    f.Image6_DragDrop(1, &f.Label20[1], 0, 0);
    // The playlists lie in the home folder, so the window moves there and keeps C:\work as the
    // folder to return to.
    EXPECT_EQ(sys::CurDir(), kHome);
    EXPECT_EQ(f.playlistReturnDir, "C:\\work");
    EXPECT_TRUE(f.Picture20.Visible());
    EXPECT_EQ(f.Label9[0].Caption(), "Select a Playlist below to add these to...");
    EXPECT_EQ(f.Command1.Caption(), "Select");
    ASSERT_EQ(f.List9.ListCount(), 2); // the folder's files, not its subfolders
    EXPECT_EQ(f.List9.List(0), "C:\\work\\songs\\x.mp3");
    EXPECT_EQ(f.List9.List(1), "C:\\work\\songs\\y.txt");
    // The Jazz.plt file written above is listed without its extension.
    EXPECT_EQ(f.List8.List(0), "Jazz");
    screenshot("playlist-face-from-drop");
    forms::testing::click(f.command2);
    // Leaving the playlist face has to bring back the folder that was on show before the drop.
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

TEST_F(Launch, DraggingOverAnItemShowsTheDropPointerAndItsHint) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\work\\", "Work");
    writeItem("2.hpp", "C:\\tools\\prog.exe", "Prog");
    // Tells the window which label is being dragged, as that label's pointer is what the handler
    // changes.
    f.dragIndex = 1;
    f.Image6_DragOver(2, &f.Label20[1], 0, 0, forms::vbEnter);
    EXPECT_EQ(f.Label13.Caption(), "Prog");
    EXPECT_TRUE(f.Label20[1].DragIcon() == f.dirOpenSave.DragIcon());
    f.Image6_DragOver(1, &f.Label20[1], 0, 0, forms::vbOver);
    // Item 1 points at the folder already shown, where a click would go back, so the hint says
    // that instead of the caption "Work".
    EXPECT_EQ(f.Label13.Caption(), "Previous directory");
    f.Image6_DragOver(kHomeItem, &f.Label20[1], 0, 0, forms::vbOver);
    EXPECT_EQ(f.Label13.Caption(), "Home directory");
    screenshot("drag-over-item");
    f.Image6_DragOver(kHomeItem, &f.Label20[1], 0, 0, forms::vbLeave);
    // Leaving the item puts the ordinary drag pointer back, or the label would go on showing that
    // a drop is possible.
    EXPECT_TRUE(f.Label20[1].DragIcon() == f.drvopensave.DragIcon());
}

// ---- Files dropped from another program

TEST_F(Launch, FilesFromOutsideAreWhatTheItemsTake) {
    hub::MainWindow& f = window();
    writeItem("1.hpp", "C:\\tools\\prog.exe", "Prog");
    writeItem("2.hpp", "C:\\start\\", "Start");
    writeItem("3.hpp", "*\\system\\brenlite.exe", "Player");
    // Stays marked during the drops, so empty.txt would turn up in the results if the items took
    // the selection.
    pressEntry("empty.txt"); // the selection is not what is dropped
    const std::vector<std::string> dropped = {host("C:\\start\\one.txt"), host("C:\\start\\two words.txt")};
    writeWindowsFile("C:\\start\\one.txt", "1");
    writeWindowsFile("C:\\start\\two words.txt", "2");

    ASSERT_TRUE(forms::testing::dropFiles(f.Image6[1], dropped));
    auto starts = startsAfterWaiting(2);
    ASSERT_EQ(starts.size(), 2u);
    auto arguments = argumentsOf(starts);
    std::sort(arguments.begin(), arguments.end());
    // The program is the host's: it gets the host paths it was dropped.
    EXPECT_EQ(arguments, (std::vector<std::vector<std::string>>{{dropped[0]}, {dropped[1]}}));

    CopyMoveSeen seen;
    // Each from its own folder: the window shows the names it walks.
    ASSERT_TRUE(copyMoveOpened(
        [&] {
            forms::testing::dropFiles(f.Image6[2], {dropped[0], host("C:\\work\\songs")});
        },
        seen));
    // The items keep the order of the drop, and the folder gets its leading backslash just like an
    // entry of the listing.
    EXPECT_EQ(seen.items, (std::vector<std::string>{"one.txt", "\\songs"}));
    EXPECT_EQ(seen.caption, "Copy or move files ..to Start");

    ASSERT_TRUE(forms::testing::dropFiles(f.Image6[3], {host("C:\\work\\songs")}));
    EXPECT_EQ(sys::CurDir(), kHome);
    // The dropped folder is opened up into its two files, the same as when it is dropped from the
    // listing.
    ASSERT_EQ(f.List9.ListCount(), 2);
    EXPECT_EQ(f.List9.List(0), "C:\\work\\songs\\x.mp3");
    EXPECT_TRUE(f.Picture20.Visible());
}

// ---- The play pictures

TEST_F(Launch, PlayingTheCdLeavesTheListingAlone) {
    hub::MainWindow& f = window();
    const std::vector<std::string> listed = listingNames(f);
    forms::testing::mouseMove(f.Image12, 30, 30);
    EXPECT_EQ(f.Label13.Caption(), "Play a music CD with the Melvox Media Player");
    forms::testing::mouseDown(f.Image12, 30, 30);
    // The border shows the picture as pressed while the button is down; the release takes it away
    // and starts the player.
    EXPECT_EQ(f.Image12.BorderStyle(), 1);
    forms::testing::mouseUp(f.Image12, 30, 30);
    EXPECT_EQ(f.Image12.BorderStyle(), 0);
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "melvox.exe");
    EXPECT_EQ(starts[0].folder, canonical(kHome));
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{"?$"});
    // The player runs in its own folder, but the window's current folder must not follow it.
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    EXPECT_EQ(listingNames(f), listed);
}

TEST_F(Launch, PlayingTheSelectionWritesExactlyItIntoTheTemporaryPlaylist) {
    hub::MainWindow& f = window();
    // An old entry is left in the file to show that playing replaces the playlist and does not add
    // to it.
    writeFile(homeHost + "/Temporary playlist.plt", "C:\\old.mp3\r\n");
    pressEntry("a.txt");
    pressEntry("b.txt", true);
    forms::testing::mouseDown(f.Image13, 30, 30);
    forms::testing::mouseUp(f.Image13, 30, 30);
    EXPECT_EQ(homeText("Temporary playlist.plt"), "C:\\work\\a.txt\r\nC:\\work\\b.txt\r\n");
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    // The player gets the Windows path of the playlist, unlike the host's programs, which are
    // given host paths.
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{kHome + "\\Temporary playlist.plt"});
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    // Playing goes straight to the player, so the face for choosing a playlist must stay closed.
    EXPECT_FALSE(f.Picture20.Visible());
    EXPECT_EQ(f.Image13.BorderStyle(), 0);
}

TEST_F(Launch, PlayingAFolderTakesItsFilesButNotItsSubfolders) {
    pressEntry("\\songs");
    window().clickplaybutton();
    // y.txt is taken too, as files are not picked by type, while z.mp3 in the deeper folder is
    // left out.
    EXPECT_EQ(homeText("Temporary playlist.plt"), "C:\\work\\songs\\x.mp3\r\nC:\\work\\songs\\y.txt\r\n");
    EXPECT_EQ(startsAfterWaiting(1).size(), 1u);
}

TEST_F(Launch, NothingSelectedIsToldInEveryView) {
    hub::MainWindow& f = window();
    for (int view : {1, 3}) {
        f.vuefmt(view);
        // Set inside the loop because each view shows its own message, and set before the call
        // that brings it up.
        dialogs.expectMessage("You have not selected any music files to play.");
        f.clickplaybutton();
    }
    EXPECT_TRUE(startsWhenNoneExpected().empty());
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

TEST_F(Launch, FilesDroppedOnThePlayPictureArePlayed) {
    hub::MainWindow& f = window();
    pressEntry("a.txt");
    ASSERT_TRUE(forms::testing::dropFiles(f.Image13, {host("C:\\work\\b.txt")}));
    // a.txt is marked in the listing, yet the dropped file alone is written.
    EXPECT_EQ(homeText("Temporary playlist.plt"), "C:\\work\\b.txt\r\n");
    EXPECT_EQ(startsAfterWaiting(1).size(), 1u);
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

} // namespace
