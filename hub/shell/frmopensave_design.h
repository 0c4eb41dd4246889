#pragma once
// Design-time shape of the hub's main window FrmOpensave: the window itself and every control.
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

FormDesign frmOpensaveForm();

// Containers come before what they hold.
const std::vector<ControlRow>& frmOpensaveControls();

// The window's visible size once loaded, twips.
inline constexpr int kMainWindowWidth = 8970;
inline constexpr int kMainWindowHeight = 6100;

} // namespace hub
