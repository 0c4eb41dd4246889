// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The drive, directory and file boxes on the virtual drives: the change events they run when
// a program chains them, patterns, hidden entries, drives that are not ready, link loops.
#include "platform/forms/disk_boxes.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/view_input.h"
#include "platform/runtime/err.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <cctype>
#include <set>

namespace {

using namespace forms;
namespace ft = forms::testing;
namespace fs = std::filesystem;

// The three boxes chained as a file window chains them.
class Browser : public Form {
public:
    Browser() : Form({.Caption = "Browse", .Width = 7200, .Height = 4200})
    {
        Drive1.Change = [this] {
            ++driveChanges;
            if (!Dir1.Path(Drive1.Drive())) {
                ++driveFailures;
                Drive1.Drive(Dir1.Path()); // back to the drive still shown
                return;
            }
            sys::ChDrive(Drive1.Drive());
        };
        Dir1.Change = [this] {
            ++dirChanges;
            File1.Path(Dir1.Path());
            sys::ChDir(Dir1.Path());
        };
        File1.PathChange = [this] {
            ++filePathChanges;
            Drive1.Drive(File1.Path());
            Dir1.Path(File1.Path());
        };
        File1.PatternChange = [this] { ++patternChanges; };
    }
    DriveListBox Drive1{this, {120, 120, 2400, 315}, {}};
    DirListBox Dir1{this, {120, 600, 2400, 3000}, {}};
    FileListBox File1{this, {2700, 600, 2400, 3000}, {}};
    int driveChanges = 0, dirChanges = 0, filePathChanges = 0, patternChanges = 0, driveFailures = 0;
};

bool sameFolder(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

class DiskBoxesTest : public ft::FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        driveD = scratch + "/d";
        fs::create_directories(driveD + "/docs/old");
        fs::create_directories(driveD + "/music");
        setenv("TORVANE_DRIVES", ("D=" + driveD + ";E:removable=" + scratch + "/no-medium").c_str(), 1);
        sys::reloadDrives();
        sys::ChDir("D:\\docs");
        sys::ChDrive("C");
    }
    void TearDown() override
    {
        unsetenv("TORVANE_DRIVES");
        FormsTest::TearDown();
        sys::reloadDrives();
    }
    void touch(const std::string& hostPath) { writeFile(hostPath, "x"); }
    std::string driveD;
    FormRef<Browser> form;
};

TEST_F(DiskBoxesTest, SettingTheDirectoryCarriesTheFileBoxAlong)
{
    fs::create_directories(driveC + "/work/src");
    touch(driveC + "/work/readme.txt");
    Browser& b = *form;
    EXPECT_EQ(b.Dir1.Path(), "C:\\");
    ASSERT_TRUE(b.Dir1.Path("c:\\WORK"));
    EXPECT_EQ(b.dirChanges, 1);
    EXPECT_EQ(b.filePathChanges, 1);
    EXPECT_EQ(b.driveChanges, 0); // same drive: the file box's handler changes nothing more
    EXPECT_TRUE(sameFolder(b.File1.Path(), "C:\\work"));
    ASSERT_EQ(b.File1.ListCount(), 1);
    EXPECT_EQ(b.File1.List(0), "readme.txt");
    EXPECT_TRUE(sameFolder(sys::CurDir(), "C:\\work"));
    // Setting the same folder again (in any case) runs nothing.
    b.Dir1.Path("C:\\work\\");
    b.Dir1.Path("c:\\Work");
    EXPECT_EQ(b.dirChanges, 1);
}

