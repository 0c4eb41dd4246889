// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The browser core without a window: the selection each view reports, selecting every file,
// range presses and the paging bar's redraws, against a view of a few entries.
#include "hub/browser/browser.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class FakeView : public hub::BrowserView {
public:
    int view = 1;
    std::vector<std::string> names;    // entry n is names[n - 1]
    std::set<int> selected;            // list view rows, counted from 1
    std::set<int> labels;              // marked label positions
    std::set<int> captions;            // marked caption slots

    int currentView() override { return view; }
    int listingCount() override { return static_cast<int>(names.size()); }
    std::string listingName(int n) override { return names.at(static_cast<std::size_t>(n - 1)); }
    // The text shows a backslash inside a name (U+EF5C on disk) as the backslash it is.
    std::string listingText(int n) override {
        std::string text = listingName(n);
        if (text.rfind("\xEE\xBD\x9C", 0) == 0) text.replace(0, 3, "\\");
        return text;
    }
    bool listingSelected(int n) override { return selected.count(n) != 0; }
    void listingSelect(int n, bool on) override {
        if (on)
            selected.insert(n);
        else
            selected.erase(n);
    }
    void listingSelectOnly(const std::vector<bool>& marks) override {
        selected.clear();
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (marks[i]) selected.insert(static_cast<int>(i) + 1);
    }
    bool labelMarked(int position) override { return labels.count(position) != 0; }
    bool captionMarked(int slot) override { return captions.count(slot) != 0; }
    int currentRow() override { return current; }
    int current = 0;                   // the list view's current row
};

using Names = std::vector<std::string>;

class BrowserCore : public ::testing::Test {
protected:
    FakeView view;
    hub::Browser browser{view};

    void SetUp() override { view.names = {"\\docs", "\\music", "a.txt", "b.txt", "c.txt", "d.txt"}; }
};

TEST_F(BrowserCore, EachViewReportsItsOwnMarksFromTheFirstShownEntry) {
    struct Case {
        int view;
        int firstShown;
        std::set<int> labels, captions, rows;
        Names expected;
    };
    const Case cases[] = {
        {1, 0, {1, 3, 4}, {}, {}, {"\\docs", "a.txt", "b.txt"}},
        {1, 2, {1, 3}, {}, {}, {"a.txt", "c.txt"}},
        {1, 2, {4, 5, 60}, {}, {}, {"d.txt"}}, // labels past the listing's end select nothing
        {2, 0, {}, {0, 5}, {}, {"\\docs", "d.txt"}},
        {2, 3, {}, {0, 2, 14}, {}, {"b.txt", "d.txt"}},
        {3, 4, {1}, {}, {2, 6}, {"\\music", "d.txt"}}, // the list views ignore the paging
        {4, 0, {}, {}, {3}, {"a.txt"}},
        {5, 0, {}, {}, {1}, {"\\docs"}},
        {7, 0, {1}, {1}, {1}, {}},
    };
    for (const Case& c : cases) {
        view.view = c.view;
        view.labels = c.labels;
        view.captions = c.captions;
        view.selected = c.rows;
        browser.rebuilding(false);
        if (c.firstShown != 0) {
            EXPECT_TRUE(browser.scrolledTo(c.firstShown));
        }
        EXPECT_EQ(browser.selectedEntries(), c.expected) << "view " << c.view << " from " << c.firstShown;
    }
}

TEST_F(BrowserCore, ReadingTheSelectionLeavesItAsItIs) {
    view.view = 2;
    view.captions = {1, 13};
    EXPECT_EQ(browser.selectedEntries(), (Names{"\\music"}));
    EXPECT_EQ(view.captions, (std::set<int>{1, 13}));
    EXPECT_EQ(browser.selectedEntries(), (Names{"\\music"}));
}

// The entry the name box names: the label last pressed, the list view's current row, each only
// while selected; else the first selected entry.
TEST_F(BrowserCore, TheCurrentEntryIsTheLastPressedWhileSelected) {
    struct Case {
        int view;
        std::set<int> labels, rows;
        int anchor, currentRow;
        std::string current;
    };
    const Case cases[] = {
        {1, {3, 5}, {}, 5, 0, "c.txt"},
        {1, {3, 5}, {}, 4, 0, "a.txt"}, // the pressed label left the selection
        {1, {}, {}, 4, 0, ""},
        {3, {}, {2, 4}, 0, 4, "b.txt"},
        {3, {}, {2, 4}, 0, 3, "\\music"},
        {4, {}, {}, 0, 3, ""},
    };
    for (const Case& c : cases) {
        view.view = c.view;
        view.labels = c.labels;
        view.selected = c.rows;
        view.current = c.currentRow;
        browser.rebuilding(false);
        if (c.anchor != 0) (void)browser.pressLabel({}, {.position = c.anchor});
        view.labels = c.labels; // the press only names the anchor here
        EXPECT_EQ(browser.selection().current, c.current) << "view " << c.view << " anchor " << c.anchor;
    }
}

TEST_F(BrowserCore, SelectAllTakesEveryFileAndDropsFolders) {
    view.names.push_back("\xEE\xBD\x9C" "docs"); // a file named \docs, shown as the folder docs is
    view.selected = {1, 3};
    browser.selectAllFiles();
    EXPECT_EQ(view.selected, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST_F(BrowserCore, ARangeStartsAtTheLastPressAndEveryDrawingForgetsIt) {
    hub::LabelMarks none{};
    hub::LabelMarks marks = browser.pressLabel(none, {.position = 2});
    EXPECT_EQ(browser.place().rangeAnchor, 2);
    marks = browser.pressLabel(marks, {.position = 4, .range = true});
    EXPECT_TRUE(marks[2] && marks[3] && marks[4]);
    EXPECT_FALSE(marks[1] || marks[5]);
    EXPECT_EQ(browser.place().rangeAnchor, 4);

    browser.drawn(2, 6);
    EXPECT_EQ(browser.place(), (hub::BrowserPlace{.listedDirCount = 2, .listedEntries = 6}));
    marks = browser.pressLabel(none, {.position = 3, .range = true});
    EXPECT_TRUE(marks[1] && marks[2] && marks[3]) << "with no anchor a range starts at the first label";
}

TEST_F(BrowserCore, ARebuildThatMovesTheBarBackSkipsOneRedrawOnly) {
    EXPECT_TRUE(browser.scrolledTo(2));
    EXPECT_EQ(browser.entryAt(1), "a.txt");

    browser.rebuilding(true);
    EXPECT_EQ(browser.place().firstShown, 0);
    EXPECT_FALSE(browser.scrolledTo(0)) << "the rebuild draws the view itself";
    EXPECT_TRUE(browser.scrolledTo(3));
    EXPECT_EQ(browser.entryAt(2), "c.txt");

    browser.rebuilding(false);
    EXPECT_TRUE(browser.scrolledTo(0));
}

} // namespace
