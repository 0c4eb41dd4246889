/*
 * Sets a time limit on ending the process: a signal or armEndWatch writes a byte to a pipe, which
 * wakes a detached thread that sleeps for the limit and then exits at once if the process is still
 * there.
 */
#include "player/end_watch.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace player {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};
int g_watchPipe[2] = {-1, -1};
struct sigaction g_before[kEndSignals.size()];

extern "C" void noteEndForWatch(int sig) {
    // write is async-signal-safe, unlike notifying a condition variable, so the thread is woken
    // through a pipe.
    const char byte = 1;
    (void)!::write(g_watchPipe[1], &byte, 1);
    for (std::size_t i = 0; i < kEndSignals.size(); ++i)
        if (kEndSignals[i] == sig && g_before[i].sa_handler != SIG_DFL && g_before[i].sa_handler != SIG_IGN)
            g_before[i].sa_handler(sig);
}

} // namespace

void endWithin(std::chrono::milliseconds limit) {
    // Once the pipe exists a further call changes nothing, so the first limit stands.
    if (g_watchPipe[0] >= 0 || ::pipe2(g_watchPipe, O_CLOEXEC) != 0) return;
    // The watch waits for the first request, then gives the orderly end its time.
    std::thread([limit] {
        char byte = 0;
        while (::read(g_watchPipe[0], &byte, 1) != 1) {}
        // _exit runs no destructors or exit handlers, so an ending that hangs in one cannot hold
        // it up.
        std::this_thread::sleep_for(limit);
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
    const char byte = 1;
    (void)!::write(g_watchPipe[1], &byte, 1);
}

} // namespace player
