// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Control arrays: one name, sparse indices, shared handlers that get the index, elements
// loaded and unloaded at run time.
#include "platform/forms/testing/forms_test.h"

using namespace forms;
using forms::testing::FormsTest;

namespace {

class Bar : public Form {
public:
    Bar() : Form({.Caption = "Bar", .Width = 9000, .Height = 3000})
    {
        // One call attaches the handler to the whole array; the element's index is passed ahead of
        // the event's own arguments.
        on(Label19, &Label::Click, &Bar::Label19_Click);
        on(Label19, &Label::MouseDown, &Bar::Label19_MouseDown);
        on(Image1, &forms::Image::Click, &Bar::Image1_Click);
    }
    // Menu-bar labels 1 to 9 with index 3 left out, and an image array with a gap.
    ControlArray<Label> Label19{this,
                                {{1, {2040, 195, 480, 255}, {.Caption = " File"}},
                                 {2, {2520, 200, 480, 255}, {.Caption = " Edit"}},
                                 {4, {3600, 195, 480, 255}, {.Caption = "New"}},
                                 {9, {7080, 195, 480, 255}, {.Caption = "Help"}}}};
    ControlArray<forms::Image> Image1{this, {{1, {120, 600, 300, 300}, {.Stretch = true}}, {5, {600, 600, 300, 300}, {.Stretch = true}}}};

    std::vector<std::string> log;
    // The caption is added without a separator. Some captions begin with a blank and some do not,
    // hence "click 2 Edit" but "click 4New" in the tests.
    void Label19_Click(int Index) { log.push_back("click " + std::to_string(Index) + Label19[Index].Caption()); }
    void Label19_MouseDown(int Index, int Button, int, float X, float Y)
    {
        log.push_back("down " + std::to_string(Index) + " b" + std::to_string(Button) + " at " + std::to_string(int(X)) + ","
                      + std::to_string(int(Y)));
    }
    void Image1_Click(int Index) { log.push_back("image " + std::to_string(Index)); }
};

class ControlArrays : public FormsTest {
protected:
    FormRef<Bar> form;
};

} // namespace

TEST_F(ControlArrays, SparseIndicesAndBounds)
{
    Bar& b = *form;
    // Count is the number of elements, not the width of the range: indices 1 to 9 hold four. A
    // loop from LBound to UBound has to ask exists() first, since reading a gap throws.
    EXPECT_EQ(b.Label19.Count(), 4);
    EXPECT_EQ(b.Label19.LBound(), 1);
    EXPECT_EQ(b.Label19.UBound(), 9);
    EXPECT_FALSE(b.Label19.exists(3));
    EXPECT_THROW(b.Label19[3], std::out_of_range);
    EXPECT_EQ(b.Label19[4].Index(), 4);
    EXPECT_EQ(b.Label19(9).Caption(), "Help");
}

TEST_F(ControlArrays, SharedHandlersGetTheIndexFromTheUsersClicks)
{
    Bar& b = *form;
    b.Show();
    forms::testing::mouseDown(b.Label19[2], 30, 45);
    forms::testing::mouseUp(b.Label19[2], 30, 45);
    forms::testing::click(b.Image1[5]);
    EXPECT_EQ(b.log, (std::vector<std::string>{"down 2 b1 at 30,45", "click 2 Edit", "image 5"}));
}

