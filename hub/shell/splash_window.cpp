// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "hub/shell/splash_window.h"

#include "hub/shell/design_props.h"
#include "hub/shell/main_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/startup.h"
#include "platform/forms/program_windows.h"
#include "platform/forms/quiet_show.h"

namespace hub {

namespace {

constexpr int kSplashWidth = 989 * forms::kTwipsPerPixel;  // 14835 twips
constexpr int kSplashHeight = 630 * forms::kTwipsPerPixel; // 9450 twips

forms::FormProps splashProps() {
    forms::FormProps p;
    p.Caption = "Torvane 2009";
    p.Width = kSplashWidth;
    p.Height = kSplashHeight;
    p.BorderStyle = forms::vbBSNone;
    p.ControlBox = false;
    p.MinButton = false;
    p.MaxButton = false;
    return p;
}

} // namespace

SplashWindow::SplashWindow()
    : Form(splashProps()),
      Image1(this, {0, 0, kSplashWidth, kSplashHeight}, {.Picture = artPicture("splash")}),
      // A white line three pixels wide down the left edge, kept hidden: over the picture it
      // reads as a fault in the drawing.
      Line1(this, {15, 0, 15, 5280}, {.BorderColor = forms::vbWhite, .BorderWidth = 3, .Visible = false}),
      Timer1(this, {.Interval = 5000}) {
    on(Load, &SplashWindow::Form_Load);
    on(Timer1.Tick, &SplashWindow::timer1_Timer);
}

void SplashWindow::Form_Load() {
    Image1.Move(0, 0);
    Move(Left(), Top(), Image1.Width(), Image1.Height());
    Move(forms::Screen::Width() / 2 - Width() / 2, forms::Screen::Height() / 2 - Height() / 2);
    const HomeDirs dirs = prepareHome();
    state().windowsDir = dirs.windowsDir;
    state().homeDir = dirs.homeDir;
    state().rootDir = dirs.rootDir;
}

void SplashWindow::timer1_Timer() { fukme(); }

void SplashWindow::fukme() {
    Timer1.Enabled(false);
    MainWindow& window = *mainWindow; // its load runs here and ends by showing it
    window.Caption("Torvane 2009");
    window.Show();
    // Once a start: without its drive the hub cannot keep anything, and the user must know why.
    if (const std::string warning = suiteDriveWarning(); !warning.empty())
        forms::MsgBox(warning, forms::vbOKOnly | forms::vbExclamation, kSuiteDriveWarningTitle);
    splashWindow.unload();
}

void SplashWindow::picme(const forms::Picture& picture) {
    Move(Left(), Top(), forms::pixelsToTwips(picture.widthPixels()), forms::pixelsToTwips(picture.heightPixels()));
    Move(forms::Screen::Width() / 2 - Width() / 2, forms::Screen::Height() / 2 - Height() / 2);
}

void startHub() {
    forms::App::Title("Torvane 2009");
    forms::App::Icon(artPicture("home")); // every window of the hub carries its home picture
    // The picture leaves the keyboard with the window the user is working in (another program's
    // message box).
    forms::ShowWithoutActivating(*splashWindow);
}

} // namespace hub
