// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/launcher/about_box.h"

#include "decoder/launcher/other_programs_window.h"
#include "decoder/launcher/program.h"

#include "platform/forms/open_failure.h"
#include "platform/runtime/random.h"
#include "platform/system/shell_open.h"

namespace decoder {

forms::FormRef<AboutBox> aboutBox;

namespace {

constexpr const char* kCaption = "About Quellion Pro 2006";
constexpr const char* kTitle = "Quellion Pro 2006";
constexpr const char* kNotice = "\xC2\xA9 2006 The Torvane 2009 suite. Free to use and to pass on.";

// The light colour goes to the top and left lines and the dark one to the bottom and right, which
// makes the frame look raised. The dark one also colours two of the text lines, so changing it
// changes them too.
constexpr forms::Colour kLightFrame = forms::RGB(0xE0, 0xE0, 0xE0);
constexpr forms::Colour kDarkFrame = forms::RGB(0x80, 0x80, 0x80);

forms::FormProps design() {
    forms::FormProps p;
    p.Width = 5925;
    p.Height = 2700;
    p.BorderStyle = forms::vbFixedDialog;
    p.MaxButton = false;
    p.MinButton = false;
    p.BackColor = forms::vbBlack;
    p.Font = {.Name = "MS Serif", .Size = 8.25, .Bold = true};
    return p;
}

forms::Font sans(double size, bool bold = true, bool underline = false) {
    return {.Name = "MS Sans Serif", .Size = size, .Bold = bold, .Underline = underline};
}

forms::Label::Props label(const std::string& caption, forms::Colour colour, forms::Font font, bool centred = false,
                          bool autoSize = false) {
    forms::Label::Props p;
    p.Caption = caption;
    p.ForeColor = colour;
    p.BackStyle = forms::vbTransparent;
    p.Alignment = centred ? forms::vbCenter : forms::vbLeftJustify;
    p.AutoSize = autoSize;
    p.Font = std::move(font);
    return p;
}

// The two titles differ in more than colour. The cyan one has an opaque black ground that blots
// out what lies beneath it; the blue shadow must stay transparent, since it is stacked above the
// cyan one and a ground of its own would hide it. Both start hidden until Form_Load shows them.
forms::Label::Props shownTitle(bool shadow) {
    forms::Label::Props p = label(kTitle, shadow ? forms::RGB(0, 0, 0xFF) : forms::RGB(0, 0xFF, 0xFF), sans(13.5));
    if (!shadow) {
        p.BackStyle = forms::vbOpaque;
        p.BackColor = forms::vbBlack;
    }
    p.Visible = false;
    return p;
}

forms::Line::Props frame(forms::Colour colour) {
    forms::Line::Props p;
    p.BorderColor = colour;
    return p;
}

forms::CommandButton::Props okButton() {
    forms::CommandButton::Props p;
    p.Caption = "OK";
    p.Font = sans(8.25);
    p.Cancel = true; // the box's only button: Escape closes it, as the other about boxes do
    return p;
}

const forms::Font kTimes{.Name = "Times New Roman", .Size = 9.75, .Italic = true};
const forms::Font kTimesLink{.Name = "Times New Roman", .Size = 9.75, .Italic = true, .Underline = true};

} // namespace

// The first number of each label7 entry is its index, and the handlers go by that, not by its
// place in the list: 8 is listed between 4 and 5, and 7 is the link. Label 8 starts empty because
// Form_Load fills in the notice. The timer starts disabled so that no star moves before Load has
// prepared the field.
AboutBox::AboutBox()
    : forms::Form(design()),
      label7(this,
             {
                 {0, {1640, 292, 2700, 300}, label("ZIP Quellion 2002", forms::RGB(0xC0, 0xC0, 0), sans(12), true, true)},
                 {1, {1650, 300, 2700, 300}, label("ZIP Quellion 2002", forms::RGB(0xFF, 0xFF, 0), sans(12), true, true)},
                 {2, {1725, 600, 2550, 195},
                  label("formerly (MIM) Quellion", forms::RGB(0, 0x80, 0x80), {}, true, true)},
                 {3, {2460, 855, 1080, 195}, label("Version 12.0", forms::RGB(0, 0xC0, 0xC0), sans(8.25), true, true)},
                 {4, {960, 1095, 4095, 240},
                  label("Made for everyday decoding and reading", forms::RGB(0, 0xC0, 0), kTimes,
                        true)},
                 {8, {120, 1755, 5700, 195}, label("", kDarkFrame, sans(8.25), false, true)},
                 {5, {120, 1965, 5700, 195},
                  label("One of the six programs of the Torvane 2009 suite", kDarkFrame, sans(8.25), false, true)},
                 {6, {120, 2190, 4700, 195},
                  label("Help: press F1 in the launcher, or read the suite's page", forms::RGB(0xC0, 0, 0xC0),
                        sans(8.25), false, true)},
                 {7, {600, 2400, 3975, 375}, label("Read about the suite", kSiteRest, sans(9.75, true, true))},
             }),
      able(this, {3000, 1320, 1800, 240}, label("The suite's own page", kAbleRest, kTimesLink, true, true)),
      Label15(this, {{0, {1440, 350, 3255, 495}, shownTitle(false)}, {1, {1425, 335, 3255, 495}, shownTitle(true)}}),
      topLine(this, {960, 150, 5040, 150}, frame(kLightFrame)),
      leftLine(this, {960, 120, 960, 1560}, frame(kLightFrame)),
      bottomLine(this, {960, 1560, 5040, 1560}, frame(kDarkFrame)),
      rightLine(this, {5040, 120, 5040, 1560}, frame(kDarkFrame)),
      Cmd_OK(this, {4920, 2160, 855, 315}, okButton()), Timer1(this, {.Interval = common::kStarTickMs, .Enabled = false}),
      stars_(kAboutStars, [] { return rt::rnd(); }), surface_(*this) {
    // The shown title lies over the older one, its shadow over both; the former-name line stays
    // readable over the title's black ground.
    Label15[0].ZOrder(0);
    // ZOrder(0) brings a control to the front, so the last call wins: the former-name line ends on
    // top, then the shadow, then the title. The title's black ground runs from 350 to 845 and the
    // former-name line from 600 to 795, so raising that line any earlier would bury it.
    Label15[1].ZOrder(0);
    label7[2].ZOrder(0);
    on(Load, &AboutBox::Form_Load);
    on(Timer1.Tick, &AboutBox::timer1_Timer);
    on(Cmd_OK.Click, &AboutBox::Cmd_OK_Click);
    on(able.MouseDown, &AboutBox::able_MouseDown);
    on(able.MouseMove, &AboutBox::able_MouseMove);
    // One handler serves the whole label array and is told which label by its index.
    on(label7, &forms::Control::MouseDown, &AboutBox::Label7_MouseDown);
    on(label7, &forms::Control::MouseMove, &AboutBox::Label7_MouseMove);
    on(MouseMove, &AboutBox::Form_MouseMove);
}

void AboutBox::Form_Load() {
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    label7[8].Caption(kNotice);
    Caption(kCaption);
    Label15[0].Visible(true);
    Label15[1].Visible(true);
    // The edition's title stands where the old title was: the old one goes.
    label7[0].Visible(false);
    label7[1].Visible(false);
    // The order counts from here: the surface is renewed and the stars scattered before the timer
    // is enabled, so the first tick finds both ready.
    surface_.renew();
    stars_.scatter();
    for (common::StarPoint& p : stars_.points()) p.notDrawn = false;
    Timer1.Enabled(true);
}

void AboutBox::timer1_Timer() {
    // Nobody sees a minimised box's stars.
    if (WindowState() != forms::vbMinimized) stars_.step(surface_);
}

void AboutBox::Cmd_OK_Click() { forms::Unload(*this); }

// Both links lead to the suite's own page in home, with any mouse button.
void AboutBox::openSuitePage() {
    const std::string page = program().session.programDir + "\\" + kSuitePage;
    forms::reportOpen(sys::ShellExecuteA("", page, "", "c:\\", 1), page, "    ");
}

void AboutBox::able_MouseDown(int Button, int Shift, float X, float Y) { openSuitePage(); }

void AboutBox::Label7_MouseDown(int Index, int Button, int Shift, float X, float Y) {
    // The other labels of the array send their clicks here as well; only index 7 is a link.
    if (Index == 7) openSuitePage();
}

void AboutBox::able_MouseMove(int Button, int Shift, float X, float Y) { able.ForeColor(kAbleHover); }

void AboutBox::Label7_MouseMove(int Index, int Button, int Shift, float X, float Y) {
    // No event tells when the pointer leaves a link, so each move over another part of the box
    // puts the colours back. Going from able straight to label 7 dims the first and lights the
    // second in one call.
    able.ForeColor(kAbleRest);
    label7[7].ForeColor(Index == 7 ? kSiteHover : kSiteRest);
}

void AboutBox::Form_MouseMove(int Button, int Shift, float X, float Y) {
    able.ForeColor(kAbleRest);
    label7[7].ForeColor(kSiteRest);
}

} // namespace decoder
