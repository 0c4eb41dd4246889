// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The search window on a started hub: File Search from the File menu, Auto-add Hyperlinks from
// the Setup menu, and the folder reading under them.
#include "hub/search/disk_search_reader.h"
#include "hub/search/search_window.h"
#include "hub/shell/commands.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/hub_state.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include "platform/system/current_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
namespace ft = forms::testing;
using hub::searchWindow;
using Rows = std::vector<std::string>;

namespace {

// Drives the search window through its own controls over a small tree of pictures on C:. The steps
// of a test are posted first and run once the opener has shown the window, which holds the opener
// until it closes; fileSearch and autoHyperlinks differ only in the opener. Results are compared
// as whole row lists, so the order of the walk is checked along with the matches. The reader test
// leaves the window out and calls the folder reading and the walk directly. Pictures of the window
// are saved only when SUITE_SHOTS names a folder.
void shoot(forms::Control& c, const std::string& name) {
    ft::settle(); // the lists catch up with their rows
    if (const char* folder = std::getenv("SUITE_SHOTS")) {
        EXPECT_TRUE(ft::grabPng(c, std::string(folder) + "/" + name + ".png"));
    }
}

Rows rowsOf(const forms::ListBox& list) {
    Rows rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    return rows;
}

// Read in binary so that the CR LF at the end of a hyperlink line survives the comparison. A file
// that is missing reads as an empty string and so fails against its expected line.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Search : public hub_test::HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        // notes.txt is the one file a picture search must leave out, and b.PNG shows that the case
        // of the extension does not count. The folders sub, deep and zz give the walk both depth
        // and a choice of order.
        for (const char* f : {"pics/a.jpg", "pics/notes.txt", "pics/sub/b.PNG", "pics/sub/deep/c.gif", "pics/zz/d.bmp"}) writeFile(driveC + "/" + f, "x");
    }
    void TearDown() override {
        (void)searchWindow.unload();
        HubWindow::TearDown();
    }

    // Runs `act` on the window while the opener shows it; closes it afterwards if still open.
    void whileShown(const std::function<void()>& open, const std::function<void(hub::SearchWindow&)>& act) {
        bool ran = false;
        // Posted before open(), which does not return until the window has closed. A failed ASSERT
        // leaves only this lambda, so `ran` stays false and the check after open() reports it too.
        ft::post([&] {
            ASSERT_TRUE(searchWindow.isLoaded());
            act(*searchWindow);
            ran = true;
            // Some tests close the window themselves. If it is still loaded it has to be unloaded
            // here, or open() would not come back.
            if (searchWindow.isLoaded()) (void)searchWindow.unload();
        });
        open();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(searchWindow.isLoaded());
    }
    void fileSearch(const std::function<void(hub::SearchWindow&)>& act) {
        // Dereferencing the menu holder loads it and arms the command protocol; without that the
        // posted command would be ignored.
        whileShown([] { *hub::menuHolder; hub::postCommand(hub::Command::FileSearch); }, act);
    }
    void autoHyperlinks(const std::function<void(hub::SearchWindow&)>& act) {
        whileShown([] { hub::menuHolder->smen_Click(9); }, act);
    }
};

