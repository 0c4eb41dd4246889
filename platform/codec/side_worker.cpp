/*
 * Runs one job at a time on a second thread, with busy_ as the handshake under the mutex: hand()
 * sets it, loop() clears it once the job has returned.
 */
#include "platform/codec/side_worker.h"

#include <utility>

namespace codec {

SideWorker::~SideWorker() {
    if (!thread_.joinable()) return;
    {
        std::unique_lock lock(mutex_);
        // A running job is finished first, as stop_ is set only when idle.
        changed_.wait(lock, [this] { return !busy_; });
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SideWorker::hand(std::function<void()> job) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        job_ = std::move(job);
        busy_ = true;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    changed_.notify_all();
}

void SideWorker::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void SideWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stop_; });
        if (!busy_) return;
        std::function<void()> job = std::move(job_);
        // Unlocked, so the caller can reach its wait while the job runs.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace codec
