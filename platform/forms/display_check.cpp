#include "platform/forms/display_check.h"

#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platform's name without its options ("xcb:option=…"); a list such as "wayland;xcb" stays.
std::string platformName(const std::string& platform) { return platform.substr(0, platform.find(':')); }

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The name the program was started by, without its folder or the ".exe" of its installed link.
std::string programName(const char* argv0) {
    std::string name = argv0 && *argv0 ? argv0 : "torvane";
    name = name.substr(name.rfind('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

} // namespace

DisplayEnvironment displayEnvironment() {
    return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("QT_QPA_PLATFORM")};
}

std::string noDisplayMessage(const std::string& program, const DisplayEnvironment& environment) {
    const std::string platform = platformName(environment.platform);
    // A platform that draws off any screen (offscreen, minimal, vnc, a frame buffer) needs no display.
    if (!platform.empty() && !contains(platform, "xcb") && !contains(platform, "wayland")) return "";
    const bool x11Only = !platform.empty() && !contains(platform, "wayland");
    if (!environment.display.empty() || (!x11Only && !environment.waylandDisplay.empty())) return "";
    return program +
           ": there is no X display to show its windows on (DISPLAY is not set): start it in a "
           "desktop session, or name a running X server, e.g. DISPLAY=:0 " +
           program;
}

void endUnlessDisplay(const char* argv0) {
    const std::string message = noDisplayMessage(programName(argv0), displayEnvironment());
    if (message.empty()) return;
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

} // namespace forms
