// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "game/about/about_box.h"

#include "game/start/rules_page.h"

#include "platform/forms/open_failure.h"
#include "platform/runtime/random.h"
#include "platform/system/shell_open.h"
#include "platform/forms/program_windows.h"

namespace game::about {

forms::FormRef<AboutBox> aboutBox;

namespace {

constexpr const char* kTitle = "Hexaro 2004 - 2D 3D 4D";
// The rights line: the copyright sign, then a line that begins with a blank.
constexpr const char* kRights = "\xC2\xA9 2004 The Torvane 2009 suite. Free to use.";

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

forms::Font sans(double size, bool underline = false) {
    return {.Name = "MS Sans Serif", .Size = size, .Bold = true, .Underline = underline};
}

const forms::Font kTimes{.Name = "Times New Roman", .Size = 9.75, .Italic = true};
const forms::Font kTimesLink{.Name = "Times New Roman", .Size = 9.75, .Italic = true, .Underline = true};

forms::Label::Props label(const std::string& caption, forms::Colour colour, forms::Font font, bool centred,
                          bool autoSize) {
    forms::Label::Props p;
    p.Caption = caption;
    p.ForeColor = colour;
    p.BackStyle = forms::vbTransparent;
    p.Alignment = centred ? forms::vbCenter : forms::vbLeftJustify;
    p.AutoSize = autoSize;
    p.Font = std::move(font);
    return p;
}

forms::Label::Props title(forms::Colour colour, bool opaque) {
    forms::Label::Props p = label(kTitle, colour, sans(13.5), false, false);
    if (opaque) {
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

forms::CommandButton::Props button(const char* caption) {
    forms::CommandButton::Props p;
    p.Caption = caption;
    p.Font = sans(8.25);
    return p;
}

// The box's closing button: Escape presses it, as a message box's OK.
forms::CommandButton::Props okButton() {
    forms::CommandButton::Props p = button("OK");
    p.Cancel = true;
    return p;
}

} // namespace

AboutBox::AboutBox()
    : forms::Form(design()),
      Label15(this, {
                        {0, {1440, 350, 3255, 495}, title(0xFFFF00, true)},
                        {1, {1425, 330, 3270, 495}, title(0xFF0000, false)},
                        {2, {1440, 600, 3270, 495}, label("Quillet", 0xFF0000, sans(13.5), true, false)},
                    }),
      label7(this, {
                       {3, {2505, 855, 0, 0}, label("Version 4.0", 0xC0C000, sans(8.25), true, true)},
                       {4, {960, 1095, 4095, 240}, label("Lines and boxes in three and four dimensions", 0x00C000, kTimes, true, false)},
                       {8, {120, 1755, 0, 0}, label("", 0x808080, sans(8.25), false, true)},
                       {5, {120, 1965, 0, 0}, label("One of the six programs of the Torvane 2009 suite", 0x808080, sans(8.25), false, true)},
                       {6, {120, 2190, 0, 0}, label("Help: press F1 on the board", 0xC000C0, sans(8.25), false, true)},
                       {7, {120, 2400, 5775, 375}, label(kGameSite, kSiteRest, sans(9.75, true), false, false)},
                   }),
      able(this, {3180, 1320, 0, 0}, label("The designer's page", kAbleRest, kTimesLink, true, true)),
      Command1(this, {4560, 1740, 1335, 315}, button("View help")),
      Cmd_OK(this, {4920, 2160, 855, 315}, okButton()),
      lin_HorizontalLine1(this, {
                                    {0, {960, 150, 5040, 150}, frame(0xE0E0E0)},
                                    {1, {960, 1560, 960, 120}, frame(0xE0E0E0)},
                                    {2, {960, 1560, 5040, 1560}, frame(0x808080)},
                                    {3, {5040, 1560, 5040, 120}, frame(0x808080)},
                                }),
      Timer1(this, {.Interval = kStarTickMs, .Enabled = true}),
      // The stars draw from the program's one generator, the one the computer player uses.
      stars_(common::kAboutBoxStars, [] { return rt::rnd(); }), surface_(*this) {
    // The blue title lies in front of the cyan one, the edition in front of both.
    Label15[1].ZOrder(0);
    Label15[2].ZOrder(0);
    on(Load, &AboutBox::Form_Load);
    on(Paint, &AboutBox::Form_Paint);
    on(Timer1.Tick, &AboutBox::Timer1_Timer);
    on(Command1.Click, &AboutBox::Command1_Click);
    on(Cmd_OK.Click, &AboutBox::Cmd_OK_Click);
    on(able.MouseDown, &AboutBox::able_MouseDown);
    on(able.MouseMove, &AboutBox::able_MouseMove);
    on(label7, &forms::Control::MouseDown, &AboutBox::Label7_MouseDown);
    on(label7, &forms::Control::MouseMove, &AboutBox::Label7_MouseMove);
    on(MouseMove, &AboutBox::Form_MouseMove);
}

void AboutBox::Form_Load() {
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    Label15[0].Visible(true);
    Label15[1].Visible(true);
    label7[8].Caption(kRights);
    surface_.renew();
    stars_.scatter();
    for (common::StarPoint& p : stars_.points()) p.notDrawn = false;
}

// Enter presses "View help" once the box shows. Only its first paint places the focus: the stars
// repaint the box all the time, and a focus moved then would take a press away from "OK".
void AboutBox::Form_Paint() {
    if (focusPlaced_) return;
    focusPlaced_ = true;
    Command1.SetFocus();
}

void AboutBox::Timer1_Timer() {
    // Nobody sees a minimised box's stars.
    if (WindowState() != forms::vbMinimized) stars_.step(surface_);
}

// The game's help is its rules page; the old help file was never part of the suite.
void AboutBox::Command1_Click() { openRulesPage(); }

void AboutBox::Cmd_OK_Click() { forms::Unload(*this); }

void AboutBox::able_MouseDown(int, int, float, float) {
    opened_ = sys::ShellExecuteA("", kDesignerPage, "", "c:\\", 1);
    forms::reportOpen(opened_, kDesignerPage);
}

void AboutBox::Label7_MouseDown(int Index, int, int, float, float) {
    if (Index == 7) {
        opened_ = sys::ShellExecuteA("", kGameSite, "", "c:\\", 1);
        forms::reportOpen(opened_, kGameSite);
    }
}

void AboutBox::able_MouseMove(int, int, float, float) { able.ForeColor(kAbleHover); }

void AboutBox::Label7_MouseMove(int Index, int, int, float, float) {
    able.ForeColor(kAbleRest);
    label7[7].ForeColor(Index == 7 ? kSiteHover : kSiteRest);
}

// The bare window changes no colour.
void AboutBox::Form_MouseMove(int, int, float, float) {}

void showAboutBox(const std::string& caption) {
    forms::Form* board = forms::Screen::ActiveForm(); // the box stays above the board it was opened from
    aboutBox->Caption(caption);
    aboutBox->Show(forms::vbModeless, board);
}

} // namespace game::about
