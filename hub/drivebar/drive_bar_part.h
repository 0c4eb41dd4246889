// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The drive bar's part of the hub's main window: the drive labels, the CD pictures, the drive box
// and the hint line above the listing; with them the drive label under the pointer and the colour
// a drag over a label covers.
#include "hub/shell/design_props.h"

#include "platform/forms/colour.h"
#include "platform/forms/forms.h"

namespace hub {

class DriveBarPart {
public:
    DriveBarPart(FormParts& parts, forms::PictureBox& surface);

private:
    FormParts& parts_;
    forms::PictureBox& surface_;

public:
    int driveHover = 0;                 // 1 + the index of the drive label under the pointer, 0 for none
    forms::Colour driveLabelColour = 0; // a drive label's colour from before a drag turned it green

    forms::DriveListBox drvopensave = parts_.make<forms::DriveListBox>(&surface_, "drvopensave", {});
    DesignedArray<forms::Label> Label5{parts_, "Label5"};
    DesignedArray<forms::Image> Image3{parts_, "Image3"};
    forms::Label Label13 = parts_.make<forms::Label>(&surface_, "Label13");
};

} // namespace hub
