// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The window chrome's part of the hub's main window: the title and its own menu bar, the minimise
// and minimal-mode pictures, the surface every other part lies on and the menu commands' button;
// with them the title drag under way and the menu title lit.
#include "hub/shell/design_props.h"

#include "platform/forms/forms.h"

namespace hub {

class ChromePart {
public:
    explicit ChromePart(FormParts& parts);

private:
    FormParts& parts_;

public:
    int menuHighlight = 0;      // the menu bar's title lit, 0 for none
    int dragActive = 0;         // 1 while the window follows the pointer
    float dragX = 0, dragY = 0; // the press that began the drag, twips in the pressed control

    forms::Image Image5 = parts_.make<forms::Image>(parts_.window(), "Image5");
    DesignedArray<forms::Label> Label19{parts_, "Label19"};
    forms::Image Image17 = parts_.make<forms::Image>(parts_.window(), "Image17");
    forms::Image Image8 = parts_.make<forms::Image>(parts_.window(), "Image8");
    forms::PictureBox main = parts_.make<forms::PictureBox>(parts_.window(), "main");
    forms::CommandButton Command13 = parts_.make<forms::CommandButton>(parts_.window(), "Command13");
};

} // namespace hub
