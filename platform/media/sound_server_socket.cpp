/*
 * Turns the environment into an ordered list of Unix socket paths and tries to connect to them
 * without blocking. A single non-blocking attempt underlies both the patient connect, which
 * repeats it while the queue is full, and the probe, which closes its connection as soon as it has
 * read the peer's process id. The two tell a busy server from an absent one by errno alone, so it
 * must survive the attempt's cleanup. The probe also remembers the last path and process id across
 * calls, under a mutex.
 */
#include "platform/media/sound_server_socket.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace media {

namespace {

std::string envOr(const char* name, const std::string& fallback = {}) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

// One try: never waits, and a full queue refuses at once (EAGAIN).
int connectOnce(const std::string& path) {
    sockaddr_un address{};
    // The terminating zero must fit too: with Linux's 108-byte sun_path, 107 characters pass and
    // 108 are refused.
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close() may overwrite errno, and the callers decide by it whether to try again.
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    // The rest of the talk waits by poll, with its own patience.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

std::vector<std::string> soundServerSockets() {
    std::vector<std::string> sockets;
    if (const std::string listed = envOr("PULSE_SERVER"); !listed.empty()) {
        std::size_t at = 0;
        while (at < listed.size()) {
            // With no separator left, npos is clamped to the size: "unix:/a tcp:b" gives ends 7
            // and 13, then `at` is 14 and the loop stops. Only "/a" is kept.
            const std::size_t end = std::min(listed.find_first_of(" \t", at), listed.size());
            std::string entry = listed.substr(at, end - at);
            at = end + 1;
            if (!entry.empty() && entry.front() == '{') { // "{machine}address": a server on that machine
                const std::size_t close = entry.find('}');
                entry = close == std::string::npos ? std::string() : entry.substr(close + 1);
            }
            if (entry.rfind("unix:", 0) == 0) entry.erase(0, 5);
            if (!entry.empty() && entry.front() == '/') sockets.push_back(entry);
        }
        // A set PULSE_SERVER replaces the default places even when nothing in it is local, so the
        // list may be empty.
        return sockets;
    }
    if (const std::string runtime = envOr("PULSE_RUNTIME_PATH"); !runtime.empty())
        sockets.push_back(runtime + "/native");
    else if (const std::string xdg = envOr("XDG_RUNTIME_DIR"); !xdg.empty())
        sockets.push_back(xdg + "/pulse/native");
    sockets.push_back("/var/run/pulse/native");
    return sockets;
}

int connectToSoundServer(const std::string& path, std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    auto pause = std::chrono::milliseconds(5);
    for (;;) {
        const int fd = connectOnce(path);
        // Gives up early if the next pause would overrun the deadline: with 20 ms of patience it
        // sleeps 5 and 10, then returns -1 rather than sleep 20 more.
        if (fd >= 0 || errno != EAGAIN || std::chrono::steady_clock::now() + pause > giveUp) return fd;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

bool soundServerReachable() { return soundServerInstance().has_value(); }

std::optional<long> soundServerInstance() {
    static std::mutex lastMutex;
    static std::string lastPath;
    static long lastPid = 0;
    for (const std::string& path : soundServerSockets()) {
        const int fd = connectOnce(path);
        if (fd < 0) {
            // A socket nobody listens at, or none, is no server. A full queue has one behind it:
            // the one that answered here last while its process lives, else one that does not say.
            if (errno != EAGAIN) continue;
            std::lock_guard lock(lastMutex);
            // Signal 0 only checks that the process exists; EPERM means it does, under another
            // user.
            if (path == lastPath && lastPid > 0 && (::kill(pid_t(lastPid), 0) == 0 || errno == EPERM))
                return lastPid;
            return 0L;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        const bool told = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0;
        ::close(fd);
        if (told) {
            std::lock_guard lock(lastMutex);
            lastPath = path;
            lastPid = peer.pid;
        }
        return told ? long(peer.pid) : 0L;
    }
    return std::nullopt;
}

} // namespace media
