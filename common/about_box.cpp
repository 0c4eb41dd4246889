// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "common/about_box.h"

#include "common/pixel_art.h"
#include "platform/forms/open_failure.h"
#include "platform/runtime/random.h"
#include "platform/system/shell_open.h"
#include "platform/system/suite_programs.h"
#include "platform/forms/program_windows.h"

#include <cmath>

namespace common {

// One box serves the whole program: aboutBoxShow unloads what this holds before it takes a box
// from it again.
forms::FormRef<AboutBox> aboutBox;

namespace {

constexpr const char* kNotice = "\xC2\xA9 2009 the Torvane 2009 suite, free";
constexpr forms::Colour kGrey = 0x808080;

forms::FormProps design() {
    forms::FormProps p;
    p.Width = 8370;
    p.Height = 2580;
    p.BorderStyle = forms::vbFixedDialog;
    p.MaxButton = false;
    p.MinButton = false;
    p.BackColor = forms::vbBlack;
    p.Font = {.Name = "MS Serif", .Size = 8.25, .Bold = true};
    return p;
}

const forms::Font kTimes{.Name = "Times New Roman", .Size = 9.75, .Italic = true};
const forms::Font kBold{.Name = "MS Sans Serif", .Size = 8.25, .Bold = true};

forms::Label::Props label(const std::string& caption, forms::Colour colour, const forms::Font& font, bool centred, bool autoSize) {
    forms::Label::Props p;
    p.Caption = caption;
    p.ForeColor = colour;
    p.BackStyle = forms::vbTransparent;
    p.Alignment = centred ? forms::vbCenter : forms::vbLeftJustify;
    p.AutoSize = autoSize;
    p.Font = font;
    return p;
}

// The picture on the left: a ringed planet rising over a dark horizon, drawn here, 272 x 174
// pixels (4080 x 2610 twips).
forms::Picture planetPicture() {
    constexpr int w = 272, h = 174;
    PixelArt art(w, h, 0x000010);
    // The sky brightens downwards: from row 0 to row 173 the low byte climbs from 0x10 to 0x5F and
    // the next from 0 to 0x1F. Multiplying before dividing by h keeps the integer steps from
    // collapsing to zero.
    for (int y = 0; y < h; ++y)
        art.fill(0, y, w, 1, static_cast<std::uint32_t>(0x10 + y * 0x50 / h) | static_cast<std::uint32_t>(y * 0x20 / h) << 8);
    const double cx = 150, cy = 80, r = 46;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d <= r) {
                // Light falls from the upper left. Inside the disc dx + dy stays within about 65
                // either way, so shade runs from about 205 through 160 at the centre down to 114
                // and fits its byte.
                const int shade = static_cast<int>(0xC0 - 0x80 * (dx + dy + r) / (4 * r));
                art.set(x, y, static_cast<std::uint32_t>(shade) << 16 | static_cast<std::uint32_t>(shade * 3 / 4) << 8 | 0x30);
            }
            // The ring, a tilted ellipse in front of the planet's lower half.
            const double rx = dx * 0.94 + dy * 0.34, ry = -dx * 0.34 + dy * 0.94;
            // rx and ry are the offsets turned by about 20 degrees. e is 1 on an ellipse with
            // half-axes 80 and 16, and the lower bound 0.82 leaves a band about a tenth of the
            // radius wide.
            const double e = (rx * rx) / (80.0 * 80.0) + (ry * ry) / (16.0 * 16.0);
            // The half with ry above 0 is painted over the planet; the other half shows only
            // outside the disc, so it seems to pass behind.
            if (e > 0.82 && e < 1.0 && (ry > 0 || d > r)) art.set(x, y, 0xE0D0A0);
        }
    const int twinkles[][2] = {{20, 18}, {60, 40}, {230, 22}, {250, 120}, {90, 110}, {35, 80}, {200, 150}, {120, 20}, {260, 60}};
    for (const auto& t : twinkles) art.set(t[0], t[1], 0xFFFFFF);
    // The horizon is painted last and covers rows 156 to 173, so a twinkle placed there would
    // vanish.
    art.fill(0, h - 18, w, 18, 0x081808);
    return forms::LoadPictureFromBytes(art.bmp());
}

forms::Image::Props picture() {
    forms::Image::Props p;
    p.Picture = planetPicture();
    // At 15 twips a pixel the picture already matches Image1's 4080 x 2610; another size would be
    // scaled to fit.
    p.Stretch = true;
    return p;
}

forms::CommandButton::Props okButton() {
    forms::CommandButton::Props p;
    p.Caption = "OK";
    p.Font = kBold;
    p.Cancel = true; // the box's only button: Escape closes it, as a message box's OK does
    return p;
}

} // namespace

std::string aboutBoxPage() { return sys::suiteHomeDir() + "\\README.md"; }

AboutBox::AboutBox() : AboutBox([] { return rt::rnd(); }) {}

