#pragma once
// The mouse wheel over a windowed control whose window does not scroll by it itself, such as a
// list that holds only the rows it shows while a scroll bar beside it moves through the rest.
#include "platform/forms/control.h"

#include <functional>

namespace forms {

// From now on the wheel over the control runs `turned` with whole notches, positive away from the
// user (up), and no longer scrolls the control's window. A later call replaces the handler.
void onMouseWheel(Control& c, std::function<void(int notches)> turned);

} // namespace forms
