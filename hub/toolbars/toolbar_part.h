// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The toolbar strip's part of the hub's main window: the strip with its items, the Open, Back,
// Close and trash pictures, the add-to-toolbar and the two play pictures; with them what the items
// of the toolbar shown name, the item under the pointer and the listing's icon lookups.
#include "hub/shell/design_props.h"
#include "hub/toolbars/shell_icon_cache.h"

#include "platform/forms/forms.h"

#include <array>
#include <string>

namespace hub {

class ToolbarPart {
public:
    ToolbarPart(FormParts& parts, forms::PictureBox& surface);

private:
    FormParts& parts_;
    forms::PictureBox& surface_;

public:
    // Entries 1 to 34 describe Image6(1) to Image6(34) of the toolbar shown.
    std::array<std::string, 36> toolButtonName, toolButtonTarget, toolButtonFile;
    std::string toolbarDir;    // the folder of the toolbar shown
    int toolHover = 0;         // the toolbar button marked as under the pointer, 0 for none
    ShellIconCache shellIcons; // the listing's icons, one lookup a type

    DesignedArray<forms::Image> Image1{parts_, "Image1"}; // Open, Back, Close, trash and second Back pictures
    forms::Frame Frame5 = parts_.make<forms::Frame>(&surface_, "Frame5");
    forms::PictureBox Picture3 = parts_.make<forms::PictureBox>(&Frame5, "Picture3");
    DesignedArray<forms::Image> Image6{parts_, "Image6"};
    DesignedArray<forms::Image> Image14{parts_, "Image14"};
    forms::Shape Shape1 = parts_.make<forms::Shape>(&Picture3, "Shape1");
    forms::Shape Shape2 = parts_.make<forms::Shape>(&Picture3, "Shape2");
    forms::Shape Shape3 = parts_.make<forms::Shape>(&Picture3, "Shape3");
    DesignedArray<forms::Image> Image16{parts_, "Image16"};
    forms::Image Image9 = parts_.make<forms::Image>(&surface_, "Image9");
    forms::Label Label111 = parts_.make<forms::Label>(&surface_, "Label111");
    forms::Image Image15 = parts_.make<forms::Image>(&surface_, "Image15");
    forms::Image Image12 = parts_.make<forms::Image>(&surface_, "Image12");
    forms::Image Image13 = parts_.make<forms::Image>(&surface_, "Image13");
};

} // namespace hub
