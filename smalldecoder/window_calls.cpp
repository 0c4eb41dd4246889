/*
 * Hands a call from one thread to another through a shared pointer: run() sets it and blocks until
 * serve() clears it, so the caller's function object outlives its use.
 */
#include "smalldecoder/window_calls.h"

namespace smalldecoder {

void WindowCalls::run(const std::function<void()>& call) {
    std::unique_lock lock(mutex_);
    call_ = &call;
    changed_.notify_all();
    changed_.wait(lock, [this] { return call_ == nullptr; });
}

void WindowCalls::finish() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

void WindowCalls::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return call_ != nullptr || finished_; });
        // A pending call is run even when finished_ is already set.
        if (!call_) return;
        const std::function<void()>& call = *call_;
        lock.unlock();
        call();
        lock.lock();
        call_ = nullptr;
        changed_.notify_all();
    }
}

} // namespace smalldecoder
