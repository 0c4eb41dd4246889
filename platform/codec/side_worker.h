#pragma once
// One job at a time on a thread of its own, so that the caller prepares the next piece of work
// while the last one is done (a block decoded while the one before is written). The thread starts
// with the first job: work that never hands one starts none.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace codec {

class SideWorker {
public:
    SideWorker() = default;
    ~SideWorker();
    SideWorker(const SideWorker&) = delete;
    SideWorker& operator=(const SideWorker&) = delete;

    // Waits until the job handed before is done, then hands this one.
    void hand(std::function<void()> job);
    // Waits until the job handed last is done.
    void wait();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace codec
