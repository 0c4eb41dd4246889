#pragma once
// The game's about box: a small black window with the title and edition, the version, the
// credits, two links, "View help", "OK" and a field of 30 stars streaming out behind the text.
// Both board windows set its caption and show it modeless.
#include "common/shown_surface.h"
#include "common/star_field.h"
#include "platform/forms/forms.h"

#include <string>

namespace game::about {

// Where the two links lead.
inline const std::string kDesignerPage = "https://hexaro.example.org/designer/";
inline const std::string kGameSite = "https://hexaro.example.org/";

// Link colours at rest and under the pointer.
inline constexpr forms::Colour kAbleRest = 0xFF8080;
inline constexpr forms::Colour kAbleHover = 0xFFC0C0;
inline constexpr forms::Colour kSiteRest = 0xC0C000;
inline constexpr forms::Colour kSiteHover = 0xFFFF00;

// The star timer's interval, the one all the about boxes share.
inline constexpr int kStarTickMs = common::kStarTickMs;

class AboutBox : public forms::Form {
public:
    AboutBox();

    forms::ControlArray<forms::Label> Label15; // the title, its blue shadow and the edition
    forms::ControlArray<forms::Label> label7;  // version, credit, rights, address, support, web site
    forms::Label able;                         // the designer's page
    forms::CommandButton Command1;             // "View help"
    forms::CommandButton Cmd_OK;
    forms::ControlArray<forms::Line> lin_HorizontalLine1; // the raised frame around the title
    forms::Timer Timer1;

    void Form_Load();
    void Form_Paint();
    void Timer1_Timer();
    void Command1_Click();
    void Cmd_OK_Click();
    void able_MouseDown(int Button, int Shift, float X, float Y);
    void Label7_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void able_MouseMove(int Button, int Shift, float X, float Y);
    void Label7_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Form_MouseMove(int Button, int Shift, float X, float Y);

    common::StarField& stars() { return stars_; }
    common::ShownSurface& surface() { return surface_; }

private:
    common::StarField stars_;
    common::ShownSurface surface_;
    // What the last link's opening returned; nothing reads it.
    long opened_ = 0;
    // "View help" has had the focus once since the load.
    bool focusPlaced_ = false;
};

extern forms::FormRef<AboutBox> aboutBox;

// A board window's About item: the box takes the board's caption (loading it when it is not
// loaded) and shows modeless, the board staying usable behind it.
void showAboutBox(const std::string& caption);

} // namespace game::about
