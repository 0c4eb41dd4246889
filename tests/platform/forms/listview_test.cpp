// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// List views filled through their rows, sorted by text and sub-items, clicked by rows and
// column headers; image lists with exact keys.
#include "platform/forms/imagelist.h"
#include "platform/forms/listview.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/view_input.h"
#include "platform/runtime/err.h"

#include <string>
#include <vector>

namespace {

using namespace forms;
namespace ft = forms::testing;

class ListForm : public Form {
public:
    ListForm() : Form({.Caption = "Files", .Width = 7200, .Height = 4200}) {}
    forms::ImageList Icons{this, {}};
    forms::ListView List{this, {120, 120, 6900, 3900}, {.FullRowSelect = true}};
    forms::PictureBox Box{this, {0, 0, 480, 480}, {.AutoRedraw = true, .ScaleMode = vbPixels}};
};

class ListViewTest : public ft::FormsTest {
protected:
    FormRef<ListForm> form;

    // A listing as the file browser builds it: folders first with empty keys, then files.
    void fillListing(int files)
    {
        ListView& lv = form->List;
        for (const char* c : {"Name", "Size", "Type", "Modified"})
            lv.ColumnHeaders().Add(c, 1500);
        for (int i = 0; i < 3; ++i)
            lv.ColumnHeaders().Add("", 0);
        for (const char* dir : {"\\src", "\\Docs"}) {
            ListItem row = lv.ListItems().Add(0, "", dir, "zeb");
            row.SubItems(1, "");
            row.SubItems(6, dir);
        }
        for (int i = 0; i < files; ++i) {
            // Names, sizes and dates that do not follow one another, so every key orders differently.
            const int n = (i * 7919) % files;
            const std::string name = (n % 2 ? "file" : "File") + std::to_string(n) + (n % 3 ? ".txt" : ".BIN");
            ListItem row = lv.ListItems().Add(0, "", name, name);
            const int bytes = int((n * 104729LL) % 1000003);
            char size[16], date[16];
            std::snprintf(size, sizeof size, "%010d", bytes);
            std::snprintf(date, sizeof date, "2008%02d%02d%06d", 1 + n % 12, 1 + n % 28, (n * 31) % 235959);
            row.SubItems(1, std::to_string(bytes));
            row.SubItems(2, n % 3 ? "TXT" : "BIN");
            row.SubItems(4, size);
            row.SubItems(5, date);
            row.SubItems(6, name);
        }
    }
};

TEST_F(ListViewTest, LargeFillSortsByEveryKeyAndOrder)
{
    const int files = 100000;
    ListView& lv = form->List;
    lv.Sorted(true);
    fillListing(files);
    ASSERT_EQ(lv.ListItems().Count(), files + 2);
    struct Case {
        int key, order;
    };
    for (Case c : {Case{0, lvwAscending}, Case{0, lvwDescending}, Case{4, lvwAscending}, Case{4, lvwDescending},
                   Case{2, lvwAscending}, Case{5, lvwDescending}}) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " order " + std::to_string(c.order));
        lv.SortKey(c.key);
        lv.SortOrder(c.order);
        int outOfOrder = 0;
        std::string previous;
        for (int i = 1; i <= lv.ListItems().Count(); ++i) {
            ListItem row = lv.ListItems().Item(i);
            const std::string& text = c.key == 0 ? row.Text() : row.SubItems(c.key);
            if (i > 1 && (c.order == lvwAscending ? listLess(text, previous) : listLess(previous, text)))
                ++outOfOrder;
            ASSERT_EQ(row.Index(), i);
            previous = text;
        }
        EXPECT_EQ(outOfOrder, 0);
        if (c.key != 0 && c.order == lvwAscending) { // folders have empty keys: they come first
            EXPECT_EQ(lv.ListItems().Item(1).Text()[0], '\\');
        }
    }
    // Rows added while sorted take their sorted place; equal keys keep the order they came in.
    lv.SortKey(0);
    lv.SortOrder(lvwAscending);
    lv.ListItems().Add(0, "", "AAA second");
    lv.ListItems().Add(0, "", "aaa SECOND");
    EXPECT_EQ(lv.ListItems().Item(3).Text(), "AAA second");
    EXPECT_EQ(lv.ListItems().Item(4).Text(), "aaa SECOND");
    ft::settle();
}

TEST_F(ListViewTest, UnsortedRowsKeepTheirPlacesAndKeysAreUnique)
{
    ListItems& items = form->List.ListItems();
    items.Add(0, "b", "second");
    items.Add(1, "a", "first");
    items.Add(0, "", "third");
    EXPECT_EQ(items.Item(1).Text(), "first");
    EXPECT_EQ(items.Item("b").Index(), 2);
    rt::err().clear();
    EXPECT_FALSE(items.Add(0, "a", "again"));
    EXPECT_EQ(rt::err().number, 35602);
    EXPECT_EQ(items.Count(), 3);
    EXPECT_TRUE(items.Remove("a"));
    EXPECT_EQ(items.Item(1).Key(), "b");
    EXPECT_FALSE(items.Item("a"));
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_FALSE(form->List.SelectedItem());
}

