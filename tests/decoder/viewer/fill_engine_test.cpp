// The panel's fill rules without the window: page sizes, scroll ranges, what a slot shows and
// the work lists of the three views.
#include "decoder/viewer/fill_engine.h"
#include "decoder/viewer/temp_files.h"

#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace decoder::viewer;

namespace {

TEST(FillEngine, PageSizeFollowsTheScreenHeight) {
    // Neighbouring heights hold the steps in place: 7899 gives 5 and 7900 gives 6, 17990 gives 12
    // and 18000 gives 13. The steps are unevenly spaced, so one division cannot replace them.
    const std::pair<int, int> cases[] = {{7200, 5},   {9000, 6},   {11520, 8},  {12960, 9},  {14400, 10},
                                         {15360, 11}, {15400, 12}, {17990, 12}, {18000, 13}, {7899, 5},
                                         {7900, 6},   {12950, 9},  {13000, 10}, {15000, 11}};
    for (const auto& [height, size] : cases) EXPECT_EQ(pageSizeForScreenHeight(height), size) << height;
}

TEST(FillEngine, ScrollRangeAndPage) {
    const struct {
        int n, pageSize, value;
        // Plans for half the items, so 21 count as 10.5. A tie goes to the even number, which is
        // why 2.5 falls to 2 while 3.5 rises to 4.
        bool firstHalf;
        // Stays negative when the page is not full: 2 items on a page of 13 give -11. The bar
        // needs a maximum above zero.
        int maximum;
        bool bar;
        int first, count;
    } cases[] = {
        {0, 8, 0, false, -8, false, 0, 0},   // empty: bar hidden, nothing drawn
        {8, 8, 0, false, 0, false, 0, 8},    // exactly a page
        {9, 8, 0, false, 1, true, 0, 8},     // one more: the bar with a maximum of 1
        {9, 8, 1, false, 1, true, 1, 8},     // scrolled to the end
        {21, 8, 0, true, 2, true, 0, 8},     // 10.5 - 8 = 2.5 rounds to 2
        {23, 8, 0, true, 4, true, 0, 8},     // 11.5 - 8 = 3.5 rounds to 4
        {2, 13, 5, false, -11, false, 0, 2}, // a full page shrinking to two items
        {20, 8, 30, false, 12, true, 12, 8}, // a value past the range is brought back
    };
    for (const auto& c : cases) {
        // With 20 items and a page of 8, a value of 30 becomes 12 and items 12 to 19 are drawn.
        // With a negative maximum the run starts at 0, so a stale value cannot hide the items
        // left.
        const PagePlan plan = planPage(c.n, c.pageSize, c.value, c.firstHalf);
        EXPECT_EQ(plan.maximum, c.maximum) << c.n;
        EXPECT_EQ(plan.barVisible, c.bar) << c.n;
        EXPECT_EQ(plan.first, c.first) << c.n;
        EXPECT_EQ(plan.count, c.count) << c.n;
    }
}

TEST(FillEngine, WhatASlotShowsByTheLastThreeCharacters) {
    const struct {
        const char* path;
        FillView view;
        SlotShows shows;
    } cases[] = {
        {"C:\\p\\A.JPG", FillView::Files, SlotShows::Picture},
        {"C:\\p\\a.jpeg", FillView::Files, SlotShows::Picture},
        {"C:\\p\\a.mpeg", FillView::Files, SlotShows::StockIcon},
        {"C:\\p\\a.opeg", FillView::Files, SlotShows::Nothing},
        {"C:\\p\\noextension", FillView::Files, SlotShows::Nothing},
        {"C:\\p\\a.txt", FillView::Files, SlotShows::StockIcon},
        {"C:\\p\\a.txt", FillView::Pics, SlotShows::Nothing}, // the PICS view has no text rows
        {"C:\\p\\a.doc", FillView::Favourites, SlotShows::StockIcon},
        {"C:\\p\\a.zip", FillView::Pics, SlotShows::StockIcon},
        {"C:\\p\\a.ico", FillView::Files, SlotShows::PlainPicture},
        {"C:\\p\\a.tga", FillView::Files, SlotShows::Picture},
        {"peg", FillView::Files, SlotShows::Nothing},
    };
    // Three characters cannot tell .jpeg from .mpeg, since both end in "peg", so the character
    // before them decides: j is a picture, m a stock icon, anything else nothing. The bare path
    // "peg" has no such character and must still be handled.
    for (const auto& c : cases) EXPECT_EQ(slotShows(c.path, c.view), c.shows) << c.path;
}

class WorkLists : public suite_test::SuiteTest {};

TEST_F(WorkLists, FilesViewListsEachFolderInOrderWithARootPrefixOfOneBackslash) {
    fs::create_directories(driveC + "/one");
    fs::create_directories(driveC + "/two");
    writeFile(driveC + "/two/b.jpg", "x");
    writeFile(driveC + "/two/A.png", "x");
    writeFile(driveC + "/two/notes.txt", "x");
    writeFile(driveC + "/one/z.gif", "x");
    writeFile(driveC + "/root.bmp", "x");
    // Folders keep the order of the argument and names are sorted within each. The missing folder
    // adds nothing, notes.txt is left out, and listing the root does not descend into one or two.
    EXPECT_EQ(
        filesViewList({"C:\\two", "C:\\one", "C:\\missing", "C:\\"}),
        (std::vector<std::string>{"C:\\two\\A.png", "C:\\two\\b.jpg", "C:\\one\\z.gif", "C:\\root.bmp"}));
}

TEST_F(WorkLists, PicsViewTakesThumbnailsInModeTwoAndEveryNameInModeOne) {
    const std::vector<std::string> names{"!R29!a.jpg.bmp", "a.jpg", "!R29!"};
    // Mode two needs a name after the mark, so a bare "!R29!" is dropped here though mode one
    // keeps it.
    EXPECT_EQ(picsViewList(names, "C:\\t", 2), (std::vector<std::string>{"C:\\t\\!R29!a.jpg.bmp"}));
    EXPECT_EQ(picsViewList(names, "C:\\t", 1),
              (std::vector<std::string>{"C:\\t\\!R29!a.jpg.bmp", "C:\\t\\a.jpg", "C:\\t\\!R29!"}));
    EXPECT_TRUE(picsViewList(names, "C:\\t", 0).empty());
}

TEST_F(WorkLists, FavouritesLeaveOutMissingAndEmptyFilesAndKeepCommas) {
    writeFile(driveC + "/a.jpg", "x");
    writeFile(driveC + "/b, c.jpg", "x");
    writeFile(driveC + "/empty.jpg", "");
    // Mixes all three line endings and quotes one path. The quotes are stripped, and the repeated
    // a.jpg stays twice because duplicates are kept.
    writeFile(driveC + "/list.fpl",
              "C:\\a.jpg\r\nC:\\gone.jpg\r\n\"C:\\b, c.jpg\"\nC:\\empty.jpg\rC:\\a.jpg");
    EXPECT_EQ(favouritesViewList("C:\\list.fpl"),
              (std::vector<std::string>{"C:\\a.jpg", "C:\\b, c.jpg", "C:\\a.jpg"}));
    // A missing list is created empty.
    EXPECT_TRUE(favouritesViewList("C:\\new.fpl").empty());
    EXPECT_TRUE(fs::exists(driveC + "/new.fpl"));
}

TEST_F(WorkLists, ClearingTheTemporaryFilesDeletesOnlyListedPlainNames) {
    fs::create_directories(driveC + "/temp");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "other.png"})
        writeFile(driveC + "/temp/" + name, "x");
    writeFile(driveC + "/outside.jpg", "x");
    // outside.jpg is within reach twice, through the listed "..\" name and through this link. The
    // first is skipped as no plain name; the second removes the link and must leave its target.
    fs::create_symlink(driveC + "/outside.jpg", driveC + "/temp/link.jpg");
    const struct {
        std::vector<std::string> names;
        std::vector<std::string> gone;
    } cases[] = {
        {{"a.jpg", "b.jpg", "..\\outside.jpg"}, {"a.jpg", "b.jpg"}},
        {{"c.jpg"}, {"c.jpg"}}, // a single name goes too
        {{"link.jpg"}, {"link.jpg"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names = c.names;
        int thumbMode = 2;
        clearTempFiles("C:\\temp", names, thumbMode);
        EXPECT_EQ(thumbMode, 0);
        EXPECT_TRUE(names.empty());
        // symlink_status looks at the link itself. A plain exists follows it, and would also
        // report a link as gone if only its target had been deleted.
        for (const std::string& name : c.gone)
            EXPECT_FALSE(fs::exists(fs::symlink_status(driveC + "/temp/" + name)));
    }
    EXPECT_TRUE(fs::exists(driveC + "/temp/other.png"));
    EXPECT_TRUE(fs::exists(driveC + "/outside.jpg"));
}

} // namespace
