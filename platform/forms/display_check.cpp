/*
 * Decides at startup whether a window could be shown, and ends the process with one line of text
 * if not. The work is split in two: displayEnvironment reads the variables and tries real
 * connections, then noDisplayMessage judges the resulting record without touching the system. An
 * empty message means "go on" throughout. The probe connections are closed again at once, so
 * nothing is held open for the toolkit.
 */
#include "platform/forms/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace forms {

namespace {

// Unset and empty both come back as "", which is why displaySet is recorded separately.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platform's name without its options ("xcb:option=…"); a list such as "wayland;xcb" stays.
std::string platformName(const std::string& platform) { return platform.substr(0, platform.find(':')); }

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// A stale DISPLAY (after ssh, a server since ended) or one the server refuses.
bool xServerAnswers(const std::string& display) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
    // xcb_connect returns a connection object even on failure, so the error is asked of it and it
    // is disconnected in both cases.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The compositor's socket: WAYLAND_DISPLAY as a path, or a name in the runtime folder.
bool waylandAnswers(const std::string& name) {
    // The caller passes a non-empty name. With XDG_RUNTIME_DIR=/run/user/1000, "wayland-0" becomes
    // "/run/user/1000/wayland-0".
    const std::string path = name[0] == '/' ? name : variable("XDG_RUNTIME_DIR") + "/" + name;
    sockaddr_un address{};
    // A path that exactly fills sun_path is refused as well, since the zeroed byte after the
    // copied text serves as its terminator.
    if (path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

} // namespace

std::string programName(const char* argv0) {
    std::string name = argv0 && *argv0 ? argv0 : "torvane";
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    name = name.substr(name.rfind('/') + 1);
    // The length test leaves a file called just ".exe" alone, so the name never becomes empty
    // here.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

DisplayEnvironment displayEnvironment() {
    DisplayEnvironment environment{variable("DISPLAY"), variable("WAYLAND_DISPLAY"),
                                   variable("QT_QPA_PLATFORM")};
    environment.displaySet = std::getenv("DISPLAY") != nullptr;
    const std::string platform = platformName(environment.platform);
    // Returns before any connection is tried; both answer flags then keep their default of true.
    if (!platform.empty() && !contains(platform, "xcb") && !contains(platform, "wayland")) return environment;
    if (!environment.display.empty()) environment.xAnswers = xServerAnswers(environment.display);
    if (!environment.waylandDisplay.empty())
        environment.waylandAnswers = waylandAnswers(environment.waylandDisplay);
    return environment;
}

std::string unusableDisplayMessage(const std::string& program, const std::string& why) {
    return program + ": there is no X display to show its windows on (" + why +
           "): start it in a desktop session, or name a running X server, e.g. DISPLAY=:0 " + program;
}

// The answer flags are also true when nothing was probed, so each is trusted only together with a
// non-empty variable.
std::string noDisplayMessage(const std::string& program, const DisplayEnvironment& environment) {
    const std::string platform = platformName(environment.platform);
    // A platform that draws off any screen (offscreen, minimal, vnc, a frame buffer) needs no display.
    if (!platform.empty() && !contains(platform, "xcb") && !contains(platform, "wayland")) return "";
    // "xcb" alone rules Wayland out, whatever WAYLAND_DISPLAY says; "wayland;xcb" or an empty
    // platform leaves both ways open, and one that answers is enough.
    const bool x11Only = !platform.empty() && !contains(platform, "wayland");
    const bool wayland = !x11Only && !environment.waylandDisplay.empty();
    if (wayland && environment.waylandAnswers) return "";
    if (!environment.display.empty() && environment.xAnswers) return "";
    // With both failing, the X server is the one reported.
    if (!environment.display.empty())
        return unusableDisplayMessage(program,
                                      "DISPLAY=" + environment.display + " names no X server that answers");
    if (wayland)
        return unusableDisplayMessage(program, "DISPLAY is not set and WAYLAND_DISPLAY=" +
                                                   environment.waylandDisplay + " names no Wayland session");
    return unusableDisplayMessage(program,
                                  environment.displaySet ? "DISPLAY is empty" : "DISPLAY is not set");
}

void endUnlessDisplay(const char* argv0) {
    const std::string message = noDisplayMessage(programName(argv0), displayEnvironment());
    if (message.empty()) return;
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

} // namespace forms