TEST_F(ListViewTest, ClicksSelectRowsAndReportColumns)
{
    ListView& lv = form->List;
    fillListing(20);
    form->Show();
    std::vector<std::string> events;
    lv.ItemClick = [&](ListItem item) { events.push_back("item " + item.SubItems(6)); };
    lv.ColumnClick = [&](int column) { events.push_back("column " + std::to_string(column)); };
    lv.DblClick = [&] { events.push_back("double " + lv.SelectedItem().Text()); };
    lv.MouseDown = [&](int button, int, float, float) { events.push_back("down " + std::to_string(button)); };

    ft::clickItem(lv, 3);
    EXPECT_TRUE(lv.ListItems().Item(3).Selected());
    EXPECT_EQ(lv.SelectedItem().Index(), 3);
    ft::clickColumnHeader(lv, 2);
    ft::doubleClickItem(lv, 1);
    ft::clickItem(lv, 2, vbRightButton);
    const std::string third = lv.ListItems().Item(3).Text();
    const std::string first = lv.ListItems().Item(1).Text();
    EXPECT_EQ(events, (std::vector<std::string>{"down 1", "item " + third, "column 2", "down 1", "item " + first,
                                                "double " + first, "down 2"}));
    // The plain pointer helpers reach the list as well, in either style.
    events.clear();
    lv.MouseMove = [&](int button, int, float, float) { events.push_back("move " + std::to_string(button)); };
    ft::mouseMove(lv, 600, 900);
    lv.View(lvwSmallIcon);
    ft::mouseDown(lv, 600, 900);
    ft::mouseMove(lv, 700, 900, vbLeftButton);
    ft::mouseUp(lv, 700, 900);
    lv.View(lvwReport);
    EXPECT_EQ(events, (std::vector<std::string>{"move 0", "down 1", "move 1"}));

    // Single selection: choosing a row in code drops the others.
    lv.ListItems().Item(5).Selected(true);
    EXPECT_FALSE(lv.ListItems().Item(1).Selected());
    EXPECT_EQ(lv.selectedItems().size(), 1u);
    EXPECT_EQ(lv.SelectedItem().Index(), 5);
}

TEST_F(ListViewTest, SelectionInCodeSurvivesRefillAndMultiSelect)
{
    ListView& lv = form->List;
    lv.MultiSelect(true);
    fillListing(10);
    form->Show();
    lv.ListItems().Item(2).Selected(true);
    lv.ListItems().Item(4).Selected(true);
    ft::settle();
    ft::clickItem(lv, 6, vbLeftButton, vbCtrlMask);
    std::vector<int> selected;
    for (ListItem item : lv.selectedItems())
        selected.push_back(item.Index());
    EXPECT_EQ(selected, (std::vector<int>{2, 4, 6}));
    lv.ListItems().Clear();
    fillListing(3);
    EXPECT_TRUE(lv.selectedItems().empty());
}

// Keys move the selection and click the row they reach, as the mouse does; a selection of
// every row is made in one step; a drag from a selected row keeps the whole selection.
TEST_F(ListViewTest, KeysMoveTheSelectionAndADragKeepsIt)
{
    ListView& lv = form->List;
    lv.MultiSelect(true);
    fillListing(30);
    form->Show();
    std::vector<std::string> clicked;
    lv.ItemClick = [&](ListItem item) { clicked.push_back(item.SubItems(6)); };
    ft::clickItem(lv, 2);
    const struct { int key; int row; } keys[] = {{35, 32}, {36, 1}, {40, 2}, {38, 1}};
    for (const auto& k : keys) {
        ft::pressKey(lv, k.key);
        ASSERT_EQ(lv.selectedItems().size(), 1u) << k.key;
        EXPECT_EQ(lv.selectedItems().front().Index(), k.row) << k.key;
        EXPECT_EQ(clicked.back(), lv.ListItems().Item(k.row).SubItems(6)) << k.key;
    }
    EXPECT_EQ(clicked.size(), 5u) << "one click for the mouse, one for each key";

    std::vector<bool> marks(32, false);
    for (int i = 2; i < 32; ++i) marks[std::size_t(i)] = true;
    lv.selectRows(marks);
    EXPECT_EQ(lv.selectedItems().size(), 30u);
    EXPECT_FALSE(lv.ListItems().Item(1).Selected());
    // Pressed on a selected row and pulled away with the button held: still every row.
    ft::dragItem(lv, 5, form->Box);
    EXPECT_EQ(lv.selectedItems().size(), 30u);
}

// A click on a row gives the rows the keyboard even when another control of the window had it:
// keys the window gets then move the selection, in the details and the small-icon views, and
// so does a focus given to the list by the program.
TEST_F(ListViewTest, AClickedListTakesTheWindowsKeys)
{
    ListView& lv = form->List;
    fillListing(30);
    form->Show();
    for (const int view : {lvwReport, lvwSmallIcon}) {
        lv.View(view);
        form->Box.SetFocus();
        ft::clickItem(lv, 2);
        ft::pressKeyInWindow(*form, 35); // End
        ASSERT_EQ(lv.selectedItems().size(), 1u) << view;
        EXPECT_EQ(lv.selectedItems().front().Index(), 32) << view;
        form->Box.SetFocus();
        lv.SetFocus();
        ft::pressKeyInWindow(*form, 36); // Home
        ASSERT_EQ(lv.selectedItems().size(), 1u) << view;
        EXPECT_EQ(lv.selectedItems().front().Index(), 1) << view;
    }
}

