// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The decoder program's about box: a small black dialog with the program's title and version,
// the suite's notice, two links to the suite's own page, an OK button and 30 white stars
// streaming out from its middle.
#include "common/shown_surface.h"

#include "common/star_field.h"
#include "platform/forms/forms.h"

namespace decoder {

class AboutBox : public forms::Form {
public:
    AboutBox();

    forms::ControlArray<forms::Label> label7;
    forms::Label able; // link
    forms::ControlArray<forms::Label> Label15; // the shadowed title, over the older one
    forms::Line topLine, leftLine, bottomLine, rightLine;
    forms::CommandButton Cmd_OK;
    forms::Timer Timer1;

    void Form_Load();
    void timer1_Timer();
    void Cmd_OK_Click();
    void able_MouseDown(int Button, int Shift, float X, float Y);
    void Label7_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void able_MouseMove(int Button, int Shift, float X, float Y);
    void Label7_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Form_MouseMove(int Button, int Shift, float X, float Y);

    common::StarField& stars() { return stars_; }
    common::ShownSurface& surface() { return surface_; }

private:
    void openSuitePage();

    common::StarField stars_;
    common::ShownSurface surface_;
};

extern forms::FormRef<AboutBox> aboutBox;

// Link colours at rest and under the pointer.
inline constexpr forms::Colour kAbleRest = forms::RGB(0x80, 0x80, 0xFF);
inline constexpr forms::Colour kAbleHover = forms::RGB(0xC0, 0xC0, 0xFF);
inline constexpr forms::Colour kSiteRest = forms::RGB(0x00, 0xC0, 0xC0);
inline constexpr forms::Colour kSiteHover = forms::RGB(0x00, 0xFF, 0xFF);

// The field the stars stream in.
inline constexpr common::StarFieldShape kAboutStars = common::kAboutBoxStars;

} // namespace decoder
