#pragma once
// Design-time shape of the hub's main window: the window itself and every control.
#include "hub/shell/control_design.h"

namespace hub {

struct FormDesign {
    std::string name = {};
    std::string caption = {};
    bool bordered = true;
    std::int32_t backColour = kDesignColour;
    int left = 0, top = 0, width = 0, height = 0;
    std::string fontName = {};
    double fontSize = 0;
    bool fontBold = false;
    bool autoRedraw = false;
};

FormDesign mainWindowFormDesign();

// Containers come before what they hold.
const std::vector<ControlRow>& mainWindowControls();

// The label list's three columns, twips: each column's icon strip at its left edge and its
// labels after it, so that no size column runs under an icon.
inline constexpr int kListColumnLefts[3] = {480, 3165, 5850};
inline constexpr int kIconStripRoom = 210; // the strip and the gap after it
// The right column's strip with "Shift right column left" on: this much further left.
inline constexpr int kRightStripShift = 80;
inline constexpr int iconStripLeft(int column, bool shifted = false) {
    return kListColumnLefts[column] - (shifted ? kRightStripShift : 0);
}

// The window's visible size once loaded, twips.
inline constexpr int kMainWindowWidth = 8970;
inline constexpr int kMainWindowHeight = 6100;

} // namespace hub