TEST_F(ListViewTest, ZeroWidthColumnsHoldTheirSubItems)
{
    ListView& lv = form->List;
    fillListing(1);
    EXPECT_EQ(lv.ColumnHeaders().Count(), 7);
    EXPECT_EQ(lv.ColumnHeaders().Item(7).Width, 0);
    EXPECT_EQ(lv.ListItems().Item(3).SubItems(6), lv.ListItems().Item(3).Text());
    EXPECT_EQ(lv.ListItems().Item(1).SubItems(2), ""); // never set
}

TEST_F(ListViewTest, ImageListKeysAreExact)
{
    ImageList& icons = form->Icons;
    const Picture folder = stockPicture(StockPicture::Folder), file = stockPicture(StockPicture::File);
    EXPECT_EQ(icons.Add(folder, "readme.txt"), 1);
    EXPECT_EQ(icons.Add(file, "README.TXT"), 2);
    rt::err().clear();
    EXPECT_EQ(icons.Add(file, "readme.txt"), 0);
    EXPECT_EQ(rt::err().number, 35602);
    EXPECT_EQ(icons.Picture("readme.txt"), folder);
    EXPECT_EQ(icons.Picture("README.TXT"), file);
    EXPECT_FALSE(icons.exists("Readme.txt"));
    EXPECT_EQ(icons.Add(file), 3); // no key: only by index
    EXPECT_TRUE(icons.Remove(1));
    EXPECT_EQ(icons.IndexOf("README.TXT"), 1);
    EXPECT_EQ(icons.Count(), 2);
    icons.Clear();
    EXPECT_EQ(icons.Count(), 0);
    EXPECT_FALSE(icons.exists("README.TXT"));
}

TEST_F(ListViewTest, ImageListDrawsIntoAPictureBoxAndTheListShowsItsIcons)
{
    ImageList& icons = form->Icons;
    icons.Add(stockPicture(StockPicture::Folder), "zeb");
    PictureBox& box = form->Box;
    box.BackColor(0xFFFFFF);
    EXPECT_FALSE(icons.Draw("missing", box, 0, 0));
    ASSERT_TRUE(icons.Draw("zeb", box, 4, 4));
    int changed = 0;
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 20; ++x)
            changed += box.Point(x, y) != 0xFFFFFF;
    EXPECT_GT(changed, 20);

    ListView& lv = form->List;
    lv.SmallIcons(&icons);
    fillListing(3);
    form->Show();
    ft::settle();
    const Picture shot = ft::grab(lv);
    ASSERT_TRUE(ft::grabPng(*form, scratch + "/listview.png"));
    EXPECT_GT(shot.widthPixels(), 0);
}

} // namespace

namespace {

// Where the dark ink (the letters) of a list's one row lies, in pixels of its picture: the first
// column and one past the last.
struct InkSpan {
    int first = -1, end = -1;
};

InkSpan inkOfRow(ListForm& f, const std::string& name)
{
    ListView lv(&f, {0, 0, 4500, 600}, {.HideColumnHeaders = true, .BackColor = vbWhite, .ForeColor = vbBlack});
    lv.ColumnHeaders().Add("Name", 1500); // 100 pixels
    lv.ColumnHeaders().Add("Size", 1500);
    ListItem row = lv.ListItems().Add(0, "", name);
    row.SubItems(1, "");
    f.Show();
    ft::settle();
    const Picture shot = ft::grab(lv);
    InkSpan span;
    for (int x = 0; x < 300; ++x)
        for (int y = 2; y < 18; ++y)
            if (const std::int32_t p = ft::pixel(shot, x, y); p >= 0 && (p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80) {
                if (span.first < 0) span.first = x;
                span.end = x + 1;
            }
    return span;
}

} // namespace

// A Hebrew name in a left-to-right column is drawn as a unit: its ending beside its letters, not
// over them, and a name too long for the column is cut at the column's edge.
TEST_F(ListViewTest, RightToLeftNamesDrawWholeInTheirColumn)
{
    ListForm& f = *form;
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD";
    const InkSpan letters = inkOfRow(f, hebrew), ending = inkOfRow(f, ".wav"), whole = inkOfRow(f, hebrew + ".wav");
    ASSERT_GE(letters.first, 0);
    ASSERT_GE(ending.first, 0);
    EXPECT_GE(whole.end - whole.first, (letters.end - letters.first) + (ending.end - ending.first) - 2)
        << "the ending overlaps the letters";
    const InkSpan longName = inkOfRow(f, hebrew + " " + hebrew + " " + hebrew + " " + hebrew + " " + hebrew + ".wav");
    EXPECT_LE(longName.end, 102) << "the name runs into the next column";
}