TEST_F(ControlArrays, ElementsLoadedAtRunTimeCopyTheFirstAndStartHidden)
{
    Bar& b = *form;
    // Changed before Load so that the copy can be seen to take the element's present colour, not
    // only its design values.
    b.Label19[1].ForeColor(0xC0C0C0);
    Label& added = b.Label19.Load(12);
    EXPECT_FALSE(added.Visible());
    EXPECT_EQ(added.Caption(), " File");
    EXPECT_EQ(added.ForeColor(), 0xC0C0C0u);
    EXPECT_EQ(added.Left(), 2040);
    EXPECT_EQ(b.Label19.UBound(), 12);
    // The copy lies exactly where element 1 is and starts hidden, so it is moved away and shown
    // before it can be clicked.
    added.Move(8000, 600);
    added.Visible(true);
    b.Show();
    forms::testing::click(added);
    EXPECT_EQ(b.log.back(), "click 12 File") << "a loaded element shares the handlers";
    // Index 12 is in use, and loading it again throws instead of replacing the element.
    EXPECT_THROW(b.Label19.Load(12), std::logic_error);
    b.Label19.Unload(12);
    EXPECT_FALSE(b.Label19.exists(12));
    // The upper bound follows the elements present, so it falls from 12 back to 9.
    EXPECT_EQ(b.Label19.UBound(), 9);
}

TEST_F(ControlArrays, OneArrayMaySpanSeveralContainers)
{
    Bar& b = *form;
    // Declared before the array, so that the array and the image it places in this box are
    // destroyed first.
    PictureBox main(&b, {0, 1200, 6000, 1500}, {});
    ControlArray<forms::Image> Image2; // elements placed one by one
    Image2.add(3, &b, {8440, 60, 420, 300}, {.Stretch = true});
    Image2.add(1, &main, {120, 315, 1080, 720}, {.Stretch = true});
    EXPECT_EQ(Image2[3].Parent(), &b);
    EXPECT_EQ(Image2[1].Parent(), &main);
    forms::Image& loaded = Image2.Load(7);
    // The element copied is the one with the lowest index, 1, not the one added first, 3; so the
    // new image lands in main and not on the form.
    EXPECT_EQ(loaded.Parent(), &main) << "a loaded element joins the container of the one it copies";
}

TEST_F(ControlArrays, ADoubleClickGivesOneClickThenDblClick)
{
    Bar& b = *form;
    b.Show();
    b.Label19[4].DblClick = [&] { b.log.push_back("dblclick"); };
    // These two handlers belong to element 4 alone, and the shared Click and MouseDown handlers
    // still run beside them.
    b.Label19[4].MouseUp = [&](int, int, float, float) { b.log.push_back("up"); };
    b.log.clear();
    forms::testing::doubleClick(b.Label19[4]);
    // The first press and release give down, up and click, with the release reported before the
    // click. The second press gives dblclick in place of another down, and its release gives only
    // up.
    EXPECT_EQ(b.log, (std::vector<std::string>{"down 4 b1 at 225,120", "up", "click 4New", "dblclick", "up"}));
}

TEST_F(ControlArrays, ADragKeepsReportingToTheControlThatWasPressed)
{
    Bar& b = *form;
    b.Show();
    std::vector<std::string> moves;
    b.log.clear();
    b.Image1[1].MouseMove = [&](int Button, int, float X, float Y) {
        moves.push_back(std::to_string(Button) + "@" + std::to_string(int(X)) + "," + std::to_string(int(Y)));
    };
    forms::testing::drag(b.Image1[1], 150, 150, 1500, 600); // far outside the 300 x 300 picture
    // The drag reports two moves, and the last one carries the end point with button 1 still held.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves.back(), "1@1500,600") << "coordinates stay relative to the pressed control";
    EXPECT_TRUE(b.log.empty()) << "released outside the picture: no click";
}

TEST_F(ControlArrays, APressWhoseReleaseWentElsewhereDoesNotHoldTheNextPress)
{
    Bar& b = *form;
    b.Show();
    b.log.clear();
    // A popup menu opened by the press takes its release: the label never sees it.
    forms::testing::mouseDown(b.Label19[1], 30, 45);
    forms::testing::mouseDown(b.Label19[2], 30, 45);
    forms::testing::mouseUp(b.Label19[2], 30, 45);
    // The first label gets its down but no click, as its release never came. The second press must
    // still reach label 2, whose own release completes the click.
    EXPECT_EQ(b.log, (std::vector<std::string>{"down 1 b1 at 30,45", "down 2 b1 at 30,45", "click 2 Edit"}));
}
