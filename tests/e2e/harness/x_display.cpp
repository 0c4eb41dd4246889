#include "tests/e2e/harness/x_display.h"

#include "tests/e2e/harness/processes.h"
#include "tests/e2e/harness/wait_until.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace e2e {
namespace {

// Reads the display number Xvfb writes to the descriptor once it is ready to take clients.
std::string readDisplayNumber(int fd, std::chrono::milliseconds deadline) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return "";
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) return "";
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return "";
        text.append(buffer, size_t(n));
    }
    return text.substr(0, text.find('\n'));
}

// True once a window manager has announced itself on the root window.
bool managed(Display* d) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data) XFree(data);
    return found;
}

// Windows come and go while the roads look at them: a request on a window that just went is
// answered by an error, which must not end the test program.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// True once the window manager takes a window shown to it. It announces itself before it has
// set itself up, and a window shown in between is never taken: openbox drops its map request,
// and a task bar mapped then would stay unmapped, its strip never reserved. A probe window is
// asked to show again until the window manager has taken it (set its WM_STATE); a request that
// was only late is taken twice, which does no harm to a window that goes at once.
bool takesWindows(Display* d) {
    const ::Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    constexpr auto kAskAgain = std::chrono::milliseconds(250);
    auto asked = std::chrono::steady_clock::now() - kAskAgain;
    const bool taken = waitUntil([&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, probe, wmState, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                           &data);
        if (data) XFree(data);
        if (type != None) return true;
        if (std::chrono::steady_clock::now() - asked >= kAskAgain) {
            XMapWindow(d, probe);
            XSync(d, False);
            asked = std::chrono::steady_clock::now();
        }
        return false;
    });
    XDestroyWindow(d, probe);
    XSync(d, False);
    return taken;
}

} // namespace

XDisplay::XDisplay(bool windowManager, const std::string& logFolder, ScreenSize screen) {
    XSetErrorHandler(ignoreError);
    if (!startServer(logFolder, screen)) return;
    if (windowManager && !startWindowManager(logFolder)) {
        XCloseDisplay(connection_);
        connection_ = nullptr;
    }
}

XDisplay::~XDisplay() {
    if (connection_) XCloseDisplay(connection_);
    endProcess(windowManager_);
    endProcess(server_);
}

bool XDisplay::startServer(const std::string& logFolder, ScreenSize screen) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error_ = "no pipe for Xvfb";
        return false;
    }
    StartRequest request;
    request.program = "/usr/bin/Xvfb";
    request.arguments = {"-displayfd",
                         std::to_string(pipeFds[1]),
                         "-screen",
                         "0",
                         std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24",
                         "-nolisten",
                         "tcp",
                         "-noreset"};
    request.outputFile = logFolder + "/xvfb.log";
    request.keepOpenFd = pipeFds[1];
    server_ = startProcess(request);
    close(pipeFds[1]);
    const std::string number = readDisplayNumber(pipeFds[0], std::chrono::seconds(30));
    close(pipeFds[0]);
    if (server_ < 0 || number.empty()) {
        error_ = "Xvfb did not start (see " + request.outputFile + ")";
        return false;
    }
    name_ = ":" + number;
    connection_ = XOpenDisplay(name_.c_str());
    if (!connection_) error_ = "cannot open display " + name_;
    return connection_ != nullptr;
}

namespace {

std::string windowManagerName() {
    const char* chosen = std::getenv("E2E_WINDOW_MANAGER");
    return chosen && *chosen ? chosen : "openbox";
}

} // namespace

bool XDisplay::startWindowManager(const std::string& logFolder) {
    const std::string name = windowManagerName();
    StartRequest request;
    request.program = "/usr/bin/" + name;
    if (name == "openbox") request.arguments = {"--sm-disable"};
    if (name == "metacity") request.arguments = {"--sm-disable", "--no-composite"};
    if (name == "xfwm4") {
        // It keeps its settings behind a session bus and does not start without one.
        request.program = "/usr/bin/dbus-run-session";
        request.arguments = {"--", "/usr/bin/xfwm4", "--compositor=off", "--sm-client-disable"};
    }
    if (request.arguments.empty()) {
        error_ = "unknown window manager \"" + name + "\" (openbox, metacity or xfwm4)";
        return false;
    }
    request.env = {{"DISPLAY", name_}};
    request.outputFile = logFolder + "/" + name + ".log";
    windowManager_ = startProcess(request);
    if (windowManager_ < 0 || !waitUntil([this] { return managed(connection_); })) {
        error_ = name + " did not take the display (see " + request.outputFile + ")";
        return false;
    }
    if (!takesWindows(connection_)) {
        error_ = name + " took no window (see " + request.outputFile + ")";
        return false;
    }
    return true;
}

} // namespace e2e
