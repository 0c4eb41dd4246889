#pragma once
// Work that must be done before the program's process ends while the application object still
// stands, such as ending threads that use it: End runs these before it exits, and the program's
// event loop runs them when it returns. Each runs once, the last added first.
#include <functional>

namespace forms {

void addEndRoutine(std::function<void()> routine);
void runEndRoutines();

} // namespace forms
