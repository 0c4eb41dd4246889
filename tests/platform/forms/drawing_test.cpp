// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Drawing on forms and picture boxes: lines, boxes, arcs, points, drawing modes, scales, text;
// and the windowless Line and Shape controls painted by their container.
#include "platform/forms/list_columns.h"
#include "platform/forms/list_rows_room.h"
#include "platform/forms/testing/forms_test.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace forms;
using forms::testing::FormsTest;

namespace {

constexpr Colour kGrey95 = RGB(95, 95, 95);

class Canvas : public Form {
public:
    Canvas() : Form({.Caption = "Canvas", .Width = 3000, .Height = 3000, .BackColor = 0xFF8080, .AutoRedraw = true}) {}
    PictureBox Picture1{this, {0, 0, 1500, 1500}, {.BackColor = vbWhite, .AutoRedraw = true, .ScaleMode = vbPixels, .BorderStyle = 0}};
    forms::Line Line1{this, {1650, 150, 2850, 150}, {.BorderColor = 0x80000008, .BorderWidth = 3}};
    forms::Line Line2{this, {1650, 600, 2850, 600}, {.BorderColor = vbRed, .Visible = false}};
    forms::Line Line3{this, {1650, 2700, 2850, 2700}, {.BorderColor = vbRed, .DrawMode = vbMergePenNot}};
    Shape Shape1{this, {1650, 900, 900, 900}, {.Shape = vbShapeCircle, .BorderColor = vbBlue, .FillColor = vbGreen, .FillStyle = vbFSSolid}};
};

class Drawing : public FormsTest {
protected:
    FormRef<Canvas> form;
    PictureBox& pic() { return form->Picture1; }
};

} // namespace

TEST_F(Drawing, LinesBoxesAndPointsReadBackWhatWasDrawn)
{
    PictureBox& p = pic();
    EXPECT_EQ(p.ScaleWidth(), 100);
    p.Line(10, 10, 50, 10, vbRed);
    EXPECT_EQ(p.Point(30, 10), std::int32_t(vbRed));
    EXPECT_EQ(p.Point(30, 12), std::int32_t(vbWhite));
    EXPECT_EQ(p.CurrentX(), 50);
    p.LineTo(50, 40, vbRed); // continues from where the last line ended
    EXPECT_EQ(p.Point(50, 30), std::int32_t(vbRed));
    p.Line(60, 60, 80, 80, vbBlue, LineBox::BF);
    EXPECT_EQ(p.Point(70, 70), std::int32_t(vbBlue));
    p.Line(20, 60, 40, 80, vbBlue, LineBox::B);
    EXPECT_EQ(p.Point(20, 70), std::int32_t(vbBlue));
    EXPECT_EQ(p.Point(30, 70), std::int32_t(vbWhite)) << "a box without F keeps its inside (transparent fill)";
    p.PSet(5, 90, vbGreen);
    EXPECT_EQ(p.Point(5, 90), std::int32_t(vbGreen));
    EXPECT_EQ(p.Point(-1, 5), -1);
    EXPECT_EQ(p.Point(100, 5), -1);
    p.Cls();
    EXPECT_EQ(p.Point(30, 10), std::int32_t(vbWhite));
    EXPECT_EQ(p.CurrentX(), 0);
}

TEST_F(Drawing, DeviceContextPixelsAreThePointsOfTheImageAndStayInside)
{
    PictureBox& p = pic(); // 100 x 100 pixels
    {
        DeviceContext dc = p.hDC();
        EXPECT_EQ(GetPixel(dc, 3, 4), std::int32_t(vbWhite));
        SetPixelV(dc, 3, 4, RGB(225, 27, 27));
        EXPECT_EQ(GetPixel(dc, 3, 4), std::int32_t(RGB(225, 27, 27)));
        for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{{-1, 0}, {0, -1}, {100, 0}, {0, 100}, {100000, 100000}}) {
            SetPixelV(dc, x, y, vbRed); // written nowhere
            EXPECT_EQ(GetPixel(dc, x, y), CLR_INVALID);
        }
    }
    EXPECT_EQ(p.Point(3, 4), std::int32_t(RGB(225, 27, 27)));
    EXPECT_EQ(p.Point(99, 0), std::int32_t(vbWhite));
    EXPECT_EQ(p.Point(0, 99), std::int32_t(vbWhite));
}

