// Opening items by type: the recent lists, folders, hyperlinks (with their questions), copy/move
// lists and packed documents.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/copmov/copy_move_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/open_item_parts.h"
#include "platform/system/current_dir.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using hub_test::HubWindow;

// Each test starts with C:\work shown, so a bare name such as report.txt stands for
// C:\work\report.txt. open() takes its item by value, so tests can pass literals and any change
// openitem makes to its argument stays in that copy.
class OpenItem : public HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        showFolder("C:\\work");
    }
    void open(std::string item) { window().openitem(item); }
};

TEST_F(OpenItem, RecordsRecentFilesAndFolders) {
    writeWindowsFile("C:\\work\\report.txt", "x");
    open("report.txt");
    // The bare name is stored joined to the shown folder, and that folder goes into the folder
    // list.
    EXPECT_EQ(readFile(homeHost + "/lastload.ini"), "C:\\work\\report.txt\r\n");
    EXPECT_EQ(readFile(homeHost + "/lastdirs.ini"), "C:\\work\r\n");
    ASSERT_EQ(window().lblo.ListCount(), 1);
    EXPECT_EQ(window().lblo.Text(), "C:\\work");

    writeWindowsFile("C:\\other\\b.txt", "x");
    open("C:\\other\\b.txt");
    // The newest file goes on top and the older one moves down a line.
    EXPECT_EQ(readFile(homeHost + "/lastload.ini"), "C:\\other\\b.txt\r\nC:\\work\\report.txt\r\n");
    EXPECT_EQ(readFile(homeHost + "/lastdirs.ini"), "C:\\work\r\n") << "a full path records no folder";

    // Not in the folder shown: the open says which file and why.
    dialogs.expectMessage("Could not open C:\\work\\lastload.ini because it does not exist.");
    open("lastload.ini");
    // The first 16 characters are the 14 of C:\other\b.txt plus its line end, so the failed open
    // has put nothing above the last good one.
    EXPECT_EQ(readFile(homeHost + "/lastload.ini").substr(0, 16), "C:\\other\\b.txt\r\n");
    // Two of the three opens found their file and start a program; this waits for both before the
    // test ends.
    startsAfterWaiting(2);
}

TEST_F(OpenItem, IgnoredItemsAndFolders) {
    open("");
    open(" ");
    open("*.*");
    EXPECT_FALSE(fs::exists(homeHost + "/lastload.ini"));

    fs::create_directories(host("C:\\work\\sub"));
    open("\\sub");
    EXPECT_EQ(sys::CurDir(), "C:\\work\\sub");
    showFolder("C:\\");
    open("\\work");
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

TEST_F(OpenItem, TypesThatOpenNothingEmptyTheSelectedName) {
    for (const char* item : {"photo.jpeg", "notes.sit"}) {
        window().txtOpenSave.Text("x");
        if (std::string(item) == "notes.sit") dialogs.expectMessage("To decompress .sit files");
        open(item);
    }
    // The name is set to x again for each item, so after the loop this sees just what notes.sit,
    // the last one, did. photo.jpeg gets its own check below.
    EXPECT_EQ(window().txtOpenSave.Text(), "x") << ".sit keeps the selected name";
    window().txtOpenSave.Text("photo.jpeg");
    open("photo.jpeg");
    EXPECT_EQ(window().txtOpenSave.Text(), "");
    EXPECT_TRUE(startsWhenNoneExpected().empty());
}

TEST_F(OpenItem, HyperlinkToAFolderShowsIt) {
    fs::create_directories(host("C:\\Inbox"));
    hub::state().rootDir = "C:";
    // The link's line is a target, a ^ and a caption. The rt$ in front stands for rootDir, so the
    // target becomes C:\Inbox\, and the folder shown drops the final backslash.
    writeWindowsFile("C:\\work\\in.hyp", "rt$\\Inbox\\^Inbox\r\n");
    open("in.hyp");
    EXPECT_EQ(sys::CurDir(), "C:\\Inbox");
}

TEST_F(OpenItem, HyperlinkToAMissingFolderMayBeDeleted) {
    writeWindowsFile("C:\\work\\gone.hyp", "C:\\nowhere\\^Gone\r\n");
    dialogs.expectMessage(
        "Cannot locate a directory called C:\\nowhere\\. Would you like to delete this link?", forms::vbNo);
    open("gone.hyp");
    EXPECT_TRUE(fs::exists(host("C:\\work\\gone.hyp")));
    // The second button, No, is the default, so pressing Enter at once keeps the link.
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);

    // The same question again, matched by its opening words; answering Yes now deletes the link
    // file.
    dialogs.expectMessage("Cannot locate a directory called C:\\nowhere\\.", forms::vbYes);
    open("gone.hyp");
    EXPECT_FALSE(fs::exists(host("C:\\work\\gone.hyp")));
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

TEST_F(OpenItem, HyperlinkToAProgramAsksWithTheResolvedPath) {
    installFake("C:\\Program Files\\Torvane 2009\\system\\tool.sh");
    // The hd$ in front stands for the hub's home folder, and the question must show the path after
    // that replacement. Answering No starts nothing.
    writeWindowsFile("C:\\work\\run.hyp", "hd$\\tool.sh^Tool\r\n");
    dialogs.expectMessage("C:\\Program Files\\Torvane 2009\\system\\tool.sh", forms::vbNo);
    open("run.hyp");
    EXPECT_TRUE(startsWhenNoneExpected().empty());

    // A program without a telling extension is known by its executable bit.
    installFake("C:\\work\\plain");
    writeWindowsFile("C:\\work\\plain.hyp", "C:\\work\\plain^Plain\r\n");
    dialogs.expectMessage("C:\\work\\plain", forms::vbNo);
    open("plain.hyp");
    EXPECT_TRUE(startsWhenNoneExpected().empty());
}

TEST_F(OpenItem, HyperlinkToADocumentOpensItWithoutAsking) {
    writeWindowsFile("C:\\docs\\a.txt", "text");
    writeWindowsFile("C:\\work\\doc.hyp", "C:\\docs\\a.txt^A\r\n");
    open("doc.hyp");
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "xdg-open");
    // C:\docs\a.txt and its line end take 15 characters; the sixteenth, a C, begins an older
    // entry. The link's target is therefore recorded on top.
    EXPECT_EQ(readFile(homeHost + "/lastload.ini").substr(0, 16), "C:\\docs\\a.txt\r\nC");
}

