#include "common/end_watch.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace common {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};
constexpr char kAsked = 1; // an end signal came: the orderly end has the limit
constexpr char kSaved = 2; // the window has written everything: nothing is lost by ending now
// Once everything is saved the orderly end gets only this much longer: on a busy machine the
// tearing down of sound outputs and windows can take seconds and keeps nothing.
constexpr std::chrono::milliseconds kAfterSaved{250};
int g_watchPipe[2] = {-1, -1};
struct sigaction g_before[kEndSignals.size()];

extern "C" void noteEndForWatch(int sig) {
    const char byte = kAsked;
    (void)!::write(g_watchPipe[1], &byte, 1);
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        if (kEndSignals[i] == sig && g_before[i].sa_handler != SIG_DFL && g_before[i].sa_handler != SIG_IGN)
            g_before[i].sa_handler(sig);
}

} // namespace

void endWithin(std::chrono::milliseconds limit) {
    if (g_watchPipe[0] >= 0 || ::pipe2(g_watchPipe, O_CLOEXEC) != 0) return;
    // The watch waits for the first request, then gives the orderly end its time, cut short
    // once the window says everything is saved.
    std::thread([limit] {
        using Clock = std::chrono::steady_clock;
        char byte = 0;
        while (::read(g_watchPipe[0], &byte, 1) != 1) {}
        auto deadline = Clock::now() + (byte == kSaved ? std::min(limit, kAfterSaved) : limit);
        for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
            pollfd ready{g_watchPipe[0], POLLIN, 0};
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            if (::poll(&ready, 1, static_cast<int>(left.count())) == 1 &&
                ::read(g_watchPipe[0], &byte, 1) == 1 && byte == kSaved)
                deadline = std::min(deadline, Clock::now() + kAfterSaved);
        }
        ::_exit(0);
    }).detach();
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = noteEndForWatch;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kEndSignals[i], &action, &g_before[i]);
    }
}

void armEndWatch() {
    if (g_watchPipe[1] < 0) return;
    const char byte = kSaved;
    (void)!::write(g_watchPipe[1], &byte, 1);
}

} // namespace common
