#pragma once
// A private X server (Xvfb, 1280x1024x24 unless asked for another size) on a free display, with an
// optional window manager (openbox, or the one $E2E_WINDOW_MANAGER names: openbox, metacity or
// xfwm4), both ended by their ids when the object goes.
#include <sys/types.h>

#include <string>

typedef struct _XDisplay Display;

namespace e2e {

// The screen's size in pixels.
struct ScreenSize {
    int width = 1280, height = 1024;
};

class XDisplay {
public:
    // Starts Xvfb (and the window manager when `windowManager`); `logFolder` takes their output. Check ok().
    XDisplay(bool windowManager, const std::string& logFolder, ScreenSize screen = {});
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool ok() const { return connection_ != nullptr; }
    const std::string& error() const { return error_; }
    // ":N", the value of DISPLAY for programs started on it.
    const std::string& name() const { return name_; }
    Display* connection() const { return connection_; }
    bool hasWindowManager() const { return windowManager_ > 0; }

private:
    bool startServer(const std::string& logFolder, ScreenSize screen);
    bool startWindowManager(const std::string& logFolder);

    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    Display* connection_ = nullptr;
    std::string name_;
    std::string error_;
};

} // namespace e2e
