// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// One form with a control of every kind, rendered headless and checked at known pixels. The
// picture is also written out (test-output/forms_every_control.png under the build folder).
#include "platform/forms/testing/forms_test.h"

#include <cstdlib>
#include <filesystem>

using namespace forms;
using forms::testing::FormsTest;

namespace {

// Members are built in the order they are declared and take their parent's address, so a container
// must stand before its children: Frame1 before Option2 and Label4, Picture1 before Image1.
// Destruction runs the other way, children first.
class EveryControl : public Form {
public:
    EveryControl()
        : Form({.Caption = "Every control", .Width = 9000, .Height = 6000, .BorderStyle = vbBSNone,
                .BackColor = 0xFF8080, .AutoRedraw = true, .Font = {.Name = "MS Sans Serif", .Size = 8.25, .Bold = true}})
    {
        // The constructor body runs after the members are built, so the handler can rely on Image1
        // and Picture1.
        on(Load, &EveryControl::Form_Load);
    }
    // The four numbers are left, top, width and height in twips, 15 to a pixel. The pixel test
    // depends on these places, so moving a control means moving its sample point too.
    Label Label1{this, {120, 120, 2400, 255}, {.Caption = "Label &opaque", .BackColor = 0x00C00000, .ForeColor = vbWhite}};
    Label Label2{this, {120, 480, 2400, 255}, {.Caption = "Transparent, centred", .BackStyle = vbTransparent, .Alignment = vbCenter}};
    Label Label3{this, {120, 840, 2400, 255}, {.Caption = "Bordered", .BorderStyle = 1, .AutoSize = true}};
    CommandButton Command1{this, {120, 1200, 1200, 375}, {.Caption = "&OK", .Default = true}};
    CheckBox Check1{this, {1440, 1200, 1500, 255}, {.Caption = "Check", .Value = vbChecked}};
    OptionButton Option1{this, {1440, 1500, 1500, 255}, {.Caption = "Option", .Value = true}};
    TextBox Text1{this, {120, 1800, 2800, 285}, {.Text = "Text1"}};
    TextBox Text2{this, {120, 2160, 2800, 285}, {.Text = "secret", .PasswordChar = "*"}};
    TextBox Text3{this, {120, 2520, 2800, 700}, {.Text = "line one\r\nline two", .MultiLine = true, .ScrollBars = 2}};
    ListBox List1{this, {3120, 120, 2400, 1200}, {.List = {"alpha", "beta", "gamma"}}};
    ComboBox Combo1{this, {3120, 1440, 2400, 315}, {.List = {"one", "two"}, .Text = "combo"}};
    HScrollBar HScroll1{this, {3120, 1920, 2400, 255}, {.Max = 10, .Value = 5}};
    VScrollBar VScroll1{this, {5640, 120, 255, 1800}, {.Max = 10}};
    Frame Frame1{this, {3120, 2400, 2700, 1200}, {.Caption = "Frame1", .BackColor = 0xE0E0E0}};
    OptionButton Option2{&Frame1, {120, 300, 1500, 255}, {.Caption = "In frame", .BackColor = 0xE0E0E0}};
    // Placed relative to the frame: left 120 inside a frame at 3120 is 3240 on the form.
    Label Label4{&Frame1, {120, 700, 2000, 255}, {.Caption = "Label in frame", .BackColor = vbYellow}};
    PictureBox Picture1{this, {6120, 120, 2700, 2700}, {.BackColor = vbWhite, .AutoRedraw = true, .ScaleMode = vbPixels}};
    forms::Image Image1{&Picture1, {60, 60, 600, 600}, {.Stretch = true}};
    Shape Shape1{this, {6120, 3000, 1200, 900}, {.Shape = vbShapeRoundedRectangle, .BorderColor = vbBlack, .FillColor = vbMagenta, .FillStyle = vbFSSolid}};
    // Takes two end points instead of a width and height. The type is qualified because inside a
    // form the bare name Line is the drawing method that Form_Load calls.
    forms::Line Line1{this, {7500, 3000, 8800, 3900}, {.BorderColor = 0x80000008, .BorderWidth = 2}};
    Timer Timer1{this, {.Interval = 1000}};

