// The archive window's actions as a user starts them: remove, save back, repack and exit, exit
// without repacking, the move panel, the picture buttons, the popup and the program's icon.
#include "tests/decoder/archive_window/archive_window_fixture.h"

#include "platform/forms/testing/icon_files.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/system/ascii_case.h"
#include "platform/zip/open_archive.h"
#include "tests/platform/zip/zip_test_support.h"

#include <cerrno>
#include <chrono>
#include <thread>

using namespace archive_window_test;

namespace {

// Joined straight onto the host form of kHome, so both slashes are needed.
const std::string kTemp = "/temp/";

// Each test writes its own archive into the "in" folder, opens it and then works on two places:
// the archive itself (archiveHost) and the copies extracted from it (work).
class WindowActions : public ArchiveWindowTest {
protected:
    // An empty name gives the work folder itself, which the code page test uses to clear it.
    std::string work(const std::string& name) const { return sys::toHostPath(kHome) + kTemp + name; }
    // Selects shown row `row` as a press does.
    void press(ArchiveWindow& w, int row) {
        // The point pressed is the same for every row, so a test can name a row without working
        // out where it is drawn; the index set next decides the selection.
        forms::testing::mouseDown(w.List7, 100, 100);
        w.List7.ListIndex(row); // the row the press selects, whatever its place on the screen
        forms::testing::settle();
    }
    std::string archiveHost(const std::string& name) const { return driveC + "/in/" + name; }
};

// The same removal is asked for three times: without a row, answered No, and answered Yes. Only
// the last may change the archive.
TEST_F(WindowActions, RemoveAsksFirstAndActsOnTheSelectedRow) {
    archive_test::writeArchive(archiveHost("r.zip"), numbered(3));
    openFromLauncher("r.zip");
    ArchiveWindow& w = window();
    w.menu("remzip").Click(); // no row: nothing asked
    press(w, 1);
    dialogs.expectMessage("Are you sure you wish to remove file01.txt from this ZIP file?", forms::vbNo);
    w.menu("remzip").Click();
    // The answer was No, so all three entries are still listed.
    EXPECT_EQ(w.List1.ListCount(), 3);
    EXPECT_EQ(dialogs.lastMessage().title, "Warning: file erasure alert");
    // The second button is the default, so pressing Enter without reading means No to an erasure.
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo | forms::vbCritical | forms::vbDefaultButton2);
    dialogs.expectMessage("Are you sure you wish to remove file01.txt", forms::vbYes);
    // A second menu item reaches the same removal, and the row pressed earlier still counts after
    // the No.
    w.menu("rrm").Click();
    // The middle entry goes and its neighbours keep their order; the list and the count label must
    // follow.
    EXPECT_EQ(entryNames(archiveHost("r.zip")), (std::vector<std::string>{"file00.png", "file02.png"}));
    EXPECT_EQ(w.List7.ListCount(), 2);
    EXPECT_EQ(w.Label23.Caption(), "2");
}

TEST_F(WindowActions, SaveBackReplacesTheEntryInItsFolder) {
    archive_test::writeArchive(archiveHost("s.zip"), {{"Top.txt", "top"}, {"Docs/Notes.txt", "old notes"}});
    openFromLauncher("s.zip");
    ArchiveWindow& w = window();
    // Nothing is selected yet, so the command must say so and leave the archive alone.
    dialogs.expectMessage("No file was select to save changes to");
    w.menu("savzipch").Click();

    // The edit is made to the extracted copy, as another program would make it; saving back has to
    // pick up the new bytes from there.
    writeFile(work("Docs/Notes.txt"), "new notes, edited");
    press(w, 1);
    w.menu("savzipch").Click();
    EXPECT_EQ(entryNames(archiveHost("s.zip")), (std::vector<std::string>{"Top.txt", "Docs/Notes.txt"}));
    // The entry keeps index 1, and "new notes, edited" is 17 bytes long.
    EXPECT_EQ(zipio::OpenArchive::open(archiveHost("s.zip"))->facts(1)->size, 17u);
    // "top" is 3 bytes and the new notes are 17, which makes 20; before the save the sum was 3 + 9
    // = 12.
    EXPECT_NE(w.Label20.Caption().find("20"), std::string::npos) << "listed again: " << w.Label20.Caption();
    EXPECT_EQ(sys::lowerAscii(sys::CurDir()), "c:\\in") << "the archive's folder";

    // A write that fails leaves the archive as it was.
    const std::string before = readFile(archiveHost("s.zip"));
    // Every write made through the library from here on fails as if the disk were full. The fault
    // is set after the first save, which had to succeed.
    program.zip.zipLibrary.settings().writeFault = [](std::uint64_t, std::size_t) { return ENOSPC; };
    writeFile(work("Top.txt"), "changed again");
    press(w, 0);
    dialogs.expectMessage("top.txt was not saved into the ZIP file: ZIP error: the disk is full");
    w.menu("savzipch").Click();
    // The whole file is compared, so a partly written archive would show even if its entries still
    // listed.
    EXPECT_EQ(readFile(archiveHost("s.zip")), before);
}