TEST_F(Drawing, ArcsRunCounterClockwiseFromTheRightAsOnScreen)
{
    PictureBox& p = pic();
    const double r = 30, cx = 50, cy = 50;
    const auto onArc = [&](double deg) {
        const double a = deg * M_PI / 180;
        return p.Point(cx + r * std::cos(a), cy - r * std::sin(a));
    };
    p.DrawWidth(2);
    p.Circle(cx, cy, r, kGrey95, 90 * M_PI / 180, M_PI); // the top-left quarter
    EXPECT_EQ(onArc(135), std::int32_t(kGrey95));
    EXPECT_EQ(onArc(315), std::int32_t(vbWhite));
    EXPECT_EQ(onArc(45), std::int32_t(vbWhite));
    // From 270 to 0 degrees is the quarter from straight down to the right, not three quarters.
    p.Circle(cx, cy, r, vbRed, 270 * M_PI / 180, 0);
    EXPECT_EQ(onArc(315), std::int32_t(vbRed));
    EXPECT_EQ(onArc(200), std::int32_t(vbWhite));
    // A full circle with a solid fill.
    p.FillStyle(vbFSSolid);
    p.FillColor(vbYellow);
    p.Circle(20, 20, 8, vbBlack);
    EXPECT_EQ(p.Point(20, 20), std::int32_t(vbYellow));
}

TEST_F(Drawing, InvertingModesUndoThemselves)
{
    PictureBox& p = pic();
    p.Line(0, 50, 99, 50, vbBlue, LineBox::BF);
    p.DrawMode(vbInvert);
    p.Line(10, 50, 90, 50);
    EXPECT_EQ(p.Point(50, 50), std::int32_t(0x00FFFF)) << "inverted blue";
    p.Line(10, 50, 90, 50);
    EXPECT_EQ(p.Point(50, 50), std::int32_t(vbBlue));
    p.DrawMode(vbXorPen);
    p.Line(10, 20, 90, 20, vbRed);
    EXPECT_EQ(p.Point(50, 20), std::int32_t(RGB(0, 255, 255)));
    p.DrawMode(vbMergePenNot); // pen OR NOT screen: red on white stays red
    p.Line(10, 30, 90, 30, vbRed);
    EXPECT_EQ(p.Point(50, 30), std::int32_t(vbRed));
}

TEST_F(Drawing, ScalesDecideWhereUnitsLand)
{
    PictureBox& p = pic();
    p.ScaleMode(vbTwips);
    EXPECT_EQ(p.ScaleWidth(), 1500);
    p.Line(150, 150, 1350, 150, vbRed);
    p.ScaleMode(vbPixels);
    EXPECT_EQ(p.Point(50, 10), std::int32_t(vbRed));
    p.Scale(0, 0, 1, 1); // one unit across
    EXPECT_EQ(p.ScaleMode(), vbUser);
    EXPECT_EQ(p.Point(0.5, 0.1), std::int32_t(vbRed));
    EXPECT_EQ(p.Point(120, 100), -1);
    EXPECT_DOUBLE_EQ(p.ScaleX(1500, vbTwips, vbPixels), 100);
    EXPECT_DOUBLE_EQ(p.ScaleX(100, vbPixels, vbUser), 1);
}

TEST_F(Drawing, PrintWritesAtTheCurrentPointAndMovesDown)
{
    PictureBox& p = pic();
    p.ForeColor(vbBlack);
    p.Print("Hello");
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_NEAR(p.CurrentY(), p.TextHeight("Hello"), 0.01);
    EXPECT_GT(p.TextWidth("Hello"), p.TextWidth("Hi"));
    bool inked = false;
    for (int x = 0; x < 40 && !inked; ++x)
        for (int y = 0; y < 14 && !inked; ++y)
            inked = p.Point(x, y) == std::int32_t(vbBlack);
    EXPECT_TRUE(inked);
}