TEST_F(OpenItem, HyperlinksThatLeadInACircleAreStopped) {
    // Two circles are tried: a leads to b and back to a, then a link that names itself.
    writeWindowsFile("C:\\work\\a.hyp", "C:\\work\\b.hyp^B\r\n");
    writeWindowsFile("C:\\work\\b.hyp", "C:\\work\\a.hyp^A\r\n");
    dialogs.expectMessage("leads to another hyperlink again and again");
    open("a.hyp");
    writeWindowsFile("C:\\work\\self.hyp", "C:\\work\\self.hyp^Me\r\n");
    dialogs.expectMessage("leads to another hyperlink again and again");
    open("self.hyp");
}

TEST_F(OpenItem, CopyMoveListThatIsEmptySaysSo) {
    // Blank lines do not count as entries, so this list is empty although the file is not. The
    // selected name is then kept, whereas opening a usable list clears it.
    writeWindowsFile("C:\\work\\empty.cbl", "\r\n\r\n");
    window().txtOpenSave.Text("empty.cbl");
    dialogs.expectMessage("This list contains on files or directories.");
    open("empty.cbl");
    EXPECT_EQ(window().txtOpenSave.Text(), "empty.cbl");

    // A list with lines opens the copy/move window modally on them.
    writeWindowsFile("C:\\work\\some.cbl", "C:\\work?a,b.txt\r\n");
    std::vector<std::string> items;
    // The window is modal, so open() does not return until it closes. This callback is therefore
    // posted first and posts itself again until the window is loaded and prepared. It copies the
    // items before closing the window, and the locals it refers to outlive it because open() is
    // still running.
    std::function<void()> closeWhenPrepared = [&] {
        if (!hub::copyMoveWindow.isLoaded() || !hub::copyMoveWindow->prepared)
            return forms::testing::post(closeWhenPrepared);
        items = hub::copyMoveWindow->items;
        EXPECT_TRUE(hub::copyMoveWindow->isModal());
        hub::copyMoveWindow->Command3_Click();
    };
    forms::testing::post(closeWhenPrepared);
    open("some.cbl");
    EXPECT_EQ(items, std::vector<std::string>{"C:\\work?a,b.txt"});
    EXPECT_EQ(window().txtOpenSave.Text(), "");
}

TEST_F(OpenItem, PackedDocumentThatYieldsNothingLeavesTheFolderAlone) {
    writeWindowsFile("C:\\work\\notes.txx", "packed");
    // A file with the name the unpacked document could take already lies beside it and must
    // survive the failed unpacking.
    writeWindowsFile("C:\\work\\notes.txt", "mine");
    dialogs.expectMessage("   notes.txx cannot be opened: it is not a ZIP archive, or it is damaged.");
    open("notes.txx");
    EXPECT_EQ(readFile(host("C:\\work\\notes.txt")), "mine");
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    EXPECT_TRUE(startsWhenNoneExpected().empty());
}

} // namespace
