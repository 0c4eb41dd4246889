#pragma once
// The recorder's icon, drawn here pixel by pixel: a microphone on its stand.
#include "platform/forms/picture.h"

namespace recorder {

forms::Picture programIcon();

} // namespace recorder