    void Form_Load()
    {
        // Frame drawing as the hub's main window does it: a raised 3-D outline with round corners.
        ScaleMode(vbPixels);
        // Read after the switch to pixels, so w is 598 and h is 398. The 2 taken off leaves room
        // for the two-pixel pen at the right and bottom edges.
        const double w = ScaleWidth() - 2, h = ScaleHeight() - 2, r = 20;
        const auto rad = [](double deg) { return deg * 3.142857 / 180; };
        DrawWidth(2);
        const Colour light = vbWhite, dark = RGB(95, 95, 95);
        // Light top and left edges against dark bottom and right ones make the form look raised.
        // The arcs run counterclockwise from start to end angle, 90 to 180 for the top left corner
        // and 270 to 0 for the bottom right.
        Line(r, 0, w - r, 0, light);
        Circle(r, r, r, light, rad(90), rad(180));
        Line(0, r, 0, h - r, light);
        Line(r, h, w - r, h, dark);
        Circle(w - r, h - r, r, dark, rad(270), rad(0));
        Line(w, r, w, h - r, dark);
        DrawWidth(1);
        ScaleMode(vbTwips);
        // The region is given in pixels, 600 x 400 here, whatever the scale mode. What falls
        // outside it is black in the grabbed picture.
        SetRoundRegion(0, 0, twipsToPixels(Width()), twipsToPixels(Height()), 23, 23);
        Image1.Picture(stockPicture(StockPicture::Folder));
        Picture1.Circle(90, 90, 40, vbRed);
        // Uses the picture box's own pixel scale, not the form's twips. Both ends have y 150, so
        // the filled box is a flat bar that the test must hit exactly.
        Picture1.Line(10, 150, 170, 150, vbBlue, LineBox::BF);
    }
};

class Screenshot : public FormsTest {};

// Returns an empty string when SUITE_BUILD_DIR is not set, and the caller then skips the export. A
// folder that already exists is no error.
std::string outputPath()
{
    const char* build = std::getenv("SUITE_BUILD_DIR");
    if (!build)
        return {};
    const std::filesystem::path dir = std::filesystem::path(build) / "test-output";
    std::filesystem::create_directories(dir);
    return (dir / "forms_every_control.png").string();
}

} // namespace

TEST_F(Screenshot, EveryControlRendersWhereItsTwipsSay)
{
    FormRef<EveryControl> form;
    form->Show();
    const Picture shot = forms::testing::grab(*form);
    // 9000 / 15 is 600 and 6000 / 15 is 400. Without this stop the fixed sample points below would
    // mean nothing.
    ASSERT_EQ(shot.widthPixels(), 600);
    ASSERT_EQ(shot.heightPixels(), 400);
    if (const std::string out = outputPath(); !out.empty())
        forms::testing::grabPng(*form, out);
    // Runs even without a build folder, so writing a PNG is tested either way.
    EXPECT_TRUE(forms::testing::grabPng(*form, scratch + "/every.png"));

    const auto at = [&](int xTwips, int yTwips) { return forms::testing::pixel(shot, twipsToPixels(xTwips), twipsToPixels(yTwips)); };
    // Near the right end of the label, past its short caption, so no letter covers the sample.
    EXPECT_EQ(at(2400, 200), std::int32_t(0x00C00000)) << "opaque label background";
    EXPECT_EQ(at(300, 530), std::int32_t(0xFF8080)) << "a transparent label shows the form";
    EXPECT_EQ(at(3120 + 60, 2400 + 1100), std::int32_t(0xE0E0E0)) << "frame background";
    // The label covers 3240 to 5240 across and 3100 to 3355 down on the form, and the point is
    // 5140, 3160. Were the label placed relative to the form, the frame's grey would show here.
    EXPECT_EQ(at(3120 + 120 + 1900, 2400 + 760), std::int32_t(vbYellow)) << "label inside the frame, frame-relative";
    EXPECT_EQ(at(6120 + 2000, 120 + 300), std::int32_t(vbWhite)) << "picture box background";
    // 15 * 90 and 15 * 150 turn the box's pixels into twips. The extra 30 twips are the two pixels
    // between the box's outer edge and its drawing area.
    EXPECT_EQ(at(6120 + 15 * 90 + 30, 120 + 15 * 150 + 30), std::int32_t(vbBlue)) << "drawn into the picture box";
    EXPECT_EQ(at(6120 + 600, 3000 + 450), std::int32_t(vbMagenta)) << "shape fill";
    // The point is the middle of the line: (7500 + 8800) / 2 is 8150 and (3000 + 3900) / 2 is
    // 3450.
    EXPECT_EQ(at(8150, 3450), std::int32_t(vbBlack)) << "line with a system colour, resolved";
    EXPECT_EQ(forms::testing::pixel(shot, 300, 0), std::int32_t(vbWhite)) << "light top edge of the frame";
    // The bottom line is drawn at y 398 with a pen two pixels wide, which reaches row 397.
    EXPECT_EQ(forms::testing::pixel(shot, 300, 397), std::int32_t(RGB(95, 95, 95))) << "dark bottom edge";
    EXPECT_EQ(forms::testing::pixel(shot, 0, 0), std::int32_t(vbBlack)) << "cut away by the rounded outline";
    EXPECT_EQ(forms::testing::pixel(shot, 599, 399), std::int32_t(vbBlack));
    // The arc has its centre at 20, 20 and radius 20, so on the diagonal it passes 20 - 20 /
    // 1.414, about 5.9, from both edges.
    EXPECT_EQ(forms::testing::pixel(shot, 6, 6), std::int32_t(vbWhite)) << "the corner arc lies inside the outline";
    EXPECT_EQ(forms::testing::pixel(shot, 0, 200), std::int32_t(vbWhite)) << "light left edge";
    EXPECT_EQ(form->Label3.Width() > 0 && form->Label3.Height() > 0, true);
}

