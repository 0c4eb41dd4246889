// Each open about box's share of one CPU over 10 s under a virtual X server - the decoder
// program's, the one the hub and the player share, and the game's - beside `xclock -update 1`
// measured alike under the same server. Each box runs in a child process of this program
// (started with --show-about and its name); the share is read from /proc.
// Usage: decoder_about_cpu_bench [seconds]
#include "common/about_box.h"
#include "decoder/launcher/about_box.h"
#include "decoder/launcher/program.h"
#include "game/about/about_box.h"

#include "platform/forms/app.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

pid_t spawn(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// User and system clock ticks the process has used so far; -1 when it is gone.
long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// Percent of one CPU the process used over the window, after a second to settle.
double cpuShare(pid_t pid, int seconds) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long before = cpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long after = cpuTicks(pid);
    if (before < 0 || after < 0) return -1;
    return 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / seconds;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--show-about") {
        const std::string which = argv[2];
        static decoder::Program program;
        decoder::useProgram(&program);
        return forms::runProgram(argc, argv, [&which] {
            if (which == "decoder") decoder::aboutBox->Show();
            if (which == "shared") common::aboutBoxShow("About", false);
            if (which == "game") game::about::showAboutBox("About");
        });
    }
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const std::string display = ":" + std::to_string(90 + getpid() % 100);
    const pid_t server = spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    std::this_thread::sleep_for(std::chrono::seconds(2));
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    const char* boxes[] = {"decoder", "shared", "game"};
    double shares[3] = {};
    for (int i = 0; i < 3; ++i) {
        const pid_t box = spawn({"/proc/self/exe", "--show-about", boxes[i]});
        shares[i] = cpuShare(box, seconds);
        stop(box);
    }
    const pid_t clock = spawn({"xclock", "-update", "1"});
    const double clockShare = cpuShare(clock, seconds);
    stop(clock);
    stop(server);

    std::printf("CPU share over %d s under Xvfb (percent of one CPU)\n", seconds);
    std::printf("  decoder program's about box:      %6.2f %%\n", shares[0]);
    std::printf("  hub's and player's about box:     %6.2f %%\n", shares[1]);
    std::printf("  game's about box:                 %6.2f %%\n", shares[2]);
    std::printf("  xclock -update 1:                 %6.2f %%%s\n", clockShare,
                clockShare < 0 ? "  (xclock not found)" : "");
    return shares[0] < 0 || shares[1] < 0 || shares[2] < 0 ? 1 : 0;
}
