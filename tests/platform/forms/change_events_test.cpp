// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Setting a property fires its change event at once, only on a real change, re-entrantly; a
// user's action goes through the same setters.
#include "platform/forms/testing/forms_test.h"

using namespace forms;
using forms::testing::FormsTest;

namespace {

class Boxes : public Form {
public:
    Boxes() : Form({.Caption = "Boxes", .Width = 6000, .Height = 4500})
    {
        // The control members below are built before this body runs, so their starting values,
        // such as Option1's true, cannot reach these handlers or the log.
        on(Text1.Change, &Boxes::Text1_Change);
        on(Text2.Change, &Boxes::Text2_Change);
        on(Check1.Click, &Boxes::Check1_Click);
        on(HScroll1.Change, &Boxes::HScroll1_Change);
        on(List1.Click, &Boxes::List1_Click);
        on(Combo1.Change, &Boxes::Combo1_Change);
        on(Combo1.Click, &Boxes::Combo1_Click);
    }
    TextBox Text1{this, {120, 120, 2400, 285}, {}};
    TextBox Text2{this, {120, 480, 2400, 285}, {}};
    CheckBox Check1{this, {120, 840, 2400, 255}, {.Caption = "Check1"}};
    // Declared before Option1 and Option2, which take its address as their parent: members are
    // built in the order of declaration and destroyed in reverse.
    Frame Frame1{this, {120, 1200, 2800, 1000}, {.Caption = "Group"}};
    OptionButton Option1{&Frame1, {120, 240, 1200, 255}, {.Caption = "One", .Value = true}};
    OptionButton Option2{&Frame1, {120, 600, 1200, 255}, {.Caption = "Two"}};
    // Starts chosen at the same time as Option1, which is possible because its container is the
    // form and not Frame1.
    OptionButton Option3{this, {3000, 120, 1200, 255}, {.Caption = "Elsewhere", .Value = true}};
    HScrollBar HScroll1{this, {120, 2400, 2400, 255}, {.Max = 100, .SmallChange = 18, .LargeChange = 54}};
    // Sorted reorders the given items to a, b, c, so index 1 is "b" in the tests below.
    ListBox List1{this, {3000, 600, 2400, 1200}, {.List = {"b", "a", "c"}, .Sorted = true}};
    ComboBox Combo1{this, {3000, 2000, 2400, 315}, {.List = {"x", "y"}}};
    ComboBox Combo2{this, {3000, 2400, 2400, 315}, {.List = {"first", "second"}, .Style = vbComboDropdownList}};

    std::vector<std::string> log;
    void Text1_Change()
    {
        log.push_back("Text1=" + Text1.Text());
        Text2.Text(Text1.Text()); // sets the other box, whose handler sets this one back
        log.push_back("Text1 handler done");
    }
    void Text2_Change()
    {
        log.push_back("Text2=" + Text2.Text());
        Text1.Text(Text2.Text()); // the same value: no further event
    }
    void Check1_Click() { log.push_back("Check1=" + std::to_string(Check1.Value())); }
    void HScroll1_Change() { log.push_back("HScroll1=" + std::to_string(HScroll1.Value())); }
    void List1_Click() { log.push_back("List1=" + std::to_string(List1.ListIndex()) + ":" + List1.Text()); }
    void Combo1_Change() { log.push_back("Combo1 change=" + Combo1.Text()); }
    void Combo1_Click() { log.push_back("Combo1 click=" + Combo1.Text()); }
};

// The test framework builds a new fixture for each test, so each one starts with its own form and
// an empty log.
class ChangeEvents : public FormsTest {
protected:
    FormRef<Boxes> form;
    Boxes& f() { return *form; }
};

} // namespace

TEST_F(ChangeEvents, HandlersFireInsideTheSetterOnlyOnChangeAndMayReenter)
{
    f().Text1.Text("c:\\");
    // Text1's handler logs and sets Text2, whose handler logs and sets Text1 to the value it
    // already holds. That ends the recursion, and only then does Text1's handler reach its last
    // line.
    EXPECT_EQ(f().log, (std::vector<std::string>{"Text1=c:\\", "Text2=c:\\", "Text1 handler done"}));
    f().log.clear();
    f().Text1.Text("c:\\");
    f().Text2.Text("c:\\");
    EXPECT_TRUE(f().log.empty()) << "setting the value it already has fires nothing";
}

