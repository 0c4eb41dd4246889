#pragma once
// Simulated drags for headless tests: a control dragged onto another as a user drags it, and
// files dropped from another program.
#include "platform/forms/control.h"

#include <string>
#include <vector>

namespace forms::testing {

// Presses the left button in the middle of `source` (its MouseDown may start a manual drag; an
// automatic-drag control starts one on the press), moves the pointer in steps onto `target`
// (its middle, or the point given in twips) and releases it there.
void dragControl(Control& source, Control& target, int toXTwips = -1, int toYTwips = -1);

// Drops files of the host (absolute paths) on a control as another program would: the drag
// enters, moves once and drops in the middle of the control. Returns whether it was accepted.
bool dropFiles(Control& target, const std::vector<std::string>& hostPaths);

} // namespace forms::testing
