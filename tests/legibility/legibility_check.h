#pragma once
// Looks at each window a test opens as a reader would, writes its picture into the build's
// legibility folder, and fails on every finding that the allow-list beside these tests does not
// name with a reason.
#include "platform/forms/form.h"

#include <string>

namespace legibility {

// The folder every window's picture goes to (made on first use).
std::string pictureFolder();

// Shows the form where it is not shown, lets it paint, saves its picture as `<window>.png` and
// adds a test failure for each finding not allowed for `window` (e.g. "melvox/editor").
void checkWindow(forms::Form& form, const std::string& window);
// The same for a window a program has already retired (its End ran): looked at as it was left,
// without turning the event loop that would take it down.
void checkRetiredWindow(forms::Form& form, const std::string& window);

} // namespace legibility