// The table of names × code pages, each cell an archive Python made with its names stored in one
// page without the UTF-8 flag: the window lists each name as its archiver wrote it, the work
// folder receives them so (a folder entry and its files in one folder, nothing outside), and a
// copy edited and saved back replaces its own entry: one entry, its stored name, the new bytes.
TEST_F(WindowActions, NamesInTheArchivesOwnCodePageListExtractAndSaveBackInPlace) {
    // Without the archives every cell below would fail for the wrong reason, so the test stops
    // here.
    ASSERT_TRUE(zip_test::writeNameArchives(driveC + "/in"));
    for (const zip_test::NameArchive& cell : zip_test::nameArchives()) {
        SCOPED_TRACE(cell.label);
        // The cells share one work folder. Copies left by the cell before would appear in this
        // cell's tree, so it is emptied and made again.
        fs::remove_all(work(""));
        fs::create_directories(work(""));
        dialogs.expectMessage("names that would lead outside the folder");
        openFromLauncher(cell.file());
        ArchiveWindow& w = window();
        // There is one row more than the cell has names: the entry the message is about is listed
        // although it is not extracted. It comes after the others, so row i is still names[i]
        // below.
        ASSERT_EQ(w.List7.ListCount(), int(cell.names.size()) + 1);
        // A cell with toldApart false skips the comparison of shown names, but its extracted tree
        // is still checked.
        for (std::size_t i = 0; i < cell.names.size() && cell.toldApart; ++i)
            EXPECT_EQ(shownName(w, int(i)), sys::lowerAscii(cell.names[i]));
        zip_test::expectTreeOf(cell, zip_test::treeOf(work("")));
        EXPECT_FALSE(fs::exists(sys::toHostPath(kHome) + "/up.txt"));

        // Picks the last entry that is a file. A name ending in a slash is a folder and has no
        // bytes to edit, so the search steps back over it; the cell needs at least one file.
        int row = int(cell.names.size()) - 1;
        while (cell.names[std::size_t(row)].back() == '/') --row;
        const std::string host = archiveHost(cell.file());
        const std::vector<std::string> before = entryNames(host);
        // The copy is found by the name read back from the archive, so the listing and the
        // extraction must agree on how that name is decoded.
        writeFile(work(before[std::size_t(row)]), "edited");
        press(w, row);
        w.menu("savzipch").Click();
        EXPECT_EQ(entryNames(host), before) << "one entry in its place, its name kept";
        const auto archive = zipio::OpenArchive::open(host);
        ASSERT_TRUE(archive);
        // The row serves as the entry number too, because the window lists entries in archive
        // order.
        const auto reader = archive->openEntry(std::uint64_t(row), nullptr);
        ASSERT_TRUE(reader);
        char data[64];
        const std::int64_t n = zipio::OpenArchive::read(*reader, data, sizeof data);
        // A failed read may give a negative count. It is raised to 0, so the comparison fails
        // cleanly instead of asking for a string of enormous length.
        EXPECT_EQ(std::string(data, std::size_t(std::max<std::int64_t>(n, 0))), "edited");
        // The window is closed so that the next cell starts from the launcher with nothing loaded.
        forms::testing::pressCloseBox(w);
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

TEST_F(WindowActions, RepackDeletesUnchangedCopiesAndAsksAboutEditedOnes) {
    // Both answers to the question are tried on a freshly written archive. They differ only in
    // what the archive holds afterwards; the copies are deleted either way.
    for (const bool putBack : {true, false}) {
        SCOPED_TRACE(putBack);
        archive_test::writeArchive(archiveHost("p.zip"),
                                   {{"a.txt", "a"}, {"Sub/b.txt", "b"}, {"c.txt", "c"}});
        openFromLauncher("p.zip");
        ArchiveWindow& w = window();
        // Only c.txt differs from its entry, so it is the only copy asked about; a.txt and
        // Sub/b.txt go without a question.
        writeFile(work("c.txt"), "c, edited");
        dialogs.expectMessage("c.txt", putBack ? forms::vbYes : forms::vbNo);
        w.menu("rpnex").Click();
        EXPECT_FALSE(decoder::archiveWindow.isLoaded());
        EXPECT_FALSE(fs::exists(work("a.txt")));
        EXPECT_FALSE(fs::exists(work("Sub/b.txt")));
        EXPECT_FALSE(fs::exists(work("c.txt")));
        EXPECT_FALSE(fs::exists(work("Sub"))) << "the folder the extraction made goes with its files";
        // "c, edited" is 9 bytes and the entry's old content "c" is 1, so the size tells whether
        // the copy was put back.
        EXPECT_EQ(zipio::OpenArchive::open(archiveHost("p.zip"))->facts(2)->size, putBack ? 9u : 1u);
    }
}

TEST_F(WindowActions, RepackWhoseWriteFailsDeletesNothing) {
    archive_test::writeArchive(archiveHost("f.zip"), {{"a.txt", "a"}, {"c.txt", "c"}});
    openFromLauncher("f.zip");
    ArchiveWindow& w = window();
    writeFile(work("c.txt"), "c, edited");
    // Set after the archive has been made and opened, so the fault hits only the repacking.
    program.zip.zipLibrary.settings().writeFault = [](std::uint64_t, std::size_t) { return ENOSPC; };
    // The two messages come in this order: first the question about the edited copy, then the news
    // that saving it failed.
    dialogs.expectMessage("c.txt", forms::vbYes).expectMessage("could not be put back");
    // Released away from the button, the suitcase still acts.
    forms::testing::mouseDown(w.Image1[3], 10, 10);
    forms::testing::mouseUp(w.Image1[3], 90000, 90000);
    // The window stays open and both copies stay on disk. The edited one holds the only copy of
    // the user's work, so deleting it after a failed write would lose it.
    EXPECT_TRUE(decoder::archiveWindow.isLoaded());
    EXPECT_EQ(readFile(work("c.txt")), "c, edited");
    EXPECT_TRUE(fs::exists(work("a.txt")));
}

TEST_F(WindowActions, RepackAfterACommandLineStartSparesTheUsersOwnFiles) {
    archive_test::writeArchive(archiveHost("u.zip"), {{"mine.txt", "from the archive"}, {"new.txt", "n"}});
    // A start with "/un" extracts beside the archive, where this file already has the name of an
    // entry.
    writeFile(archiveHost("mine.txt"), "my own");
    dialogs.expectMessage("mine.txt", forms::vbNo); // do not replace my file
    start("/un C:\\in\\u.zip");
    ArchiveWindow& w = window();
    w.menu("rpnex").Click();
    // Repacking also exits, and after a command-line start that ends the program, once.
    EXPECT_EQ(endCalls, 1);
    // mine.txt was not extracted, so it does not count as a copy to delete, although an entry has
    // its name. new.txt came from the archive unchanged and goes.
    EXPECT_EQ(readFile(archiveHost("mine.txt")), "my own");
    EXPECT_FALSE(fs::exists(archiveHost("new.txt")));
    EXPECT_TRUE(fs::exists(archiveHost("u.zip")));
}

TEST_F(WindowActions, ExitWithoutRepackingByHowTheWindowWasReached) {
    archive_test::writeArchive(archiveHost("g.zip"), numbered(2));
    decoder::LauncherWindow& launcher = openFromLauncher("g.zip");
    // The picture button is answered No and the menu item further down Yes; both must ask the same
    // question.
    dialogs.expectMessage("Are you sure you want to exit leaving these files uncompressed", forms::vbNo);
    forms::testing::mouseDown(window().Image2[4], 10, 10);
    forms::testing::mouseUp(window().Image2[4], 10, 10);
    EXPECT_TRUE(decoder::archiveWindow.isLoaded());
    // As with removal, the default button is No.
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    dialogs.expectMessage("exit leaving these files", forms::vbYes);
    window().menu("exnrp").Click();
    EXPECT_FALSE(decoder::archiveWindow.isLoaded());
    // The launcher was started bare, so the exit leads back to it and the program goes on, with
    // the extracted copies left in the work folder.
    EXPECT_TRUE(launcher.Visible());
    EXPECT_TRUE(fs::exists(work("file00.png")));
    EXPECT_EQ(endCalls, 0);

    forms::Unload(launcher);
    // Counted after the launcher is unloaded, so an end caused by that is not taken for one caused
    // by the exit below.
    const int ends = endCalls;
    program.session.archiveWindowMode.reset(); // as a fresh start with a path leaves it
    start("/un C:\\in\\g.zip");
    dialogs.expectMessage("exit leaving these files", forms::vbYes);
    window().menu("exnrp").Click();
    EXPECT_EQ(endCalls, ends + 1) << "after a command-line start the program ends";
}

// The archive window keeps the rules every window keeps for keys, as it opens: its shortcuts and
// every held key act once, nothing acts under a box.
TEST_F(WindowActions, KeysActOncePerPressAndNeverUnderABox) {
    archive_test::writeArchive(archiveHost("k.zip"), {{"a.txt", "a"}, {"b.txt", "b"}});
    openFromLauncher("k.zip");
    // The faults come back as text, so a failure prints which key broke which rule.
    EXPECT_EQ(forms::testing::keyRuleFaults(window(), dialogs), std::vector<std::string>{});
}

// Escape in the move panel does what its Cancel does: the panel goes and nothing moves.
TEST_F(WindowActions, EscapeInTheMovePanelIsItsCancel) {
    archive_test::writeArchive(archiveHost("m.zip"), {{"a.txt", "a"}});
    openFromLauncher("m.zip");
    ArchiveWindow& w = window();
    // The third picture button opens the move panel on release.
    forms::testing::mouseDown(w.Image1[2], 10, 10);
    forms::testing::mouseUp(w.Image1[2], 10, 10);
    ASSERT_TRUE(w.Picture2.Visible());
    EXPECT_EQ(forms::testing::escapeCancelFaults(w), std::vector<std::string>{});
    // The folder list takes the focus first, so the key (27 is Escape) arrives at a control inside
    // the panel and not at the window.
    w.Dir1.SetFocus();
    forms::testing::pressKeyInWindow(w.Dir1, 27);
    EXPECT_FALSE(w.Picture2.Visible());
    EXPECT_TRUE(fs::exists(work("a.txt")));
}

// Follows the panel from choosing a folder, through a refused and an accepted folder name, to a
// move in which one file is already taken at the target.
TEST_F(WindowActions, TheMovePanelMovesEverythingIntoANewFolderAndCloses) {
    archive_test::writeArchive(archiveHost("m.zip"),
                               {{"a.txt", "a"}, {"Sub/b.txt", "b"}, {"taken.txt", "t"}});
    fs::create_directories(driveC + "/target");
    openFromLauncher("m.zip");
    ArchiveWindow& w = window();
    forms::testing::mouseDown(w.Image1[2], 10, 10);
    forms::testing::mouseUp(w.Image1[2], 10, 10);
    EXPECT_TRUE(w.Picture2.Visible());
    EXPECT_EQ(w.Dir1.Path(), "C:\\");
    // Setting the path reports whether it worked; the steps below depend on it, so a failure stops
    // the test.
    ASSERT_TRUE(w.Dir1.Path("C:\\target"));
    EXPECT_EQ(w.Label5.Caption(), "C:\\target");
    dialogs
        .expectInput("Type a name below for the new folder you wish to create in C:\\target",
                     std::string("..\\up"))
        .expectMessage("is not a plain folder name");
    forms::testing::click(w.Command3);
    dialogs.expectInput("new folder", std::string("new"));
    forms::testing::click(w.Command3);
    // The new folder becomes the chosen one, so the move goes into it without another step.
    EXPECT_EQ(w.Dir1.Path(), "C:\\target\\new");
    // Written after the folder exists and before the move, so that one name clashes.
    writeFile(driveC + "/target/new/taken.txt", "already there");
    look(w, "archive_window_move_panel.png");
    dialogs.expectMessage("taken.txt");
    forms::testing::click(w.Command2);
    // The clash does not keep the window open. The other files move with their subfolder, the file
    // at the target keeps its content, and the copy that could not move stays in the work folder.
    EXPECT_FALSE(decoder::archiveWindow.isLoaded());
    EXPECT_EQ(readFile(driveC + "/target/new/a.txt"), "a");
    EXPECT_EQ(readFile(driveC + "/target/new/Sub/b.txt"), "b");
    EXPECT_EQ(readFile(driveC + "/target/new/taken.txt"), "already there");
    EXPECT_TRUE(fs::exists(work("taken.txt")));
}

// From the launcher the copies lie in home's work folder, whose path has blanks: a text row
// opens in the desktop's text editor on that copy, handed over whole.
TEST_F(WindowActions, ATextRowOpensInTheTextEditorFromHomesWorkFolder) {
    const std::string bin = scratch + "/bin";
    const std::string edited = scratch + "/edited";
    writeFile(bin + "/mousepad", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + edited + ".part'\n/bin/mv '" +
                                     edited + ".part' '" + edited + "'\n");
    fs::permissions(bin + "/mousepad", fs::perms::owner_all);
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bin.c_str(), 1);
    archive_test::writeArchive(archiveHost("t.zip"), {{"a.txt", "text"}});
    openFromLauncher("t.zip");
    ArchiveWindow& w = window();
    press(w, 0);
    w.List7_DblClick(); // the double click on the selected row
    // The editor runs as its own process, so the result is polled for: at most 400 waits of 25 ms,
    // about 10 seconds.
    for (int i = 0; i < 400 && !fs::exists(edited); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // Put back before the check, so a failure does not leave the changed PATH to later tests.
    setenv("PATH", savedPath.c_str(), 1);
    // "1" means the path arrived as one argument; split at its blanks it would have been several.
    EXPECT_EQ(readFile(edited), "1|" + work("a.txt") + "|");
}

TEST_F(WindowActions, RowsPopupHintsAndTheProgramsIcon) {
    // This local name hides the fixture's program for the rest of the test.
    const std::string program = forms::testing::programWithIcon(forms::testing::solidIcon(0xFFFF0000u, 32));
    archive_test::writeArchive(
        archiveHost("e.zip"),
        {{"Tool.EXE", program}, {"b.txt", "b"}, {"plain.exe", "MZ not really a program"}});
    openFromLauncher("e.zip");
    ArchiveWindow& w = window();
    press(w, 0);
    EXPECT_TRUE(w.Picture9.Visible()) << "the program's own icon";
    press(w, 2);
    EXPECT_FALSE(w.Picture9.Visible()) << "a program without an icon";
    // Row 0 is pressed again to bring the icon back, so the next press proves that a text file
    // hides it.
    press(w, 0);
    press(w, 1);
    EXPECT_FALSE(w.Picture9.Visible());
    EXPECT_EQ(w.List1.ListIndex(), 1);
    // A right press pops the menu and leaves the selection.
    w.List7.ListIndex(0);
    dialogs.expectPopup("");
    forms::testing::mouseDown(w.List7, 100, 100, forms::vbRightButton);
    forms::testing::settle();
    // List1 still has the entry of the last left press, 1, although the shown list was set to row
    // 0 before the right press.
    EXPECT_EQ(w.List1.ListIndex(), 1);

    forms::testing::mouseMove(w.Image2[3], 10, 10);
    EXPECT_EQ(w.Label13.Caption(), "Repack the contents of this compressed file and exit");
    // Moving onto the panel behind the buttons clears the hint.
    forms::testing::mouseMove(w.Picture1, 10, 10);
    EXPECT_EQ(w.Label13.Caption(), "");
    look(w, "archive_window_actions.png");
}

} // namespace