TEST_F(Drawing, TheDrawingPersistsAndBackColorClearsIt)
{
    Canvas& f = *form;
    f.Show();
    f.Line(0, 2500, 3000, 2500, vbBlack);
    const Picture before = forms::testing::grab(f);
    EXPECT_EQ(forms::testing::pixel(before, 100, 166), std::int32_t(vbBlack)); // 2500 twips: pixel 166.7
    const Picture image = f.Image();
    EXPECT_EQ(image.widthPixels(), 200);
    f.BackColor(0xC0C0C0);
    EXPECT_EQ(f.Point(1500, 2500), std::int32_t(0xC0C0C0));
}

TEST_F(Drawing, LineAndShapeControlsPaintOnTheirContainerWithRawColoursResolved)
{
    Canvas& f = *form;
    f.Show();
    EXPECT_EQ(f.Line1.BorderColor(), 0x80000008u) << "the system colour stays raw in the property";
    Picture shot = forms::testing::grab(f);
    EXPECT_EQ(forms::testing::pixel(shot, 150, 10), std::int32_t(vbBlack));
    EXPECT_EQ(forms::testing::pixel(shot, 150, 12), std::int32_t(0xFF8080)) << "3 pixels wide around y 10";
    EXPECT_EQ(forms::testing::pixel(shot, 150, 40), std::int32_t(0xFF8080)) << "a hidden line is not drawn";
    EXPECT_EQ(forms::testing::pixel(shot, 140, 90), std::int32_t(vbGreen)) << "the shape's solid fill";
    // Pen OR NOT screen: red (&H0000FF) over &HFF8080 gives &H007FFF.
    EXPECT_EQ(forms::testing::pixel(shot, 150, 180), std::int32_t(0x007FFF));
    f.Line2.Visible(true);
    f.Line1.BorderColor(vbRed);
    f.Line1.BorderWidth(1);
    shot = forms::testing::grab(f);
    EXPECT_EQ(forms::testing::pixel(shot, 150, 40), std::int32_t(vbRed));
    EXPECT_EQ(forms::testing::pixel(shot, 150, 10), std::int32_t(vbRed));
    EXPECT_EQ(forms::testing::pixel(shot, 150, 11), std::int32_t(0xFF8080));
}

TEST_F(Drawing, WithoutAutoRedrawPaintRunsWhenTheSurfaceRepaints)
{
    Canvas& f = *form;
    PictureBox pane(&f, {0, 1500, 1500, 1500}, {.BackColor = vbBlack, .ScaleMode = vbPixels, .BorderStyle = 0});
    int paints = 0;
    pane.Paint = [&] {
        ++paints;
        pane.Line(0, 50, 99, 50, vbYellow);
    };
    f.Show();
    const Picture shot = forms::testing::grab(pane);
    EXPECT_GE(paints, 1);
    EXPECT_EQ(forms::testing::pixel(shot, 50, 50), std::int32_t(vbYellow));
    f.Picture1.Paint = [&] { ++paints; };
    const int before = paints;
    forms::testing::grab(f.Picture1);
    EXPECT_EQ(paints, before) << "an AutoRedraw surface repaints from its image, without Paint";
}

TEST_F(Drawing, ZOrderDecidesWhichWindowlessControlShowsOnTop)
{
    Canvas& f = *form;
    Label back(&f, {1650, 2000, 600, 600}, {.BackColor = vbRed});
    Label front(&f, {1950, 2000, 600, 600}, {.BackColor = vbBlue});
    f.Show();
    const auto overlap = [&] { return forms::testing::pixel(forms::testing::grab(f), 140, 150); };
    EXPECT_EQ(overlap(), std::int32_t(vbBlue)) << "the later control lies on top";
    back.ZOrder(0);
    EXPECT_EQ(overlap(), std::int32_t(vbRed));
    back.ZOrder(1);
    EXPECT_EQ(overlap(), std::int32_t(vbBlue));
}