TEST_F(ChangeEvents, ValuesOfButtonsScrollBarsAndListsFireOncePerChange)
{
    auto& b = f();
    b.Check1.Value(vbChecked);
    b.Check1.Value(vbChecked);
    b.HScroll1.Value(54);
    b.HScroll1.Value(54);
    b.HScroll1.Value(500); // kept within Max
    b.List1.ListIndex(1);
    b.List1.ListIndex(1);
    b.List1.ListIndex(-1);
    // Eight setter calls leave five entries: the three repeats add nothing, 500 is logged as the
    // 100 it was cut to, and clearing the selection with -1 runs Click with an empty text.
    EXPECT_EQ(b.log, (std::vector<std::string>{"Check1=1", "HScroll1=54", "HScroll1=100", "List1=1:b", "List1=-1:"}));
    b.log.clear();
    b.HScroll1.Max(50); // the value must follow the range: a change like any other
    EXPECT_EQ(b.log, std::vector<std::string>{"HScroll1=50"});
}

TEST_F(ChangeEvents, OptionButtonsAreExclusiveWithinTheirContainerOnly)
{
    auto& b = f();
    int clicks = 0;
    // The form attaches no handler to the option buttons, so this test counts Option2's clicks
    // itself. Setting the value from code runs Click too.
    b.Option2.Click = [&] { ++clicks; };
    b.Option2.Value(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.Option1.Value());
    EXPECT_TRUE(b.Option3.Value()) << "an option in another container is not touched";
    b.Option2.Value(true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ChangeEvents, TheUsersActionsGoThroughTheSameSetters)
{
    auto& b = f();
    b.Show();
    forms::testing::typeText(b.Text1, "ab");
    EXPECT_EQ(b.Text1.Text(), "ab");
    EXPECT_EQ(b.Text2.Text(), "ab") << "typing fired Change, whose handler set the other box";
    // Typing has already logged entries through the two text handlers; they are dropped so that
    // the last check sees the clicks alone.
    b.log.clear();
    forms::testing::click(b.Check1);
    EXPECT_EQ(b.Check1.Value(), vbChecked);
    forms::testing::click(b.Option2);
    EXPECT_TRUE(b.Option2.Value());
    EXPECT_FALSE(b.Option1.Value());
    // The click on Option2 leaves no entry because the form has no handler for it.
    EXPECT_EQ(b.log, std::vector<std::string>{"Check1=1"});
}

TEST_F(ChangeEvents, ListsKeepTheirItemsWhetherShownOrNot)
{
    auto& l = f().List1;
    EXPECT_EQ(l.ListCount(), 3);
    EXPECT_EQ(l.List(0), "a");
    l.AddItem("B2");
    // The sorted list ignores case: "B2" goes between "b" and "c", at index 2. An order by
    // character code would have put it first.
    EXPECT_EQ(l.NewIndex(), 2);
    l.ItemData(l.NewIndex(), 7);
    l.ListIndex(3); // "c"
    l.RemoveItem(0);
    // Removing row 0 moves the later rows up by one. The selection stays on "c", now 2 instead of
    // 3, and the number 7 moves with "B2" from row 2 to row 1.
    EXPECT_EQ(l.ListIndex(), 2);
    EXPECT_EQ(l.Text(), "c");
    EXPECT_EQ(l.ItemData(1), 7);
    l.Clear();
    EXPECT_EQ(l.ListCount(), 0);
    EXPECT_EQ(l.ListIndex(), -1);
}

TEST_F(ChangeEvents, ComboBoxesOfBothStyles)
{
    auto& b = f();
    b.Combo1.Text("typed");
    b.Combo1.ListIndex(1);
    EXPECT_EQ(b.Combo1.Text(), "y");
    // Setting the text runs Change alone, and choosing a row by index runs Click alone, although
    // the text changes in both cases.
    EXPECT_EQ(b.log, (std::vector<std::string>{"Combo1 change=typed", "Combo1 click=y"}));
    b.Combo2.Text("second"); // a list-only box selects the matching item
    EXPECT_EQ(b.Combo2.ListIndex(), 1);
    // A text that matches no item is ignored, so the earlier selection stays.
    b.Combo2.Text("none such");
    EXPECT_EQ(b.Combo2.Text(), "second");
    b.Show();
    b.log.clear();
    forms::testing::typeText(b.Combo1, "!");
    // The box still held "y" from the row chosen above, and the typed character is added at its
    // end.
    EXPECT_EQ(b.log, std::vector<std::string>{"Combo1 change=y!"});
}

TEST_F(ChangeEvents, ADisabledFrameDisablesWhatItHolds)
{
    auto& b = f();
    b.Show();
    // Only the frame is disabled. Option2's own setting is not touched, so the click below is
    // stopped by its container.
    b.Frame1.Enabled(false);
    forms::testing::click(b.Option2);
    EXPECT_FALSE(b.Option2.Value()) << "the user cannot reach a control in a disabled frame";
    b.Option2.Value(true); // code still can
    EXPECT_TRUE(b.Option2.Value());
}

TEST_F(ChangeEvents, MultiSelectListsAndTheirSelection)
{
    Boxes& b = f();
    // A control may also be built on a form at run time. This local one is destroyed at the end of
    // the test, before the fixture's form that is its parent.
    ListBox multi(&b, {120, 3000, 2400, 1000}, {.List = {"one", "two", "three", "four"}, .MultiSelect = vbMultiSelectExtended});
    int clicks = 0;
    multi.Click = [&] { ++clicks; };
    multi.Selected(0, true);
    multi.Selected(2, true);
    multi.Selected(2, true);
    EXPECT_EQ(multi.SelCount(), 2);
    // Three calls give two clicks because row 2 was already selected the second time.
    EXPECT_EQ(clicks, 2);
    // The current row follows the row set last, while row 0 stays selected as well.
    EXPECT_EQ(multi.ListIndex(), 2);
    multi.Selected(0, false);
    EXPECT_EQ(multi.SelCount(), 1);
    multi.TopIndex(2);
    EXPECT_EQ(multi.TopIndex(), 2);
    multi.TopIndex(99);
    // Four items have indices 0 to 3, so 99 is cut to 3.
    EXPECT_EQ(multi.TopIndex(), 3) << "kept within the list";
}

TEST_F(ChangeEvents, SelectionOfMultiLineTextCountsCrLfAsTwoCharacters)
{
    Boxes& b = f();
    TextBox memo(&b, {120, 3000, 2400, 1000}, {.Text = "ab\r\ncd", .MultiLine = true});
    // Positions count from 0: "ab" takes 0 and 1, CR 2 and LF 3, so "c" is at 4.
    memo.SelStart(4);
    memo.SelLength(2);
    EXPECT_EQ(memo.SelText(), "cd");
    memo.SelText("XY");
    EXPECT_EQ(memo.Text(), "ab\r\nXY");
    b.Show();
    // The text is now six characters long, so 6 puts the caret at its very end, where key 13,
    // Enter, starts a new line.
    memo.SelStart(6);
    forms::testing::pressKey(memo, 13);
    forms::testing::typeText(memo, "e");
    EXPECT_EQ(memo.Text(), "ab\r\nXY\r\ne") << "typed line ends become CR LF";
}

TEST_F(ChangeEvents, AClickRightAfterARefillChoosesTheRowUnderIt)
{
    // The program refills a shown list and the user's click comes in the same turn of the event
    // loop, before the list has drawn its new rows: the click takes the new row under it.
    auto& b = f();
    b.Show();
    forms::testing::click(b.List1); // drawn once with its first rows
    b.List1.Clear();
    b.List1.AddItem("film.avi");
    b.log.clear();
    forms::testing::mouseDown(b.List1, 200, 60);
    forms::testing::mouseUp(b.List1, 200, 60);
    // Checked both before and after settle(): the index must be right while the new row is still
    // undrawn, and the later drawing must not reset it.
    EXPECT_EQ(b.List1.ListIndex(), 0);
    forms::testing::settle();
    EXPECT_EQ(b.List1.ListIndex(), 0) << "the list forgot the click when it caught up";
    ASSERT_FALSE(b.log.empty()) << "the click ran no Click";
    EXPECT_EQ(b.log.back(), "List1=0:film.avi");
}
