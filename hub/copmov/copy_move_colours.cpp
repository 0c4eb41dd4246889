// The colour panel in the copy/move window: three sliders and a palette edit one of three
// samples (the edge colour, the list background, the text colour), and "Apply" hands them to the
// main window, whose close keeps them in the settings file.
#include "hub/copmov/copy_move_window.h"
#include "hub/shell/appearance_panels.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window_access.h"
#include "hub/shell/setup_wizard.h"

namespace hub {

namespace {

constexpr const char* kEdgeColourRefused =
    "   You cannot change the edge color while showing a picture or 'skin' around the edges of the program "
    "instead of a blank area. If you want a picture background, edit the picture to whatever color or design "
    "you wish but if you wish to set a color this way you must first run the Setup Wizard under the Settings "
    "menu at the top of the program. Once having the Setup Wizard open, click 'Select background (skin) for "
    "program' then change the background picture to 'None'.";

// The values are the indices of the Option5 buttons, 1 to 3 in the design table, which lets
// chosenSample() return a button's index as the sample. 0 belongs to no button.
enum Sample { kNoSample = 0, kEdge = 1, kListBack = 2, kText = 3 };

} // namespace

forms::Shape::Props CopyMoveWindow::edgeBarProps() {
    forms::Shape::Props p;
    p.BackStyle = 1; // opaque: the bar shows its back colour
    p.BorderColor = forms::vbBlack;
    return p;
}

// The start values are set before the handlers below are attached, so they recolour no sample: the
// sliders stand at 255 and the list background is chosen without Option5_Click or scrl_rgb_Change
// running. Max goes before Value so that 255 lies within the bar's range.
void CopyMoveWindow::wireColourPanel() {
    for (int i = 0; i <= 2; ++i) {
        Scrl_RGB[i].Max(255);
        Scrl_RGB[i].Value(255);
    }
    Option5[2].Value(true);
    on(Option5, &forms::Control::Click, &CopyMoveWindow::Option5_Click);
    on(Scrl_RGB, &forms::ScrollBar::Change, &CopyMoveWindow::scrl_rgb_Change);
    on(Command9.Click, &CopyMoveWindow::Command9_Click);
    on(Command6.Click, &CopyMoveWindow::Command6_Click);
    on(Command7.Click, &CopyMoveWindow::Command7_Click);
}

int CopyMoveWindow::chosenSample() {
    for (int i = kEdge; i <= kText; ++i)
        if (Option5[i].Value()) return i;
    return kNoSample;
}

// Slider and palette colours both arrive here. With no option button on, as after a refused edge
// choice, the colour is dropped.
void CopyMoveWindow::giveColourToSample(forms::Colour colour) {
    switch (chosenSample()) {
    case kEdge: Shape1.BackColor(colour); break;
    case kListBack: frame1.BackColor(colour); break;
    case kText: Label11.ForeColor(colour); break;
    default: break;
    }
}

void CopyMoveWindow::Option5_Click(int Index) {
    if (Index == kEdge && !state().settings.skinPicture.empty()) {
        forms::MsgBox(kEdgeColourRefused);
        // The button is already on when its Click arrives, so it is switched off again. No sample
        // is chosen then, and the sliders change nothing until another button is picked.
        Option5[kEdge].Value(false);
        return;
    }
    const int level = Index == kText ? 0 : 255;
    // Each slider that moves fires scrl_rgb_Change, which colours the sample from all three.
    // Choosing the text with every slider at 255 passes through RGB (255, 255, 0) and (255, 0, 0)
    // to black.
    for (int i = 2; i >= 0; --i) Scrl_RGB[i].Value(level); // blue, green, then red
}

void CopyMoveWindow::scrl_rgb_Change(int) { Display_New_Color_And_Elements(0, 0); }

void CopyMoveWindow::Display_New_Color_And_Elements(int, int) {
    giveColourToSample(forms::RGB(Scrl_RGB[0].Value(), Scrl_RGB[1].Value(), Scrl_RGB[2].Value()));
}

void CopyMoveWindow::Command9_Click() {
    forms::Colour colour = 0;
    // A false return leaves the sample as it was. The sliders do not follow a picked colour, so
    // the next slider move replaces it with their own values.
    if (forms::ChooseColour(colour)) giveColourToSample(colour);
}

void CopyMoveWindow::Command6_Click() {
    // The samples themselves hold the edited colours; there is no separate copy to keep in step.
    applyMainWindowColours(
        {.edge = Shape1.BackColor(), .back = frame1.BackColor(), .text = Label11.ForeColor()});
}

void CopyMoveWindow::Command7_Click() { forms::Unload(*this); }

// The progress panel shares frame1 and calls this with false before it shows itself. The exists()
// tests allow for gaps in a control array's indices.
void CopyMoveWindow::showColourControls(bool on) {
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Label11, &Shape1, &Command9, &Command6, &Command7})
        c->Visible(on);
    for (int i = lblRGB.LBound(); i <= lblRGB.UBound(); ++i)
        if (lblRGB.exists(i)) lblRGB[i].Visible(on);
    for (int i = Scrl_RGB.LBound(); i <= Scrl_RGB.UBound(); ++i)
        if (Scrl_RGB.exists(i)) Scrl_RGB[i].Visible(on);
    for (int i = Option5.LBound(); i <= Option5.UBound(); ++i)
        if (Option5.exists(i)) Option5[i].Visible(on);
}

void colourPanelShow() {
    CopyMoveWindow& f = *copyMoveWindow;
    f.frame1.Visible(true);
    f.frame1.ZOrder(0); // over the destination lists
    if (const std::optional<MainWindowColours> colours = mainWindowColours()) {
        f.Shape1.BackColor(colours->edge);
        f.Label11.ForeColor(colours->text);
        f.frame1.BackColor(colours->back);
    }
    f.Caption("Change program's color");
    if (setupWizard.isLoaded()) setupWizard->Hide();
    f.Height(kCopyMoveShortHeight);
    // The wizard that opened it is hidden: the panel belongs to the main window.
    f.Show(forms::vbModal, mainWindowOwner());
    (void)setupWizard.unload();
}

} // namespace hub
