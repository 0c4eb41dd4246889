#pragma once
// The mouse wheel in headless tests, through the window system's event path.
#include "platform/forms/control.h"

namespace forms::testing {

// The wheel turned over the middle of a control: notches away from the user (up) when positive,
// towards the user when negative.
void wheel(Control& c, int notches);

} // namespace forms::testing
