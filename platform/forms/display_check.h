#pragma once
// Whether the program has somewhere to show its windows, asked before the toolkit starts: the
// toolkit's own answer to a missing display is an abort.
#include <string>

namespace forms {

// What the environment says about the display.
struct DisplayEnvironment {
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string platform;       // QT_QPA_PLATFORM, which may name a platform that needs no display
};

DisplayEnvironment displayEnvironment();

// The one line the program says when there is no display for it, or "" when there is one (or
// the platform chosen needs none). `program` is the name it was started by.
std::string noDisplayMessage(const std::string& program, const DisplayEnvironment& environment);

// Says that line on the error output and ends the process with exit status 1 when there is no
// display; returns otherwise. `argv0` names the program.
void endUnlessDisplay(const char* argv0);

} // namespace forms
