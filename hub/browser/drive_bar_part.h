#pragma once
// The drive bar's part of the hub's main window: the drive label under the pointer and the
// colour a drag over a label covers.
#include "platform/forms/colour.h"

namespace hub {

struct DriveBarPart {
    int driveHover = 0;                 // 1 + the index of the drive label under the pointer, 0 for none
    forms::Colour driveLabelColour = 0; // a drive label's colour from before a drag turned it green
};

} // namespace hub
