#pragma once
// The commands the dispatcher runs, by command code.
#include <string>

namespace hub {

class FrmOpensaveForm;

// Runs the command of that code with its argument; any other code does nothing.
void runCommand(FrmOpensaveForm& f, int code, std::string argument);

// The list-view column that re-sorts the listing by the sort method (0 name, 1 type, 2 date,
// 3 size), 0 for any other method.
int sortColumnFor(int sortMethod);

} // namespace hub
