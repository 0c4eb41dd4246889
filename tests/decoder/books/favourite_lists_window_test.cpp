// The lists window's lists face and copy face, driven as the user drives them. Each face is
// grabbed as a picture when QUELLION_SCREENSHOT_DIR names a folder.
#include "decoder/books/favourite_lists.h"
#include "decoder/books/favourite_lists_window.h"
#include "decoder/books/favourites_help.h"
#include "tests/decoder/program_fixture.h"

#include "platform/forms/testing/key_rules.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using decoder::favouriteListsWindow;
using forms::testing::click;

namespace {

// The lists folder as the program spells it. The tests hand this form to the session and expect it
// back, while they make and check the same files on the host through `home`.
const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

// Takes the launcher's place and notes which list was current at the moment the panel was asked
// for. A window that asked for the panel first and set the list afterwards would leave the wrong
// path here.
struct PanelCalls : decoder::LauncherCalls {
    std::vector<std::string> shown; // the current list each time the panel was asked for
    // Borrowed from the session and set in ListsFace::SetUp. The callback reads through it, so it
    // has to be set before a window can ask for the panel.
    std::string* current = nullptr;
    void favouritesInPanel() override { shown.push_back(*current); }
};

class ListsFace : public decoder_test::ProgramTest<PanelCalls> {
protected:
    // The session starts on default.fpl, which is not created here. A test that later finds
    // another path in the session therefore knows that a click put it there.
    void SetUp() override {
        ProgramTest::SetUp();
        program.session.programDir = kHome;
        program.session.favouritesListPath = kHome + "\\default.fpl";
        calls.current = &program.session.favouritesListPath;
    }
    // Reads the rows from the open window's list box in the order shown, so a check on the result
    // also covers sorting and doubled rows.
    std::vector<std::string> names() {
        std::vector<std::string> items;
        for (int i = 0; i < favouriteListsWindow->List1.ListCount(); ++i)
            items.push_back(favouriteListsWindow->List1.List(i));
        return items;
    }
    // Setting ListIndex acts as the user's click: the picture count and the session's current list
    // follow from it. A name that is not on the list changes nothing, so a wrong name shows up
    // only in the checks that come after.
    void select(const std::string& name) {
        for (int i = 0; i < favouriteListsWindow->List1.ListCount(); ++i)
            if (favouriteListsWindow->List1.List(i) == name) favouriteListsWindow->List1.ListIndex(i);
    }
    // The form is settled on each call, but a picture is written only when the variable is set, so
    // ordinary runs leave no files behind.
    static void shoot(forms::Form& f, const char* name) {
        forms::testing::settle();
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }
};

TEST_F(ListsFace, CreateRefuseClickAndCount) {
    decoder::openFavouriteListsFace();
    EXPECT_EQ(favouriteListsWindow->Caption(), "Favorite Picture Lists");
    EXPECT_TRUE(favouriteListsWindow->Icon() == favouriteListsWindow->Label1.DragIcon()); // the lists icon
    EXPECT_TRUE(names().empty());

    // Each of these would make the path mean something other than a plain file in the lists
    // folder: a subfolder, the parent folder, or a name with a drive-like colon.
    for (const char* bad : {"a\\b", "..", "x:y"}) {
        // Answers are queued before the click because the click itself opens the boxes. They are
        // used up in the order queued: first the name, then the refusal.
        dialogs.expectInput("Enter a name for the new Favorite Pictures List", bad)
            .expectMessage("cannot be used");
        click(favouriteListsWindow->Command6);
    }
    // An empty optional stands for Cancel. No message is queued after it, as giving up is not an
    // error.
    dialogs.expectInput("Enter a name for the new Favorite Pictures List", std::nullopt);
    click(favouriteListsWindow->Command6);
    // One count covers all four attempts, the three refused names and the cancelled box.
    EXPECT_EQ(std::distance(fs::directory_iterator(home), {}), 1); // only temp: nothing was made

    dialogs.expectInput("Enter a name for the new Favorite Pictures List", "holiday");
    click(favouriteListsWindow->Command6);
    EXPECT_TRUE(fs::exists(home + "/holiday.fpl"));
    EXPECT_EQ(names(), std::vector<std::string>{"holiday"});
    // Creating the list only adds the row. The count label and the session's path are checked
    // after the row is clicked.
    select("holiday");
    EXPECT_EQ(favouriteListsWindow->Label4.Caption(), "No pictures on the list");
    EXPECT_EQ(program.session.favouritesListPath, kHome + "\\holiday.fpl");

    // The blank line between the two paths must not count as a picture, so the label below says 2
    // and not 3.
    writeFile(home + "/trip.fpl", "C:\\a.jpg\r\n\r\nC:\\b.jpg\r\n");
    decoder::openFavouriteListsFace(); // opened again while open: every list once
    EXPECT_EQ(names(), (std::vector<std::string>{"holiday", "trip"}));
    select("trip");
    EXPECT_EQ(favouriteListsWindow->Label4.Caption(), "2 pictures on the list");
    shoot(*favouriteListsWindow, "favourite_lists_lists_face");
}

// The choice takes effect on the click itself, so Cancel has nothing to undo. The same rule keeps
// the path of a deleted list in the session, and adding a picture then makes the file again.
TEST_F(ListsFace, ClickedListStaysCurrentAfterCancelAndADeletedOneComesBackOnAdd) {
    writeFile(home + "/holiday.fpl", "C:\\old.jpg\r\n");
    decoder::openFavouriteListsFace();
    select("holiday");
    click(favouriteListsWindow->Command9);
    EXPECT_FALSE(favouriteListsWindow.isLoaded());
    EXPECT_EQ(program.session.favouritesListPath, kHome + "\\holiday.fpl");

    decoder::openFavouriteListsFace();
    select("holiday");
    // The expected text may be just a part of the message, as the shorter form used for the second
    // deletion shows. The last argument is the button the user presses.
    dialogs.expectMessage("Are you sure you wish to delete this Favorite list called holiday ?", forms::vbNo);
    click(favouriteListsWindow->Command7);
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo + forms::vbQuestion);
    EXPECT_TRUE(fs::exists(home + "/holiday.fpl"));
    select("holiday");
    dialogs.expectMessage("called holiday ?", forms::vbYes);
    click(favouriteListsWindow->Command7);
    EXPECT_FALSE(fs::exists(home + "/holiday.fpl"));
    EXPECT_TRUE(names().empty());
    // Deleting removes the file and the row but leaves the session pointing at the old path, which
    // the add below relies on.
    EXPECT_EQ(program.session.favouritesListPath, kHome + "\\holiday.fpl");