TEST_F(Drawing, ListTabStopsAlignTheColumnsOfItems)
{
    Canvas& f = *form;
    ListBox list(&f, {0, 0, 3000, 900}, {.List = {"a\tb"}, .BackColor = vbWhite, .ForeColor = vbBlack,
                                           .Font = {.Name = "Courier New", .Size = 10}});
    list.SetTabStops({60}); // quarters of the font's average character width: 15 characters
    f.Show();
    const Picture shot = forms::testing::grab(list);
    // The second column starts at the stop: some ink there, none in the gap before it.
    const auto inkIn = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 2; y < 16; ++y)
                if (forms::testing::pixel(shot, x, y) == std::int32_t(vbBlack))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(2, 14)) << "first column";
    const int stop = 15 * 8; // Courier at 10 points: 8 pixels a character
    EXPECT_FALSE(inkIn(20, stop - 4)) << "nothing between the columns";
    EXPECT_TRUE(inkIn(stop, stop + 16)) << "second column at the stop";
}

// In fixed columns each field starts at its stop whatever the name before it holds: combining
// marks, pictographs, right-to-left letters, or a name too long for its column, which is cut at
// the stop. The second column's ink is the same, column for column, in every row.
TEST_F(Drawing, FixedColumnsStandAtTheirStopsWhateverTheNamesHold)
{
    Canvas& f = *form;
    const std::vector<std::string> names = {
        "plain.wav",
        "e\u0301\u0301\u0301\u0301\u0301\u0301x.wav",  // combining marks
        "\U0001F3B5\U0001F3B5\U0001F3B5\U0001F600.wav", // pictographs
        "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD.wav", // Hebrew
        "abcdefghijklmnopqrstuvwxyz.wav",            // wider than its column
    };
    std::vector<std::unique_ptr<ListBox>> lists;
    for (const std::string& name : names) {
        lists.push_back(std::make_unique<ListBox>(&f, Rect{0, int(lists.size()) * 450, 3000, 300},
                                                  ListBox::Props{.List = {name + "\tSound\t1,234"}, .BackColor = vbWhite, .ForeColor = vbBlack,
                                                                 .Font = {.Name = "Courier New", .Size = 10}}));
        SetFixedColumns(*lists.back(), {60, 100}); // 15 and 25 characters of 8 pixels
    }
    f.Show();
    std::vector<std::vector<bool>> inkColumns;
    for (const auto& list : lists) {
        list->ListIndex(-1);
        const Picture shot = forms::testing::grab(*list);
        std::vector<bool> columns;
        for (int x = 126; x < 196; ++x) { // "Sound", from just past its stop to the next
            bool ink = false;
            for (int y = 2; y < 16; ++y) {
                const std::int32_t p = forms::testing::pixel(shot, x, y);
                ink = ink || (p >= 0 && (p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80);
            }
            columns.push_back(ink);
        }
        inkColumns.push_back(columns);
    }
    EXPECT_NE(std::count(inkColumns[0].begin(), inkColumns[0].end(), true), 0);
    for (std::size_t i = 1; i < names.size(); ++i) EXPECT_EQ(inkColumns[i], inkColumns[0]) << names[i];
}

// A row in fixed columns is as wide as it is drawn, its name cut at the next stop: a list as
// wide as that scrolls no way across, one narrower than its last field's end does.
TEST_F(Drawing, FixedColumnRowsAskForTheWidthTheyAreDrawnAt)
{
    Canvas& f = *form;
    // Courier at 10 points, 8 pixels a character: "1,234" ends at 25 + 5 characters, 240 pixels,
    // however long the name (as tabs go, past the name's end it would end near 290).
    const auto listOf = [&](int widthPixels) {
        auto list = std::make_unique<ListBox>(&f, Rect{0, 0, widthPixels * 15, 900},
                                              ListBox::Props{.List = {"a name too long for its column\tSound\t1,234"}, .Font = {.Name = "Courier New", .Size = 10}});
        SetFixedColumns(*list, {60, 100});
        return list;
    };
    const auto wide = listOf(260), narrow = listOf(200);
    f.Show();
    forms::testing::settle();
    EXPECT_EQ(sidewaysBarHeight(*wide), 0) << "the row fits across the list";
    EXPECT_GT(sidewaysBarHeight(*narrow), 0) << "the size column lies past the list's edge";
}

TEST_F(Drawing, ResizingAFormResizesItsScaleAndRunsResize)
{
    Canvas& f = *form;
    int resizes = 0;
    f.Resize = [&] { ++resizes; };
    f.Show();
    resizes = 0;
    f.Move(0, 0, 6000, 4500);
    EXPECT_EQ(f.Width(), 6000);
    EXPECT_EQ(f.ScaleWidth(), 6000);
    EXPECT_EQ(f.ScaleHeight(), 4500);
    EXPECT_GE(resizes, 1);
    f.Line(0, 4000, 6000, 4000, vbBlack); // drawing reaches the new area
    EXPECT_EQ(f.Point(5500, 4000), std::int32_t(vbBlack));
}

namespace {

class TitleLine : public Form {
public:
    TitleLine() : Form({.Caption = "Title", .Width = 3000, .Height = 1200, .BackColor = vbWhite}) {}
    // One line high, as a title line above a menu's labels.
    Label Title{this, {0, 0, 1500, 300}, {.Caption = "A long error about the song that could not be played at all"}};
};

} // namespace

// A label one line high shows one line of a long caption, cut at its edge: no sliver of a
// second line shows at its foot.
TEST_F(Drawing, ALabelOneLineHighShowsOneLine)
{
    FormRef<TitleLine> title;
    title->Show();
    const Picture shot = forms::testing::grab(*title);
    const auto ink = [&](int x, int y) {
        const std::int32_t p = forms::testing::pixel(shot, x, y);
        return (p & 0xFF) < 0x80 && (p >> 8 & 0xFF) < 0x80 && (p >> 16 & 0xFF) < 0x80;
    };
    int footInk = 0, topInk = 0;
    for (int x = 0; x < 100; ++x) {
        for (int y = 16; y < 20; ++y) footInk += ink(x, y);
        for (int y = 0; y < 12; ++y) topInk += ink(x, y);
    }
    EXPECT_GT(topInk, 0);
    EXPECT_EQ(footInk, 0);
}

namespace {

class NameLabels : public Form {
public:
    NameLabels() : Form({.Caption = "Names", .Width = 3000, .Height = 900, .BackColor = vbWhite}) {}
    // A name with two bytes that are no text, and the same name with question marks, in the
    // mono face of a file list.
    static constexpr forms::Font kMono{.Name = "courier new", .Size = 8.25, .Bold = true};
    Label Replaced{this, {0, 0, 2400, 300}, {.Caption = "ab\xEF\xBF\xBD\xEF\xBF\xBD cd", .BackColor = vbWhite, .Font = kMono}};
    Label Marked{this, {0, 400, 2400, 300}, {.Caption = "ab?? cd", .BackColor = vbWhite, .Font = kMono}};
};

} // namespace

// Replacement characters in a face without them draw in that face's own cells, as its question
// mark: another face's glyph would spill over the letters beside it.
TEST_F(Drawing, ReplacementCharactersStayInTheirCells)
{
    FormRef<NameLabels> names;
    names->Show();
    const Picture replaced = forms::testing::grab(names->Replaced);
    const Picture marked = forms::testing::grab(names->Marked);
    ASSERT_EQ(replaced.widthPixels(), marked.widthPixels());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < replaced.widthPixels(); ++x)
            ASSERT_EQ(forms::testing::pixel(replaced, x, y), forms::testing::pixel(marked, x, y)) << x << "," << y;
}