TEST_F(Search, FileSearchFindsPicturesInTheWalksOrderAndOpensOneWithTheDesktop) {
    showFolder("C:\\pics");
    fileSearch([&](hub::SearchWindow& w) {
        EXPECT_EQ(w.Caption(), "File Search");
        EXPECT_EQ(w.Label5.Caption(), "c:\\pics");
        EXPECT_EQ(w.dirList.Path(), "C:\\pics");
        EXPECT_FALSE(w.cmdSearch.Enabled()) << "nothing chosen yet";
        ft::click(w.Check8[4]);
        EXPECT_TRUE(w.cmdSearch.Enabled());
        shoot(w, "search_window_setup");
        w.cmdSearch_Click();
        // The walk takes the last subfolder first and lists a folder's own files after those of
        // its subfolders. So zz comes before sub, deep before b.PNG, and a.jpg of the starting
        // folder comes last.
        EXPECT_EQ(rowsOf(w.lstfoundfiles), (Rows{"C:\\pics\\zz\\d.bmp", "C:\\pics\\sub\\deep\\c.gif", "C:\\pics\\sub\\b.PNG", "C:\\pics\\a.jpg"}));
        EXPECT_EQ(w.lblCount.Caption(), " 4");
        // The setup panel gives way to the result panel, and the search button turns into the one
        // that opens the selected row.
        EXPECT_FALSE(w.Picture1.Visible());
        EXPECT_TRUE(w.Picture2.Visible());
        EXPECT_EQ(w.cmdSearch.Caption(), "&Open");
        EXPECT_EQ(w.Label2.Caption(), "Double-click on a file to open it.");
        EXPECT_EQ(w.cmdExit.Caption(), "E&xit");
        shoot(w, "search_window_found");

        w.lstFoundFiles_DblClick(); // no row selected: nothing
        // Rows count from 0, so 3 is a.jpg, the last of the four.
        w.lstfoundfiles.ListIndex(3);
        ft::click(w.cmdSearch);
        const std::vector<hub_test::Start> starts = startsAfterWaiting(1);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].program, "xdg-open");
        EXPECT_EQ(starts[0].arguments, (Rows{host("C:\\pics\\a.jpg")}));
        EXPECT_EQ(w.lstfoundfiles.ListCount(), 4) << "a file search keeps its rows";
        ft::click(w.cmdExit);
        EXPECT_FALSE(searchWindow.isLoaded());
    });
}

TEST_F(Search, TheTypedPatternAndAClickedFolderChooseWhatIsSearched) {
    showFolder("C:\\pics");
    fileSearch([&](hub::SearchWindow& w) {
        ft::click(w.Check8[1]);
        ft::click(w.Check8[1]);
        EXPECT_FALSE(w.cmdSearch.Enabled()) << "a box checked and unchecked again leaves no pattern";
        // Box 7 stands for a typed pattern: it shows the text field, and the search stays disabled
        // until something is typed there.
        ft::click(w.Check8[7]);
        EXPECT_TRUE(w.txtSearchSpec.Visible());
        EXPECT_FALSE(w.cmdSearch.Enabled()) << "an empty typed pattern";
        ft::typeText(w.txtSearchSpec, "*.gif;*.png");
        EXPECT_TRUE(w.cmdSearch.Enabled());
        w.dirList.ListIndex(0); // a click on "sub" opens it
        EXPECT_EQ(w.dirList.Path(), "C:\\pics\\sub");
        EXPECT_TRUE(w.Picture1.Visible());
        w.cmdSearch_Click();
        // Semicolons separate the patterns, and "*.png" also finds b.PNG. The rows show that the
        // clicked folder is the root of the walk: nothing from C:\pics itself or from zz turns up.
        EXPECT_EQ(rowsOf(w.lstfoundfiles), (Rows{"C:\\pics\\sub\\deep\\c.gif", "C:\\pics\\sub\\b.PNG"}));
    });
}

