#pragma once
// Whether the program has somewhere to show its windows, asked before the toolkit starts: the
// toolkit's own answer to a missing or unreachable display is an abort.
#include <string>

namespace forms {

// What the environment says about the display, and whether what it names answers.
struct DisplayEnvironment {
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string platform;       // QT_QPA_PLATFORM, which may name a platform that needs no display
    bool xAnswers = true;       // the X server DISPLAY names lets the program in
    bool waylandAnswers = true; // the Wayland compositor WAYLAND_DISPLAY names takes a connection
    bool displaySet = false;    // DISPLAY is there, perhaps empty
};

// The environment, with DISPLAY's X server and WAYLAND_DISPLAY's compositor asked whether they answer.
DisplayEnvironment displayEnvironment();

// The one line the program says when there is no display for it, or "" when there is one (or
// the platform chosen needs none). `program` is the name it was started by.
std::string noDisplayMessage(const std::string& program, const DisplayEnvironment& environment);

// That line for a display that was there but that the toolkit could not use; `why` goes in its brackets.
std::string unusableDisplayMessage(const std::string& program, const std::string& why);

// The name the program was started by, without its folder or the ".exe" of its installed link.
std::string programName(const char* argv0);

// Says that line on the error output and ends the process with exit status 1 when there is no
// display; returns otherwise. `argv0` names the program.
void endUnlessDisplay(const char* argv0);

} // namespace forms