    EXPECT_EQ(decoder::books::addFavourite(program.session.favouritesListPath, "C:\\pics\\cat.jpg"),
              decoder::books::AddOutcome::Added);
    // The file holds just the new picture, ended by CR LF. Nothing of the old content, C:\old.jpg,
    // comes back.
    EXPECT_EQ(readFile(home + "/holiday.fpl"), "C:\\pics\\cat.jpg\r\n");
}

TEST_F(ListsFace, DoubleClickOpensTheListInThePanelAndCloses) {
    writeFile(home + "/trip.fpl", "");
    decoder::openFavouriteListsFace();
    // DblClick is raised directly and carries no row, so the list has to be chosen first.
    select("trip");
    favouriteListsWindow->List1.DblClick();
    // Exactly one request, and trip.fpl was already current when it came.
    EXPECT_EQ(calls.shown, std::vector<std::string>{kHome + "\\trip.fpl"});
    EXPECT_FALSE(favouriteListsWindow.isLoaded());
}

TEST_F(ListsFace, NotepadStartsTheDesktopEditorOrOpenerOnTheListOrSaysNoneWasFound) {
    writeFile(home + "/trip.fpl", "");
    // A copy is kept because setenv may replace the text getenv points at. The empty fallback
    // matters because a std::string cannot be built from a null pointer.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    fs::create_directories(scratch + "/bin");
    // With an empty folder as the whole PATH, no editor installed on the test machine can be
    // found. The scripts written later still run, since they name /bin/sh in full.
    setenv("PATH", (scratch + "/bin").c_str(), 1);
    decoder::openFavouriteListsFace();
    select("trip");

    // The offer comes first and the failure only after OK, when nothing on the PATH could be
    // started.
    dialogs.expectMessage("To Edit the list manually with Notepad now, click OK.")
        .expectMessage("No text editor could be started");
    click(favouriteListsWindow->Command8);

    // Without a text editor the desktop's opener gets the list, as the other Notepad buttons do.
    writeFile(scratch + "/bin/xdg-open",
              "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + scratch + "/opened\"\n");
    // A newly written file has no execute permission, and without it the script could not be
    // started.
    fs::permissions(scratch + "/bin/xdg-open", fs::perms::owner_all);
    dialogs.expectMessage("To Edit the list manually with Notepad now, click OK.");
    click(favouriteListsWindow->Command8);
    // The script runs in a process of its own, so the test waits for its output file, at most 200
    // times 25 ms, or 5 seconds.
    for (int i = 0; i < 200 && !fs::exists(scratch + "/opened"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The script writes its argument count and the first argument. "1|" followed by the host path
    // shows that the path was translated from the Windows form and was not split at its blanks.
    EXPECT_EQ(readFile(scratch + "/opened"), "1|" + home + "/trip.fpl");

    // An editor whose argument must arrive whole, blanks and all, without a shell.
    writeFile(scratch + "/bin/mousepad",
              "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + scratch + "/edited\"\n");
    // Both programs are now in the folder, and waiting for "edited" shows that the editor is
    // chosen ahead of the opener.
    fs::permissions(scratch + "/bin/mousepad", fs::perms::owner_all);
    dialogs.expectMessage("To Edit the list manually with Notepad now, click OK.");
    click(favouriteListsWindow->Command8);
    EXPECT_EQ(dialogs.lastMessage().title, "Alert --> An easier way to edit a Favorite Pictures List");
    for (int i = 0; i < 200 && !fs::exists(scratch + "/edited"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The environment belongs to the whole process, so PATH must go back for the tests that run
    // after this one.
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(readFile(scratch + "/edited"), "1|" + home + "/trip.fpl");
}

// The window's help button shows two boxes and favhelp shows four. The queue holds them in order,
// so a swapped or dropped text fails.
TEST_F(ListsFace, HelpTextsComeInOrder) {
    decoder::openFavouriteListsFace();
    dialogs.expectMessage("you can Add, Delete, and Edit other ones right here")
        .expectMessage("To add files to a list, you need to first create one");
    click(favouriteListsWindow->Command5);
    dialogs.expectMessage("    Favorite Picture Lists are pictures grouped together")
        .expectMessage("    The Left Picture Preview window")
        .expectMessage("    Favorite Pictures Album files (.PICS files)")
        .expectMessage("    HTX files are mentioned a lot");
    decoder::favhelp();
}

// The default list covers one case per line: two pictures of the same file name, one that does not
// exist, and one whose name is already taken in C:\out.
class CopyFace : public ListsFace {
protected:
    void SetUp() override {
        // Must come first, as it makes default.fpl the session's current list, the one the copy
        // face works from.
        ListsFace::SetUp();
        writeFile(driveC + "/one/cat.jpg", "first cat");
        writeFile(driveC + "/two/cat.jpg", "second cat");
        writeFile(driveC + "/out/dog.jpg", "old dog");
        writeFile(driveC + "/two/dog.jpg", "new dog");
        writeFile(home + "/default.fpl",
                  "C:\\one\\cat.jpg\r\nC:\\two\\cat.jpg\r\nC:\\gone\\x.jpg\r\nC:\\two\\dog.jpg\r\n");
    }
};

TEST_F(CopyFace, OpenedOverTheListsFaceItShowsAlone) {
    decoder::openFavouriteListsFace();
    // The lists face is deliberately left open, so the same window has to change its caption and
    // hide the other face's frame.
    decoder::openFavouritesCopyFace();
    EXPECT_EQ(favouriteListsWindow->Caption(), "Copy files on favorites list to a directory");
    EXPECT_FALSE(favouriteListsWindow->Frame2.Visible());
    EXPECT_EQ(favouriteListsWindow->File1.Pattern(), "*.*");
    // Moving the directory box has to carry the file box along. ASSERT stops the test if the
    // folder could not be entered, as the next check would mean nothing.
    ASSERT_TRUE(favouriteListsWindow->Dir1.Path("C:\\out"));
    EXPECT_EQ(favouriteListsWindow->File1.Path(), "C:\\out");
    shoot(*favouriteListsWindow, "favourite_lists_copy_face");
}

TEST_F(CopyFace, CopiesAskForFilesInTheWayAndCountWhatFailed) {
    decoder::openFavouritesCopyFace();
    ASSERT_TRUE(favouriteListsWindow->Dir1.Path("C:\\out"));
    // Just one question is expected. dog.jpg was there before the copy began, while the second
    // cat.jpg meets a file this same run has just written and replaces it unasked. The one failure
    // is the missing C:\gone\x.jpg; the dog the user declined is not counted.
    dialogs.expectMessage("C:\\out\\dog.jpg is already there", forms::vbNo)
        .expectMessage("1 picture on the list could not be copied.");
    click(favouriteListsWindow->Command1);
    EXPECT_EQ(readFile(driveC + "/out/cat.jpg"), "second cat");
    EXPECT_EQ(readFile(driveC + "/out/dog.jpg"), "old dog");
    EXPECT_FALSE(favouriteListsWindow.isLoaded());
}

TEST_F(CopyFace, NewDirectoryAtARootIsMadeThereAndShown) {
    decoder::openFavouritesCopyFace();
    ASSERT_TRUE(favouriteListsWindow->Dir1.Path("C:\\"));
    // The box shows the path in lower case, while the directory box keeps "C:\Album" as it was
    // typed.
    dialogs.expectInput("What would you like to call the new directory to create in c:\\?", "Album");
    click(favouriteListsWindow->Command10);
    EXPECT_TRUE(fs::is_directory(driveC + "/Album"));
    // A root already ends in a backslash, so the joined path must have one and not two.
    EXPECT_EQ(favouriteListsWindow->Dir1.Path(), "C:\\Album");

    dialogs.expectInput("create in c:\\album?", "..").expectMessage("cannot be used");
    click(favouriteListsWindow->Command10);
    // The first creation moved the box into the new folder, so it goes back to the root to try the
    // same name again.
    ASSERT_TRUE(favouriteListsWindow->Dir1.Path("C:\\"));
    dialogs.expectInput("create in c:\\?", "Album").expectMessage("Path/File access error");
    click(favouriteListsWindow->Command10); // already there: the system's text
    // A failed creation leaves the directory box where it was.
    EXPECT_EQ(favouriteListsWindow->Dir1.Path(), "C:\\");
}

// Both faces keep the rules every window keeps for keys, each as it opens: a held key acts once,
// nothing acts under a box, Escape is the shown Cancel's.
TEST_F(CopyFace, BothFacesKeysActOncePerPressAndNeverUnderABox) {
    decoder::openFavouriteListsFace();
    EXPECT_EQ(forms::testing::keyRuleFaults(*favouriteListsWindow, dialogs), std::vector<std::string>{});
    // The first face is unloaded so that the second opens from nothing and sets up its own keys,
    // not over a window already open.
    forms::Unload(*favouriteListsWindow);
    decoder::openFavouritesCopyFace();
    EXPECT_EQ(forms::testing::keyRuleFaults(*favouriteListsWindow, dialogs), std::vector<std::string>{});
}

} // namespace
