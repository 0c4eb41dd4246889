#pragma once
// A sound server too busy to take a connection, as one starved of time on a loaded machine is:
// its queue of connections not yet taken is full, so a new one is refused at once. Once opened
// it takes every connection waiting and each new one, and relays each to the real server
// behind it. Only bytes pass: a client of the sound library is to do without shared memory
// (WithoutSharedMemory), whose descriptors the server sends along the socket.
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace suite_test {

// The sound library's settings for this process, for the life of the object: no shared memory.
class WithoutSharedMemory {
public:
    explicit WithoutSharedMemory(const std::string& folder);
    ~WithoutSharedMemory();
    WithoutSharedMemory(const WithoutSharedMemory&) = delete;
    WithoutSharedMemory& operator=(const WithoutSharedMemory&) = delete;

private:
    std::string old_;
    bool had_ = false;
};

class BusySoundServer {
public:
    // Listens at `path` with a full queue; `relayTo` is the real server's socket.
    BusySoundServer(std::string path, std::string relayTo);
    ~BusySoundServer();
    BusySoundServer(const BusySoundServer&) = delete;
    BusySoundServer& operator=(const BusySoundServer&) = delete;

    // Whether it listens and its queue is full.
    bool full() const { return full_; }
    // Starts taking connections after `delay`, on a thread of its own.
    void openAfter(std::chrono::milliseconds delay);

private:
    void serve(std::chrono::milliseconds delay);
    void relay(int client);

    std::string relayTo_;
    int listener_ = -1;
    int stop_[2] = {-1, -1}; // written to at the end: every thread returns
    std::vector<int> fillers_;
    bool full_ = false;
    std::thread server_;
    std::mutex relaysMutex_;
    std::vector<std::thread> relays_;
};

} // namespace suite_test
