// From exec to the launcher's window mapped: the program is started on a virtual X server (one
// this benchmark starts) as the hub starts it, and timed from outside until a window with its
// title is mapped; xmessage with the same title is timed alike for comparison. In the same run, a
// "/vi" start on a 10,100-entry archive is timed until its contents window is mapped, beside
// "unzip -l" listing the same archive: the goal is at most 2 x unzip -l, the start included. Warm
// runs only; the median of 20 is reported. Usage: decoder_start_bench [runs]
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
#include <fstream>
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
    std::fflush(stdout); // the child must not print what this program has yet to print
    const pid_t child = fork();
    if (child == 0) {
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            if (null < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

bool titled(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    const bool match = XFetchName(d, w, &name) && name && std::string(name) == title;
    if (name) XFree(name);
    return match;
}

// Milliseconds from the start until a window with the title is mapped; -1 after 10 s.
double timeToWindow(Display* d, const std::vector<std::string>& command, const std::string& folder,
                    const std::string& title) {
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

void print(const char* label, const std::vector<double>& times, int runs, const char* what) {
    std::printf("%-12s median %7.1f ms  min %7.1f  max %7.1f  (%zu of %d runs %s)\n", label, median(times),
                times.empty() ? -1 : *std::min_element(times.begin(), times.end()),
                times.empty() ? -1 : *std::max_element(times.begin(), times.end()), times.size(), runs, what);
}

// The median milliseconds to the window titled `title`.
double report(Display* d, const char* label, const std::vector<std::string>& command,
              const std::string& folder, int runs, const std::string& title = kTitle) {
    for (int i = 0; i < 3; ++i) timeToWindow(d, command, folder, title); // warm-up
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        if (double ms = timeToWindow(d, command, folder, title); ms >= 0) times.push_back(ms);
    print(label, times, runs, "mapped");
    return median(times);
}

// The median milliseconds of a command run to its end, its output dropped.
double reportRun(const char* label, const std::vector<std::string>& command, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs + 3; ++i) {
        const auto start = Clock::now();
        int status = -1;
        waitpid(spawn(command, "", true), &status, 0);
        if (i >= 3 && status == 0)
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    print(label, times, runs, "ended well");
    return median(times);
}

// A ZIP archive of `count` small files made by Debian's zip in `folder`; its path, "" on failure.
std::string makeArchive(const fs::path& folder, int count) {
    const fs::path files = folder / "entries";
    fs::create_directories(files);
    for (int i = 0; i < count; ++i)
        std::ofstream(files / ("entry" + std::to_string(i) + ".txt")) << "entry " << i << " of the archive\n";
    const std::string archive = (folder / "entries.zip").string();
    int status = -1;
    waitpid(spawn({"zip", "-q", "-r", "-j", archive, "."}, files.string(), true), &status, 0);
    return status == 0 ? archive : std::string();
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

    const double bare = report(d, "quellion", {QUELLION_PROGRAM}, home.string(), runs);
    report(d, "xmessage", {"xmessage", "-title", kTitle, "Quellion Pro 2006"}, home.string(), runs);

    // "/vi" on 10,100 entries: the contents window carries the archive's name.
    const std::string archive = makeArchive(drive / "in", 10100);
    if (archive.empty()) {
        std::fprintf(stderr, "decoder_start_bench: zip could not make the archive\n");
    } else {
        const double view = report(d, "/vi 10,100", {QUELLION_PROGRAM, "/vi", "C:\\in\\entries.zip"},
                                   home.string(), runs, "entries.zip");
        const double list = reportRun("unzip -l", {"unzip", "-l", archive}, runs);
        std::printf("/vi 10,100 takes %.2f x unzip -l (the goal is at most 2 x) and %.2f x (unzip -l + "
                    "the bare start)\n",
                    view / list, view / (list + bare));
    }

    XCloseDisplay(d);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::error_code ec;
    fs::remove_all(drive, ec);
    return 0;
}
