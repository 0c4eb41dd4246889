// The option panel's life: hover colours, the two picture buttons and the running dots.
#include "decoder/launcher/launcher_window.h"

#include "decoder/launcher/panel_surface.h"

#include "platform/forms/snapshot.h"

namespace decoder {

void LauncherWindow::fremy() {
    for (int i = 1; i <= 6; ++i) apt[i].ForeColor(opt[i].ForeColor());
}

void LauncherWindow::opt_MouseMove(int Index, int Button, int Shift, float X, float Y) {
    fremy();
    if (Index >= 1 && Index <= 6) apt[Index].ForeColor(optionHoverColour(Index));
}

// A picture button shows a border while pressed; its command runs on release, wherever the
// pointer is let go.
void LauncherWindow::Image2_MouseDown(int Button, int Shift, float X, float Y) { Image2.BorderStyle(1); }
void LauncherWindow::Image1_MouseDown(int Button, int Shift, float X, float Y) { Image1.BorderStyle(1); }

void LauncherWindow::Image2_MouseUp(int Button, int Shift, float X, float Y) {
    Image2.BorderStyle(0);
    mpics_Click();
}

void LauncherWindow::Image1_MouseUp(int Button, int Shift, float X, float Y) {
    Image1.BorderStyle(0);
    ofpl_Click();
}

namespace {
// The dots' steps while the program is held still for a picture: one fixed course that ends
// (their random numbers repeat from the program's start), the same on every run.
constexpr int kStillSteps = 40;
int g_stillSteps = 0;
} // namespace

void LauncherWindow::Timer2_Timer() {
    if (forms::holdingStill() && ++g_stillSteps > kStillSteps) return;
    dots_.step(*panelSurface_);
}

} // namespace decoder
