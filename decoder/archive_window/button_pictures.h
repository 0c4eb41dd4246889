#pragma once
// The archive window's four picture buttons, drawn here pixel by pixel (32 x 32).
#include "platform/forms/picture.h"

namespace decoder {

forms::Picture openEntryPicture(); // 1: a page coming out of an open folder
forms::Picture moveFilesPicture(); // 2: an arrow into a folder
// 3 and 4 have a pressed picture too.
forms::Picture repackPicture(bool pressed = false); // 3: a suitcase
forms::Picture exitPicture(bool pressed = false);   // 4: an open door

} // namespace decoder
