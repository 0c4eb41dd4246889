#pragma once
// A popup menu whose caller does something as soon as it closes, before the chosen item runs.
#include "platform/forms/menu.h"

#include <functional>

namespace forms {

// TrackPopupMenu (dialogs.h) that runs `closed` once the menu is gone, before the chosen item's
// Click (which may open a window and wait for it).
bool TrackPopupMenu(Menu& menu, int screenXPx, int screenYPx, const std::function<void()>& closed);

} // namespace forms
