#pragma once
// The commands the dispatcher runs, by command code.
#include "hub/shell/commands.h"

namespace hub {

class MainWindow;

// Runs the posted command with its argument.
void runCommand(MainWindow& f, const PostedCommand& command);

// The list-view column that re-sorts the listing by the sort method (0 name, 1 type, 2 date,
// 3 size), 0 for any other method.
int sortColumnFor(int sortMethod);

} // namespace hub
