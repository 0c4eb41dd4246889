#pragma once
// The about box the hub and the media player share: a black window with a picture on its left,
// the suite's credits, two links to the suite's own page, "OK", and 30 stars streaming out from
// a point behind the text. Only the caption differs between the programs.
#include "common/shown_surface.h"
#include "common/star_field.h"
#include "platform/forms/forms.h"

#include <functional>
#include <string>

namespace common {

// Link colours at rest and under the pointer.
inline constexpr forms::Colour kCreditRest = 0x00C000;
inline constexpr forms::Colour kCreditHover = 0x00FF00;
inline constexpr forms::Colour kSupportRest = 0xC0C000;
inline constexpr forms::Colour kSupportHover = 0xFFFF00;

// The stars move at the shared star tick; a step touches only the pixels of the stars it moves.
inline constexpr int kAboutStarTickMs = kStarTickMs;

class AboutBox : public forms::Form {
public:
    // `random` gives the numbers in [0, 1) that place the stars.
    explicit AboutBox(std::function<double()> random);
    AboutBox();

    forms::Image Image1;
    forms::Label Lbl_Microsoft; // the credit line
    forms::Label Label2;        // the suite's page, a link
    forms::ControlArray<forms::Label> Label4;
    forms::ControlArray<forms::Label> Label5; // support: (0) mail, (1) page, a link
    forms::Label Lbl_Version;
    forms::Label Label1;
    forms::CommandButton Cmd_OK;
    forms::Timer Timer1;

    void Form_Load();
    void timer1_Timer();
    void Cmd_OK_Click();
    void Form_MouseMove(int Button, int Shift, float X, float Y);
    void Lbl_Microsoft_MouseMove(int Button, int Shift, float X, float Y);
    void Lbl_Microsoft_Click();
    void Label2_MouseMove(int Button, int Shift, float X, float Y);
    void Label2_Click();
    void Label5_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Label5_Click(int Index);
    void stars() {}

    StarField& starField() { return stars_; }
    ShownSurface& surface() { return surface_; }
    // What the last link's opening returned; nothing else reads it.
    long lastOpened() const { return opened_; }

private:
    void openSuitePage();

    StarField stars_;
    ShownSurface surface_;
    long opened_ = 0;
};

// The page both links open: the suite's README in home.
std::string aboutBoxPage();

// Loads a fresh about box with this caption and shows it, modal or not.
void aboutBoxShow(const std::string& caption, bool modal);

// The box aboutBoxShow opens.
extern forms::FormRef<AboutBox> aboutBox;

} // namespace common