// The number given in each Label4 and Label5 entry is its Index, not its row: Label4(1) stands
// above Label4(0). Labels sized 0 x 0 have AutoSize set and get their extent from the caption.
AboutBox::AboutBox(std::function<double()> random)
    : forms::Form(design()),
      Image1(this, {0, 0, 4080, 2610}, picture()),
      Lbl_Microsoft(this, {4800, 120, 3135, 240}, label("Made for the Torvane 2009 suite", kCreditRest, kTimes, true, false)),
      Label2(this, {5040, 360, 2055, 240}, label("(the suite's own page)", kCreditRest, kTimes, true, false)),
      Label4(this, {
                       {1, {5280, 840, 0, 0}, label("The Torvane 2009 team", kGrey, kBold, false, true)},
                       {0, {4440, 1080, 0, 0}, label("Six programs, one suite", kGrey, kBold, false, true)},
                       {2, {5520, 1320, 0, 0}, label("its README in home", kGrey, kBold, false, true)},
                   }),
      Label5(this, {
                       {0, {4680, 1800, 0, 0}, label("email for support: none", 0xC000C0, kBold, false, true)},
                       {1, {4440, 2040, 0, 0}, label("web site for support: README", kSupportRest, kBold, false, true)},
                   }),
      Lbl_Version(this, {4320, 2280, 0, 0}, label("", kGrey, kBold, false, true)),
      Label1(this, {720, 2400, 1935, 195}, label("  Version: 1.2", 0x800080, kBold, true, false)),
      Cmd_OK(this, {7320, 1400, 735, 315}, okButton()),
      Timer1(this, {.Interval = kAboutStarTickMs, .Enabled = true}),
      stars_(kWideAboutBoxStars, std::move(random)), surface_(*this) {
    on(Load, &AboutBox::Form_Load);
    on(Timer1.Tick, &AboutBox::timer1_Timer);
    on(Cmd_OK.Click, &AboutBox::Cmd_OK_Click);
    on(MouseMove, &AboutBox::Form_MouseMove);
    on(Lbl_Microsoft.MouseMove, &AboutBox::Lbl_Microsoft_MouseMove);
    on(Lbl_Microsoft.Click, &AboutBox::Lbl_Microsoft_Click);
    on(Label2.MouseMove, &AboutBox::Label2_MouseMove);
    on(Label2.Click, &AboutBox::Label2_Click);
    // One handler serves the whole array and is told by Index which label raised the event.
    on(Label5, &forms::Control::MouseMove, &AboutBox::Label5_MouseMove);
    on(Label5, &forms::Control::Click, &AboutBox::Label5_Click);
}

// Centres the box and prepares the surface and the stars. The notDrawn marks are set after scatter
// has placed the points, ready for the first timer step.
void AboutBox::Form_Load() {
    Lbl_Version.Caption(kNotice);
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    surface_.renew();
    stars_.scatter();
    // Nothing is drawn yet, so the first step erases nothing.
    for (StarPoint& p : stars_.points()) p.notDrawn = true;
}

// The timer keeps ticking while the box is minimised, but the stars stay where they are and move
// on from there once it is restored.
void AboutBox::timer1_Timer() {
    // Nobody sees a minimised box's stars.
    if (WindowState() != forms::vbMinimized) stars_.step(surface_);
}

void AboutBox::Cmd_OK_Click() { forms::Unload(*this); }

// The pointer over the bare form is over no link, so the lit colours end here. Label5(0) is left
// out because it is never lit.
void AboutBox::Form_MouseMove(int, int, float, float) {
    Lbl_Microsoft.ForeColor(kCreditRest);
    Label2.ForeColor(kCreditRest);
    Label5[1].ForeColor(kSupportRest);
}

// The credit line and the page link under it light up as a pair.
void AboutBox::Lbl_Microsoft_MouseMove(int, int, float, float) {
    Lbl_Microsoft.ForeColor(kCreditHover);
    Label2.ForeColor(kCreditHover);
}

void AboutBox::Lbl_Microsoft_Click() {}

void AboutBox::Label2_MouseMove(int, int, float, float) { Label2.ForeColor(kCreditHover); }

void AboutBox::Label2_Click() { openSuitePage(); }

// Index 0 must put the page line back to rest too, since the pointer can pass between these
// neighbouring labels without crossing the bare form.
void AboutBox::Label5_MouseMove(int Index, int, int, float, float) {
    Label5[1].ForeColor(Index == 1 ? kSupportHover : kSupportRest);
}

void AboutBox::Label5_Click(int Index) {
    if (Index == 1) openSuitePage();
}

// The result is kept for lastOpened() and also handed to reportOpen with the page's path.
void AboutBox::openSuitePage() {
    const std::string page = aboutBoxPage();
    opened_ = sys::ShellExecuteA("", page, "", "c:\\", 1);
    forms::reportOpen(opened_, page);
}

void aboutBoxShow(const std::string& caption, bool modal) {
    (void)aboutBox.unload();
    // Read between the unload and Show: earlier the old box itself could be the active form, later
    // the new one could.
    forms::Form* opener = forms::Screen::ActiveForm(); // the box stays above the window it is about
    AboutBox& box = *aboutBox;
    box.Caption(caption);
    box.Show(modal ? forms::vbModal : forms::vbModeless, opener);
}

} // namespace common
