#pragma once
// A panel of a window that has a button of its own for leaving it under another caption than
// "Cancel" ("Hide this window"): Escape pressed in the panel presses it.
#include "platform/forms/buttons.h"
#include "platform/forms/container.h"

namespace forms {

// Escape with the focus inside `panel` presses `button` while it is shown and enabled (the
// window's own cancel button, where it has one, still comes first). Both live as long as the
// window that holds them.
void SetPanelCancel(Container& panel, CommandButton& button);

} // namespace forms
