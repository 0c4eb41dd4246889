/*
 * Holds a Unix socket whose queue is kept full by connections of its own, then on request empties
 * the queue and relays clients to another socket. The constructor fills the queue, openAfter()
 * starts the thread that runs serve(), and serve() starts one relay() thread for each client it
 * takes. All these threads poll the read end of the stop pipe next to their sockets, which is how
 * the destructor ends them. The settings object beside it works through an environment variable,
 * so it has to exist before a client reads its configuration.
 */
#include "tests/support/busy_sound_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace suite_test {

namespace {

// The address starts zeroed and at most one byte less than sun_path holds is copied, so a NUL
// always ends the path.
sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

// Moves what one side says to the other; false at its end.
bool pass(int from, int to) {
    char bytes[65536];
    const ssize_t got = ::read(from, bytes, sizeof bytes);
    if (got <= 0) return got < 0 && errno == EINTR;
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t put = ::send(to, bytes + sent, std::size_t(got - sent), MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        sent += put;
    }
    return true;
}

} // namespace

WithoutSharedMemory::WithoutSharedMemory(const std::string& folder) {
    // had_ tells a variable that was set but empty from one that was not set, so the destructor
    // can restore either state.
    if (const char* old = std::getenv("PULSE_CLIENTCONFIG")) old_ = old, had_ = true;
    const std::string settings = folder + "/client.conf";
    // The stream is a temporary, so the file is written out and closed before the variable points
    // to it.
    std::ofstream(settings) << "enable-shm = no\nenable-memfd = no\n";
    setenv("PULSE_CLIENTCONFIG", settings.c_str(), 1);
}

WithoutSharedMemory::~WithoutSharedMemory() {
    if (had_)
        setenv("PULSE_CLIENTCONFIG", old_.c_str(), 1);
    else
        unsetenv("PULSE_CLIENTCONFIG");
}

BusySoundServer::BusySoundServer(std::string path, std::string relayTo) : relayTo_(std::move(relayTo)) {
    if (::pipe2(stop_, O_CLOEXEC) != 0) return;
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 1) != 0)
        return;
    // Non-blocking connects go on until the queue refuses one with EAGAIN, which is what sets
    // full_. The 64 is only a ceiling: reaching it, or failing in another way, leaves full_ false.
    while (fillers_.size() < 64) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            // errno is read before close, which may change it.
            full_ = errno == EAGAIN;
            ::close(fd);
            break;
        }
        fillers_.push_back(fd);
    }
}

BusySoundServer::~BusySoundServer() {
    // The byte is never read, so the pipe stays readable and this one write wakes every thread.
    if (stop_[1] >= 0) (void)::write(stop_[1], "x", 1);
    // The serving thread is joined first because it alone adds to relays_; the descriptors are
    // closed only after all threads that use them have ended.
    if (server_.joinable()) server_.join();
    {
        std::lock_guard lock(relaysMutex_);
        for (std::thread& t : relays_) t.join();
    }
    for (int fd : fillers_) ::close(fd);
    for (int fd : {listener_, stop_[0], stop_[1]})
        if (fd >= 0) ::close(fd);
}

void BusySoundServer::openAfter(std::chrono::milliseconds delay) {
    server_ = std::thread([this, delay] { serve(delay); });
}

void BusySoundServer::serve(std::chrono::milliseconds delay) {
    pollfd wait{stop_[0], POLLIN, 0};
    // Zero means the delay ran out undisturbed; anything else is the stop byte or an error, and
    // the server never opens.
    if (::poll(&wait, 1, int(delay.count())) != 0) return;
    // The connections that filled the queue come first: they are taken and dropped.
    for (std::size_t dropped = 0; dropped < fillers_.size(); ++dropped) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) ::close(fd);
    }
    for (;;) {
        pollfd both[2] = {{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        // After an interrupted poll both revents are still zero, so the loop just goes round
        // again.
        if (::poll(both, 2, -1) < 0 && errno != EINTR) return;
        if (both[0].revents) return;
        if (!(both[1].revents & POLLIN)) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(relaysMutex_);
        relays_.emplace_back([this, client] { relay(client); });
    }
}

void BusySoundServer::relay(int client) {
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(relayTo_);
    if (server >= 0 && ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        for (;;) {
            pollfd all[3] = {{stop_[0], POLLIN, 0}, {client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(all, 3, -1) < 0 && errno != EINTR) break;
            if (all[0].revents) break;
            // Any event counts, not just POLLIN: on a hang-up the read in pass() returns 0 and
            // ends the relay, and closing both sockets lets the other side see the end too.
            if (all[1].revents && !pass(client, server)) break;
            if (all[2].revents && !pass(server, client)) break;
        }
    }
    if (server >= 0) ::close(server);
    ::close(client);
}

} // namespace suite_test
