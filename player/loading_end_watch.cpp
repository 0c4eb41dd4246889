#include "player/loading_end_watch.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace player {
namespace {

int g_loadingPipe[2] = {-1, -1};

extern "C" void noteEndWhileLoading(int sig) {
    const char byte = static_cast<char>(sig);
    (void)!::write(g_loadingPipe[1], &byte, 1);
}

} // namespace

void watchEndWhileLoading(std::chrono::milliseconds limit) {
    if (g_loadingPipe[0] >= 0 || ::pipe2(g_loadingPipe, O_CLOEXEC) != 0) return;
    const pthread_t programThread = ::pthread_self();
    std::thread([limit, programThread] {
        char sig = 0;
        while (::read(g_loadingPipe[0], &sig, 1) != 1) {}
        // The program's thread holds the signals back while it loads: the request waits there
        // for the window, which takes it as its own once it handles end signals.
        ::pthread_kill(programThread, sig);
        ::poll(nullptr, 0, static_cast<int>(limit.count()));
        ::_exit(0);
    }).detach();
    struct sigaction action {};
    action.sa_handler = noteEndWhileLoading;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
}

} // namespace player
