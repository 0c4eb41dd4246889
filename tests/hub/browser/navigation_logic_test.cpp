// The plain rules behind navigation and selection: drive-bar captions, label presses, the
// auto-refresh's decision and the selected item's texts.
#include "hub/browser/auto_refresh.h"
#include "hub/browser/drive_bar_captions.h"
#include "hub/browser/item_details.h"
#include "hub/browser/label_selection.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace hub;

// The blank in front is the mark of a drive that is not the current one. The caption is cut down
// to letter and colon, so a volume name such as "[system]" is dropped, and letters are compared
// without regard to case. The two reading functions accept captions with or without the blank.
TEST(DriveBarCaptions, CurrentDriveHasNoBlankOthersOne) {
    EXPECT_EQ(driveBarCaption("c: [system]", "C:\\fixture"), "c:");
    EXPECT_EQ(driveBarCaption("d:", "C:\\fixture"), " d:");
    EXPECT_EQ(driveBarCaption("D:", "d:\\"), "d:");
    EXPECT_TRUE(namesCurrentDrive("c:", "C:\\x"));
    EXPECT_TRUE(namesCurrentDrive(" c:", "C:\\x"));
    EXPECT_FALSE(namesCurrentDrive(" d:", "C:\\x"));
    EXPECT_EQ(driveOfCaption(" d:"), "d:");
    EXPECT_EQ(driveOfCaption("c:"), "c:");
}

// Labels count from 1, so slot 0 of the marks is left out. The set makes a failed comparison print
// label numbers.
std::set<int> selected(const LabelMarks& marks) {
    std::set<int> out;
    for (int i = 1; i <= kLabelsOnScreen; ++i)
        if (marks[static_cast<std::size_t>(i)]) out.insert(i);
    return out;
}

// The empty braces start every mark at false, so the labels listed are the whole selection.
LabelMarks marksOf(std::initializer_list<int> labels) {
    LabelMarks marks{};
    for (int i : labels) marks[static_cast<std::size_t>(i)] = true;
    return marks;
}

TEST(LabelSelection, PlainRangeAndAddPresses) {
    struct Case {
        const char* what;
        LabelMarks before;
        int anchor;
        LabelPress press;
        std::set<int> after;
    };
    // The press holds the label, then the range flag, then the add flag. A range runs between
    // anchor and label in either direction: anchor 5 and label 2 give 2 to 5. Anchor 0 means no
    // press yet, and the range then starts at 1. Without the add flag the earlier marks are
    // cleared first, so 40 and 41 vanish in the last case.
    const Case cases[] = {
        {"plain press replaces", marksOf({1, 3}), 3, {7, false, false}, {7}},
        {"range back to the anchor", marksOf({5}), 5, {2, true, false}, {2, 3, 4, 5}},
        {"range forward", marksOf({5}), 5, {8, true, false}, {5, 6, 7, 8}},
        {"range with no press since drawing starts at 1", {}, 0, {4, true, false}, {1, 2, 3, 4}},
        {"add keeps the others", marksOf({2}), 2, {9, false, true}, {2, 9}},
        {"added range joins the others", marksOf({1, 20}), 20, {22, true, true}, {1, 20, 21, 22}},
        {"range replaces without add", marksOf({40, 41}), 3, {5, true, false}, {3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(selected(pressLabel(c.before, c.anchor, c.press)), c.after) << c.what;
}

// Unpaged, icon and label numbers agree. Paged, two are taken off for each full twenty icons
// before the pressed one: 21 has one twenty before it and gives 19, while 41 and 58 have two and
// give 37 and 54.
TEST(LabelSelection, IconsOfPagedStripsSkipTheHiddenRows) {
    EXPECT_EQ(labelOfIcon(21, false), 21);
    EXPECT_EQ(labelOfIcon(19, true), 19);
    EXPECT_EQ(labelOfIcon(21, true), 19);
    EXPECT_EQ(labelOfIcon(41, true), 37);
    EXPECT_EQ(labelOfIcon(58, true), 54);
}

// The drive letter is tested without regard to case, and a path below the root of A: is left alone
// too.
TEST(AutoRefresh, PollsOnlyWhenOnAndNotOnDriveA) {
    EXPECT_TRUE(autoRefreshPolls(1, "C:\\x"));
    EXPECT_FALSE(autoRefreshPolls(0, "C:\\x"));
    EXPECT_FALSE(autoRefreshPolls(1, "A:\\"));
    EXPECT_FALSE(autoRefreshPolls(1, "a:\\docs"));
}

// Either count may differ, in either direction. A change that leaves both equal, such as a rename,
// is not seen by this function.
TEST(AutoRefresh, ComparesCountsOnly) {
    EXPECT_FALSE(folderChanged({3, 1}, {3, 1}));
    EXPECT_TRUE(folderChanged({4, 1}, {3, 1}));
    EXPECT_TRUE(folderChanged({3, 2}, {3, 1}));
    EXPECT_TRUE(folderChanged({0, 0}, {1, 0}));
}

// The kind follows from the extension, without regard to case. "comics" has no dot and so is no
// picture set, although it ends like one. A size of 0 gives an empty text, which the window tests
// rely on for empty files.
TEST(ItemDetails, SizeTextAndKinds) {
    EXPECT_EQ(sizeText(0), "");
    EXPECT_EQ(sizeText(999), "999");
    EXPECT_EQ(sizeText(1234567), "1,234,567");
    EXPECT_EQ(itemKind("a.ICO"), ItemKind::Icon);
    EXPECT_EQ(itemKind("set.pics"), ItemKind::MultiPicture);
    EXPECT_EQ(itemKind("comics"), ItemKind::Other);
    EXPECT_EQ(itemKind("book.htx"), ItemKind::Book);
    EXPECT_EQ(itemKind("run.exe"), ItemKind::Program);
    EXPECT_EQ(itemKind("link.hyp"), ItemKind::Hyperlink);
    EXPECT_EQ(itemKind("tool.hpp"), ItemKind::ToolbarItem);
    EXPECT_EQ(itemKind("\\folder"), ItemKind::Other);
}

} // namespace