TEST_F(Screenshot, AutoSizedLabelsFollowTheirCaption)
{
    FormRef<EveryControl> form;
    Label& l = form->Label3;
    const int narrow = l.Width();
    l.Caption("Bordered, and a good deal longer");
    // The new caption has 32 characters against 8. Asking for just over twice the width leaves
    // room for letters of different widths.
    EXPECT_GT(l.Width(), narrow * 2);
    const int oneLine = l.Height();
    Label wrapped(&*form, {120, 4000, 900, 255}, {.Caption = "several words that cannot fit one line", .AutoSize = true, .WordWrap = true});
    EXPECT_EQ(wrapped.Width(), 900) << "with WordWrap the width stays";
    EXPECT_GT(wrapped.Height(), 2 * oneLine);

    // The border takes room from the caption, also when it comes after the caption.
    Label drive(&*form, {120, 4800, 245, 255}, {.Caption = "c:", .AutoSize = true});
    // Taken before the border is set, so the differences below are the border's alone: 4 pixels,
    // or 60 twips, each way. Going back to the plain width shows that the added room does not pile
    // up.
    const int plainWidth = drive.Width();
    const int plainHeight = drive.Height();
    drive.BorderStyle(1);
    EXPECT_EQ(drive.Width(), plainWidth + pixelsToTwips(4));
    EXPECT_EQ(drive.Height(), plainHeight + pixelsToTwips(4));
    drive.BorderStyle(0);
    EXPECT_EQ(drive.Width(), plainWidth);
}

TEST_F(Screenshot, ColoursAndFontsChangeAtRunTime)
{
    FormRef<EveryControl> form;
    form->Show();
    Label& l = form->Label3;
    const int before = l.Width();
    l.FontName("Courier New");
    l.FontSize(12);
    EXPECT_EQ(l.Font().Name, "Courier New");
    EXPECT_GT(l.Width(), before) << "an auto-sized label refits to its new font";
    EXPECT_TRUE(form->Check1.Font().Bold) << "inherited from the form";

    form->Combo1.ForeColor(0x123456);
    EXPECT_EQ(form->Combo1.ForeColor(), 0x123456u);
    form->Check1.BackColor(vbRed);
    const Picture box = forms::testing::grab(form->Check1);
    // Samples three pixels in from the top right corner, away from the check mark and the short
    // caption on the left.
    EXPECT_EQ(forms::testing::pixel(box, box.widthPixels() - 3, 3), std::int32_t(vbRed));
    form->Frame1.ForeColor(vbBlue);
    EXPECT_EQ(form->Frame1.ForeColor(), vbBlue);
}

TEST_F(Screenshot, ButtonCaptionsWiderThanTheirButtonBreakIntoLines)
{
    FormRef<EveryControl> form;
    form->Show();
    // How many pixel rows a control's red text spans.
    const auto textHeight = [](Control& c) {
        const Picture shot = forms::testing::grab(c);
        int first = -1, last = -1;
        for (int y = 0; y < shot.heightPixels(); ++y)
            for (int x = 0; x < shot.widthPixels(); ++x)
                if (forms::testing::pixel(shot, x, y) == std::int32_t(vbRed)) {
                    if (first < 0) first = y;
                    last = y;
                }
        return first < 0 ? 0 : last - first + 1;
    };
    CommandButton fits(&*form, {120, 3300, 3000, 375}, {.Caption = "Paste a move", .ForeColor = vbRed});
    // 615 twips are 41 pixels, far too narrow for this caption, while 2055 twips are 137 pixels
    // and leave height for many lines.
    CommandButton tall(&*form, {3240, 3300, 615, 2055}, {.Caption = "Paste a move from  the clip board and enter", .ForeColor = vbRed});
    CheckBox box(&*form, {4000, 3300, 1455, 495}, {.Caption = "Show reverse view", .BackColor = vbWhite, .ForeColor = vbRed});
    OptionButton option(&*form, {4000, 3900, 1455, 495}, {.Caption = "Show reverse view", .BackColor = vbWhite, .ForeColor = vbRed});
    const int oneLine = textHeight(fits);
    // Stops here if no red was found, since a height of 0 would make the comparisons below nearly
    // empty.
    ASSERT_GT(oneLine, 0);
    EXPECT_LT(oneLine, twipsToPixels(375)) << "a caption that fits stays on one line";
    EXPECT_GT(textHeight(tall), 4 * oneLine) << "the tall button shows its caption on several lines";
    // The 4 spare rows keep small differences in letter height from passing as a second line.
    EXPECT_GT(textHeight(box), oneLine + 4) << "a check box's caption wraps beside its box";
    EXPECT_GT(textHeight(option), oneLine + 4);
}
