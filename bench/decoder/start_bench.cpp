// From exec to the launcher's window mapped: the program is started on a virtual X server (one
// this benchmark starts) as the hub starts it, and timed from outside until a window with its
// title is mapped; xmessage with the same title is timed alike for comparison. Warm runs only;
// the median of 20 is reported. Usage: decoder_start_bench [runs]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kTitle = "Quellion Pro 2006";

pid_t spawn(const std::vector<std::string>& command, const std::string& folder) {
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

bool titled(Display* d, Window w) {
    char* name = nullptr;
    const bool match = XFetchName(d, w, &name) && name && std::string(name) == kTitle;
    if (name) XFree(name);
    return match;
}

// Milliseconds from the start until a window with the title is mapped; -1 after 10 s.
double timeToWindow(Display* d, const std::vector<std::string>& command, const std::string& folder) {
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    const auto start = Clock::now();
    const pid_t child = spawn(command, folder);
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(10)) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && ms < 0 && titled(d, e.xmap.window))
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (ms >= 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XSync(d, True);
    return ms;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void report(Display* d, const char* label, const std::vector<std::string>& command, const std::string& folder,
            int runs) {
    for (int i = 0; i < 3; ++i) timeToWindow(d, command, folder); // warm-up
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        if (double ms = timeToWindow(d, command, folder); ms >= 0) times.push_back(ms);
    std::printf("%-10s median %7.1f ms  min %7.1f  max %7.1f  (%zu of %d runs mapped)\n", label,
                median(times), times.empty() ? -1 : *std::min_element(times.begin(), times.end()),
                times.empty() ? -1 : *std::max_element(times.begin(), times.end()), times.size(), runs);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::string display = ":" + std::to_string(90 + getpid() % 9);
    const pid_t server = spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "");
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    Display* d = nullptr;
    for (int i = 0; i < 100 && !d; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        d = XOpenDisplay(display.c_str());
    }
    if (!d) {
        std::fprintf(stderr, "decoder_start_bench: no X server (is Xvfb installed?)\n");
        kill(server, SIGTERM);
        return 1;
    }
    // The program starts from the home of a drive of its own, as the hub starts it.
    const fs::path drive = fs::temp_directory_path() / ("quellion-start-bench-" + std::to_string(getpid()));
    const fs::path home = drive / "Program Files" / "Torvane 2009" / "system";
    fs::create_directories(home);
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);

    report(d, "quellion", {QUELLION_PROGRAM}, home.string(), runs);
    report(d, "xmessage", {"xmessage", "-title", kTitle, "Quellion Pro 2006"}, home.string(), runs);

    XCloseDisplay(d);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::error_code ec;
    fs::remove_all(drive, ec);
    return 0;
}
