// The option panel's life: hover colours, the two picture buttons and the running dots.
#include "decoder/launcher/swit.h"

#include "decoder/launcher/panel_surface.h"

namespace decoder {

void Swit::fremy() {
    for (int i = 1; i <= 6; ++i) apt[i].ForeColor(opt[i].ForeColor());
}

void Swit::opt_MouseMove(int Index, int Button, int Shift, float X, float Y) {
    fremy();
    if (Index >= 1 && Index <= 6) apt[Index].ForeColor(optionHoverColour(Index));
}

// A picture button shows a border while pressed; its command runs on release, wherever the
// pointer is let go.
void Swit::Image2_MouseDown(int Button, int Shift, float X, float Y) { Image2.BorderStyle(1); }
void Swit::Image1_MouseDown(int Button, int Shift, float X, float Y) { Image1.BorderStyle(1); }

void Swit::Image2_MouseUp(int Button, int Shift, float X, float Y) {
    Image2.BorderStyle(0);
    mpics_Click();
}

void Swit::Image1_MouseUp(int Button, int Shift, float X, float Y) {
    Image1.BorderStyle(0);
    ofpl_Click();
}

void Swit::Timer2_Timer() { dots_.step(*panelSurface_); }

} // namespace decoder