TEST_F(Search, AutoHyperlinksRemovesDoubleClickedRowsAndWritesOneFileForEachRowLeft) {
    for (const char* f : {"links/sunset.jpg", "links/ab.j", "links/photo.jpeg", "links/skip.txt", "links/one/dup.jpg", "links/two/dup.jpg"}) writeFile(driveC + "/" + f, "x");
    // The folder shown in the hub receives the hyperlinks, while the window's own folder box
    // decides only where to search.
    showFolder("C:\\Out");
    autoHyperlinks([&](hub::SearchWindow& w) {
        EXPECT_EQ(w.Caption(), "Auto-add Hyperlinks");
        EXPECT_EQ(w.Label5.Caption(), "c:\\out");
        EXPECT_EQ(w.dirList.Path(), "C:\\") << "the root of the current drive";
        ASSERT_TRUE(w.dirList.Path("C:\\links"));
        ft::click(w.Check8[7]);
        ft::typeText(w.txtSearchSpec, "*.*");
        ft::click(w.cmdSearch);
        EXPECT_EQ(rowsOf(w.lstfoundfiles), (Rows{"C:\\links\\two\\dup.jpg", "C:\\links\\one\\dup.jpg", "C:\\links\\ab.j", "C:\\links\\photo.jpeg", "C:\\links\\skip.txt", "C:\\links\\sunset.jpg"}));
        EXPECT_EQ(w.cmdSearch.Caption(), "&Add");
        EXPECT_EQ(w.Label2.Caption(), "Search is done. Double-click to remove items, add creates links for the rest.");
        shoot(w, "search_window_hyperlinks");
        w.lstFoundFiles_DblClick(); // nothing selected: nothing removed
        EXPECT_EQ(w.lstfoundfiles.ListCount(), 6);
        // Row 4, counted from 0, is skip.txt; it must get no hyperlink below.
        w.lstfoundfiles.ListIndex(4);
        w.lstFoundFiles_DblClick();
        EXPECT_EQ(w.lstfoundfiles.ListCount(), 5);
        EXPECT_EQ(w.lblCount.Caption(), "5") << "written without the blank";
        // The same button now adds: it writes the links for the five rows left and closes the
        // window.
        ft::click(w.cmdSearch);
        EXPECT_FALSE(searchWindow.isLoaded());
    });
    const std::string out = driveC + "/Out/";
    // The name loses its last four characters, whatever the extension: sunset.jpg gives "sunset",
    // photo.jpeg gives "photo." and so the file "photo..hyp". The screen name after the caret is
    // the same text with a capital first letter.
    const struct { const char* file; const char* line; } written[] = {
        {"dup.hyp", "C:\\links\\one\\dup.jpg^Dup\r\n"}, // the later row replaces the earlier
        {"ab.j.hyp", "C:\\links\\ab.j^Ab.j\r\n"},       // four characters: the whole name
        {"photo..hyp", "C:\\links\\photo.jpeg^Photo.\r\n"},
        {"sunset.hyp", "C:\\links\\sunset.jpg^Sunset\r\n"},
    };
    for (const auto& w : written) EXPECT_EQ(readAll(out + w.file), w.line) << w.file;
    EXPECT_FALSE(fs::exists(out + "skip.hyp"));
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(out)) files += e.is_regular_file();
    // Five rows make four files, because both dup.jpg rows write to dup.hyp.
    EXPECT_EQ(files, 4u) << "nothing left beside them";
    // A successful add sets this flag; the failed add in the next test must leave it alone.
    EXPECT_EQ(hub::state().refreshOnActivate, 1);
}

TEST_F(Search, AddThatCannotWriteSaysWhyAndKeepsTheWindow) {
    showFolder("C:\\ro");
    fs::create_directories(driveC + "/ro/a.hyp"); // a folder where a.jpg's hyperlink would go
    autoHyperlinks([&](hub::SearchWindow& w) {
        ASSERT_TRUE(w.dirList.Path("C:\\pics"));
        ft::click(w.Check8[4]);
        ft::click(w.cmdSearch);
        dialogs.expectMessage("");
        ft::click(w.cmdSearch);
        // The failed add keeps the window open, unlike a successful one, so the rows are not lost.
        EXPECT_TRUE(searchWindow.isLoaded());
        EXPECT_TRUE(fs::is_directory(driveC + "/ro/a.hyp"));
    });
    EXPECT_NE(hub::state().refreshOnActivate, 1);
}

