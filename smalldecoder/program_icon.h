#pragma once
// The small decoder's icon, drawn here pixel by pixel: a sheet of encoded lines turning into a
// file.
#include "platform/forms/picture.h"

namespace smalldecoder {

forms::Picture programIcon();

} // namespace smalldecoder