TEST_F(DiskBoxesTest, TheFolderListShowsEachFolderAboveTheSubfoldersOnce)
{
    fs::create_directories(driveC + "/work/src");
    Browser& b = *form;
    const struct { const char* path; std::vector<std::string> above; } cases[] = {
        {"C:\\",        {"C:\\"}},
        {"C:\\work",    {"C:\\", "C:\\work"}},
        {"C:\\work\\src", {"C:\\", "C:\\work", "C:\\work\\src"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(b.Dir1.Path(c.path));
        std::vector<std::string> above;
        for (int i = -1; !b.Dir1.List(i).empty(); --i)
            above.insert(above.begin(), b.Dir1.List(i));
        EXPECT_EQ(above, c.above);
        EXPECT_EQ(b.Dir1.ListIndex(), -1); // the folder shown is the chosen row
    }
}

TEST_F(DiskBoxesTest, ChoosingADriveShowsThatDrivesCurrentDirectory)
{
    Browser& b = *form;
    ASSERT_TRUE(b.Drive1.Drive("d:"));
    EXPECT_EQ(b.driveChanges, 1);
    EXPECT_EQ(b.dirChanges, 1);
    EXPECT_EQ(b.filePathChanges, 1);
    EXPECT_EQ(b.Dir1.Path(), "D:\\docs");
    EXPECT_EQ(b.Drive1.Drive().substr(0, 2), "d:");
    // A folder on another drive set directly: the file box moves the drive box, whose handler
    // goes to that drive's current directory, unless the caller made the folder current first.
    b.Drive1.Drive("c:");
    sys::ChDir("D:\\music");
    b.driveChanges = b.dirChanges = b.filePathChanges = 0;
    ASSERT_TRUE(b.Dir1.Path("D:\\music"));
    EXPECT_EQ(b.Dir1.Path(), "D:\\music");
    EXPECT_EQ(b.driveChanges, 1);
    EXPECT_EQ(b.dirChanges, 1);
    EXPECT_EQ(b.filePathChanges, 1);
}

TEST_F(DiskBoxesTest, ADriveThatIsNotReadyIsRefused)
{
    Browser& b = *form;
    const std::string before = b.Drive1.Drive();
    rt::err().clear();
    EXPECT_FALSE(b.Drive1.Drive("E:\\"));
    EXPECT_EQ(rt::err().number, rt::ErrDeviceUnavailable);
    EXPECT_EQ(b.Drive1.Drive(), before);
    EXPECT_EQ(b.driveChanges, 0);
    // The user picks it from the list: Change runs and the handler finds it failing.
    int e = -1;
    for (int i = 0; i < b.Drive1.ListCount(); ++i)
        if (b.Drive1.List(i).substr(0, 2) == "e:")
            e = i;
    ASSERT_GE(e, 0);
    b.Drive1.ListIndex(e);
    EXPECT_EQ(b.driveFailures, 1);
    EXPECT_EQ(b.Drive1.Drive(), before);
    rt::err().clear();
    EXPECT_FALSE(b.Dir1.Path("e:"));
    EXPECT_EQ(rt::err().number, rt::ErrDeviceUnavailable);
    EXPECT_FALSE(b.Dir1.Path("C:\\no such folder"));
    EXPECT_EQ(rt::err().number, rt::ErrPathNotFound);
    EXPECT_EQ(b.Dir1.Path(), "C:\\");
}

TEST_F(DiskBoxesTest, PatternsMatchWithoutRegardToCase)
{
    for (const char* name : {"b.txt", "a.TXT", "noext", ".hidden.txt", "c.jpg", "D.Gif", "x.tar.gz", "Readme"})
        touch(driveC + "/files/" + name);
    fs::create_directories(driveC + "/files/folder.txt");
    Browser& b = *form;
    b.File1.Path("C:\\files");
    struct Case {
        const char* pattern;
        bool hidden;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"*.*", false, {"a.TXT", "b.txt", "c.jpg", "D.Gif", "noext", "Readme", "x.tar.gz"}},
        {"*.txt", false, {"a.TXT", "b.txt"}},
        {"*.", false, {"noext", "Readme"}},
        {"*.jpg;*.GIF", false, {"c.jpg", "D.Gif"}},
        {" *.gz ; ?.txt", false, {"a.TXT", "b.txt", "x.tar.gz"}},
        {"*.txt", true, {".hidden.txt", "a.TXT", "b.txt"}},
        {"nothing", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        b.File1.Hidden(c.hidden);
        b.File1.Pattern(c.pattern);
        std::vector<std::string> shown;
        for (int i = 0; i < b.File1.ListCount(); ++i)
            shown.push_back(b.File1.List(i));
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_EQ(b.patternChanges, 6); // the first, "*.*", is the pattern the box started with
}

TEST_F(DiskBoxesTest, FileBoxSelectsWithClicks)
{
    for (const char* name : {"one.txt", "two.txt", "three.txt"})
        touch(driveC + "/sel/" + name);
    class Multi : public Form {
    public:
        FileListBox Files{this, {0, 0, 2400, 2400}, {.Path = "C:\\sel", .MultiSelect = vbMultiSelectExtended}};
    };
    FormRef<Multi> multi;
    FileListBox& f = multi->Files;
    int clicks = 0;
    f.Click = [&] { ++clicks; };
    f.Selected(0, true);
    f.Selected(2, true);
    EXPECT_EQ(f.SelCount(), 2);
    EXPECT_EQ(f.List(2), "two.txt");
    EXPECT_EQ(clicks, 2);
    f.ListIndex(1);
    EXPECT_EQ(f.FileName(), "three.txt");
    touch(driveC + "/sel/four.txt");
    f.Refresh();
    EXPECT_EQ(f.ListCount(), 4);
    EXPECT_EQ(f.SelCount(), 0);
}

TEST_F(DiskBoxesTest, DirectoryBoxListsVisibleSubdirectoriesAndItsParents)
{
    for (const char* d : {"top/Beta", "top/alpha", "top/.git", "top/gamma/deep", "elsewhere/inner"})
        fs::create_directories(driveC + "/" + d);
    touch(driveC + "/top/file.txt");
    fs::create_directory_symlink(driveC + "/top", driveC + "/top/gamma/back-up");  // a loop
    fs::create_directory_symlink("/", driveC + "/top/rootlink");                       // the host root
    fs::create_directory_symlink(driveC + "/elsewhere", driveC + "/top/gamma/side"); // out and down: fine
    Browser& b = *form;
    ASSERT_TRUE(b.Dir1.Path("C:\\top"));
    std::vector<std::string> subs;
    for (int i = 0; i < b.Dir1.ListCount(); ++i)
        subs.push_back(b.Dir1.List(i));
    EXPECT_EQ(subs, (std::vector<std::string>{"C:\\top\\alpha", "C:\\top\\Beta", "C:\\top\\gamma"}));
    EXPECT_EQ(b.Dir1.List(-1), "C:\\top");
    EXPECT_EQ(b.Dir1.List(-2), "C:\\");
    EXPECT_EQ(b.Dir1.List(-3), "");
    EXPECT_EQ(b.Dir1.ListIndex(), -1);

    // Walking down every list ends, and reaches the folder behind the harmless link.
    std::set<std::string> seen;
    std::function<void(const std::string&)> walk = [&](const std::string& path) {
        ASSERT_LT(seen.size(), 50u);
        seen.insert(path);
        ASSERT_TRUE(b.Dir1.Path(path));
        std::vector<std::string> children;
        for (int i = 0; i < b.Dir1.ListCount(); ++i)
            children.push_back(b.Dir1.List(i));
        for (const std::string& child : children)
            walk(child);
    };
    walk("C:\\top");
    EXPECT_TRUE(seen.count("C:\\top\\gamma\\side\\inner"));
    EXPECT_FALSE(seen.count("C:\\top\\gamma\\back-up"));
    EXPECT_FALSE(seen.count("C:\\top\\rootlink"));
}

// At a drive's root the root is the one parent row; a double click on a folder goes into that
// folder once, wherever it lies.
TEST_F(DiskBoxesTest, DirectoryBoxAtARootAndADoubleClickIntoAFolder)
{
    for (const char* d : {"alpha/inner/deeper", "beta"})
        fs::create_directories(driveC + "/" + d);
    Browser& b = *form;
    ASSERT_TRUE(b.Dir1.Path("C:\\"));
    EXPECT_EQ(b.Dir1.List(-1), "C:\\");
    EXPECT_EQ(b.Dir1.List(-2), "");
    const struct {
        int row; // as shown: the parents' rows, then the subfolders
        const char* after;
    } cases[] = {
        {1, "C:\\alpha"},        // the root's row above it
        {2, "C:\\alpha\\inner"}, // the root's and alpha's rows above it
        {0, "C:\\"},             // back up to the root
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const int changes = b.dirChanges;
        ft::doubleClickRow(b.Dir1, c.row);
        EXPECT_EQ(b.Dir1.Path(), c.after);
        EXPECT_EQ(b.dirChanges, changes + 1);
    }
}

namespace {

// A folder list whose single click goes into the folder, and a list box whose click refills it.
class OneClickFolders : public Form {
public:
    OneClickFolders() : Form({.Caption = "Folders", .Width = 6000, .Height = 4200})
    {
        Dir1.Click = [this] {
            clicks.push_back(Dir1.List(Dir1.ListIndex()));
            Dir1.Path(Dir1.List(Dir1.ListIndex()));
        };
        Dir1.DblClick = [this] { ++dirDoubleClicks; };
        List1.Click = [this] {
            clicks.push_back(List1.Text());
            const std::string chosen = List1.Text();
            List1.Clear();
            for (int i = 1; i <= 8; ++i) List1.AddItem(chosen + "." + std::to_string(i));
        };
        List1.DblClick = [this] { ++listDoubleClicks; };
    }
    DirListBox Dir1{this, {120, 120, 2800, 3000}, {}};
    ListBox List1{this, {3000, 120, 2800, 3000}, {.List = {"a", "b", "c", "d", "e", "f"}}};
    std::vector<std::string> clicks;
    int dirDoubleClicks = 0, listDoubleClicks = 0;
};

} // namespace

// A double click is one action: its first press runs the click, whose handler refills the list,
// and its second press is the double click alone, never a click on the row the refill put under
// the pointer. The highlight then shows the folder entered.
TEST_F(DiskBoxesTest, ADoubleClickOnAOneClickFolderListEntersOneFolder)
{
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            fs::create_directories(driveC + "/many/sub" + std::to_string(i) + "/child" + std::to_string(j));
    FormRef<OneClickFolders> form2;
    OneClickFolders& f = *form2;
    f.Show();
    ASSERT_TRUE(f.Dir1.Path("C:\\many"));
    // Rows: "C:\", "many", then sub1 to sub6; the fourth folder is row 5.
    ft::doubleClickRow(f.Dir1, 5);
    EXPECT_EQ(f.Dir1.Path(), "C:\\many\\sub4");
    EXPECT_EQ(f.clicks, std::vector<std::string>{"C:\\many\\sub4"});
    EXPECT_EQ(f.dirDoubleClicks, 1);
    EXPECT_EQ(f.Dir1.ListIndex(), -1) << "the highlight is on the folder entered";

    f.clicks.clear();
    ft::doubleClickRow(f.List1, 2);
    EXPECT_EQ(f.clicks, std::vector<std::string>{"c"}) << "one click, on the row pressed first";
    EXPECT_EQ(f.listDoubleClicks, 1);
    EXPECT_EQ(f.List1.List(0), "c.1");
}

// In a folder list whose click goes into the folder, the arrow keys move the highlight over the
// folders and Enter goes into the one highlighted; a triple click enters one folder too.
TEST_F(DiskBoxesTest, KeysMoveTheHighlightOfAOneClickFolderListAndEnterEnters)
{
    for (int i = 1; i <= 4; ++i)
        fs::create_directories(driveC + "/many/sub" + std::to_string(i) + "/child");
    FormRef<OneClickFolders> form2;
    OneClickFolders& f = *form2;
    f.Show();
    ASSERT_TRUE(f.Dir1.Path("C:\\many"));
    f.Dir1.SetFocus();
    // Rows: "C:\", "many", then sub1 to sub4; the highlight starts on "many".
    for (int down = 0; down < 3; ++down) forms::testing::pressKey(f.Dir1, 40);
    EXPECT_EQ(f.Dir1.Path(), "C:\\many");
    EXPECT_EQ(f.clicks, std::vector<std::string>{});
    EXPECT_EQ(f.Dir1.ListIndex(), 2);
    forms::testing::pressKey(f.Dir1, 13);
    EXPECT_EQ(f.Dir1.Path(), "C:\\many\\sub3");

    // From the root, where "many" stands below other folders: after the first press went into it,
    // its subfolders stand where the third press lands.
    fs::create_directories(driveC + "/a1");
    fs::create_directories(driveC + "/a2");
    ASSERT_TRUE(f.Dir1.Path("C:\\"));
    int many = 0;
    while (many < f.Dir1.ListCount() && f.Dir1.List(many) != "C:\\many") ++many;
    ASSERT_GE(many, 2);
    f.clicks.clear();
    ft::tripleClickRow(f.Dir1, many + 1); // below the root's own row
    EXPECT_EQ(f.Dir1.Path(), "C:\\many");
    EXPECT_EQ(f.clicks, std::vector<std::string>{"C:\\many"});
}

// A folder list shows whole rows, whatever height its design gives it: never half a row.
TEST_F(DiskBoxesTest, AFolderListShowsWholeRows)
{
    for (int i = 1; i <= 9; ++i)
        fs::create_directories(driveC + "/rows/sub" + std::to_string(i));
    FormRef<OneClickFolders> form2;
    OneClickFolders& f = *form2;
    f.Show();
    ASSERT_TRUE(f.Dir1.Path("C:\\rows"));
    for (int height : {1875, 2000, 2835, 3000}) {
        SCOPED_TRACE(height);
        f.Dir1.Height(height);
        ft::settle();
        EXPECT_EQ(ft::cutRowPixels(f.Dir1), 0);
    }
}

TEST_F(DiskBoxesTest, DriveBoxListsTheDriveTable)
{
    Browser& b = *form;
    std::vector<std::string> letters;
    for (int i = 0; i < b.Drive1.ListCount(); ++i)
        letters.push_back(b.Drive1.List(i).substr(0, 2));
    EXPECT_EQ(std::count(letters.begin(), letters.end(), "c:"), 1);
    EXPECT_EQ(std::count(letters.begin(), letters.end(), "d:"), 1);
    EXPECT_EQ(b.Drive1.Drive().substr(0, 2), "c:");
    b.Drive1.Refresh();
    EXPECT_EQ(b.Drive1.Drive().substr(0, 2), "c:");
}

} // namespace