TEST_F(Search, CancelAndTheCloseBoxDuringASearchStopItAndTheCloseWaitsForTheWalk) {
    showFolder("C:\\pics");
    fileSearch([&](hub::SearchWindow& w) {
        ft::click(w.Check8[4]);
        // Cancel, pressed while the first folder lets messages through.
        ft::post([&] {
            EXPECT_EQ(w.cmdExit.Caption(), "Cancel");
            EXPECT_FALSE(w.cmdSearch.Enabled());
            ft::click(w.cmdExit);
        });
        w.cmdSearch_Click();
        // The stop takes effect before the first file is listed, and the button goes back from
        // Cancel to Exit with the window still open.
        EXPECT_EQ(w.lstfoundfiles.ListCount(), 0);
        EXPECT_EQ(w.cmdExit.Caption(), "E&xit");
        EXPECT_TRUE(searchWindow.isLoaded());
    });
    fileSearch([&](hub::SearchWindow& w) {
        ft::click(w.Check8[4]);
        // Unloading at once would pull the window away under the running walk, so the close is
        // only noted and carried out after the walk returns.
        ft::post([&] { ft::pressCloseBox(w); EXPECT_TRUE(searchWindow.isLoaded()) << "closes once the walk has unwound"; });
        w.cmdSearch_Click();
        EXPECT_EQ(w.lstfoundfiles.ListCount(), 0);
    });
}

TEST_F(Search, AFullListIsToldOnceAndKeepsTheRowsFound) {
    showFolder("C:\\pics");
    fileSearch([&](hub::SearchWindow& w) {
        // There is room for two of the four pictures. The walk ends early, yet the window still
        // changes to its result state with the first two rows in walk order.
        w.foundCapacity = 2;
        ft::click(w.Check8[4]);
        dialogs.expectMessage("You've filled the listbox. Search being abandoned...");
        w.cmdSearch_Click();
        EXPECT_EQ(rowsOf(w.lstfoundfiles), (Rows{"C:\\pics\\zz\\d.bmp", "C:\\pics\\sub\\deep\\c.gif"}));
        EXPECT_EQ(w.cmdSearch.Caption(), "&Open");
    });
}

TEST_F(Search, TheReaderPassesOverFolderLinksAndUnreadableFoldersAndMatchesAsTheFileBox) {
    writeFile(driveC + "/tree/IMG.JPG", "x");
    writeFile(driveC + "/tree/.hidden.jpg", "x");
    writeFile(driveC + "/tree/readme", "x");
    writeFile(driveC + "/tree/locked/in.jpg", "x");
    writeFile(driveC + "/elsewhere/far.jpg", "x");
    fs::create_directory_symlink(driveC + "/elsewhere", driveC + "/tree/link");
    fs::create_symlink(driveC + "/elsewhere/far.jpg", driveC + "/tree/filelink.jpg");
    fs::permissions(driveC + "/tree/locked", fs::perms::none);
    // "*." matches names without an extension, here readme.
    hub::DiskSearchReader reader("*.jpg;*.");
    std::optional<hub::SearchFolder> tree = reader.read("C:\\tree");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->subfolders, (Rows{"locked"})) << "the folder link is not entered";
    // The hidden file is left out although it fits the pattern, and the link to a file is listed
    // like a file. The order ignores case; otherwise IMG.JPG would come before filelink.jpg.
    EXPECT_EQ(tree->files, (Rows{"filelink.jpg", "IMG.JPG", "readme"}));
    const bool root = geteuid() == 0; // root reads any folder
    // An unreadable folder yields no value, although its parent still lists it as a subfolder.
    EXPECT_EQ(reader.read("C:\\tree\\locked").has_value(), root);
    hub::SearchHooks hooks;
    Rows rows;
    hooks.found = [&](const std::string& row, std::size_t) { rows.push_back(row); };
    // The walk passes over the unreadable folder and still ends as finished.
    EXPECT_EQ(hub::searchtree(reader, "C:\\tree", hooks), hub::SearchEnd::Finished);
    // Three rows come from the tree folder itself; root also gets in.jpg from the locked folder.
    EXPECT_EQ(rows.size(), root ? 4u : 3u);
    // The rights are given back because an ordinary user could not otherwise empty the folder when
    // the tree is deleted.
    fs::permissions(driveC + "/tree/locked", fs::perms::owner_all);
}

} // namespace
