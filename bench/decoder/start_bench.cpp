// From exec to the launcher's window mapped: the program is started on a virtual X server (one
// this benchmark starts) as the hub starts it, and timed from outside until a window with its
// title is mapped; xmessage with the same title is timed alike for comparison. Then "/vi" on a
// small archive, timed until its first window is mapped, beside `unzip -l` of the same archive
// run to its end. Warm runs only; the median of 20 is reported. Usage: decoder_start_bench [runs]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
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

pid_t spawn(const std::vector<std::string>& command, const std::string& folder, bool quiet = false) {
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDOUT_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// A window with the title, or with any title when `title` is empty.
bool titled(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    const bool match = XFetchName(d, w, &name) && name && (title.empty() ? *name != 0 : name == title);
    if (name) XFree(name);
    return match;
}

// Milliseconds from the start until a window with the title is mapped; -1 after 10 s.
double timeToWindow(Display* d, const std::vector<std::string>& command, const std::string& folder,
                    const std::string& title = kTitle) {
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    const auto start = Clock::now();
    const pid_t child = spawn(command, folder);
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(10)) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && ms < 0 && titled(d, e.xmap.window, title))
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

// Milliseconds a command takes to its end.
double timeToEnd(const std::vector<std::string>& command, const std::string& folder) {
    const auto start = Clock::now();
    const pid_t child = spawn(command, folder, true);
    waitpid(child, nullptr, 0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <class Timed>
void reportTimes(const char* label, int runs, Timed&& timed) {
    for (int i = 0; i < 3; ++i) timed(); // warm-up
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        if (double ms = timed(); ms >= 0) times.push_back(ms);
    std::printf("%-10s median %7.1f ms  min %7.1f  max %7.1f  (%zu of %d runs mapped)\n", label,
                median(times), times.empty() ? -1 : *std::min_element(times.begin(), times.end()),
                times.empty() ? -1 : *std::max_element(times.begin(), times.end()), times.size(), runs);
}

void report(Display* d, const char* label, const std::vector<std::string>& command, const std::string& folder,
            int runs, const std::string& title = kTitle) {
    reportTimes(label, runs, [&] { return timeToWindow(d, command, folder, title); });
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

    // "/vi" on an archive of a few small files in home, as the hub hands one over.
    for (int i = 0; i < 10; ++i) {
        FILE* f = std::fopen((home / ("entry" + std::to_string(i) + ".txt")).c_str(), "w");
        if (f) {
            std::fprintf(f, "entry %d\n", i);
            std::fclose(f);
        }
    }
    const std::string zipped = (home / "small.zip").string();
    if (std::system(("cd '" + home.string() + "' && zip -q small.zip entry*.txt").c_str()) == 0) {
        const std::string windowsPath = "C:\\Program Files\\Torvane 2009\\system\\small.zip";
        report(d, "/vi", {QUELLION_PROGRAM, "/vi " + windowsPath}, home.string(), runs, "");
        reportTimes("unzip -l", runs, [&] {
            return timeToEnd({"unzip", "-l", "-qq", zipped}, home.string());
        });
    } else {
        std::printf("/vi        not timed: zip is missing\n");
    }

    XCloseDisplay(d);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::error_code ec;
    fs::remove_all(drive, ec);
    return 0;
}
