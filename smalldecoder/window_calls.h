#pragma once
// Work on a thread of its own while the window's thread draws the window: what the work must ask
// of the window (a question, a message) it hands to the window's thread, and waits for.
#include <condition_variable>
#include <functional>
#include <mutex>

namespace smalldecoder {

class WindowCalls {
public:
    // On the work's thread: `call` runs on the window's thread; returns once it has run.
    void run(const std::function<void()>& call);
    // On the work's thread, at its end (also when it ends by an exception): serve() returns.
    void finish();
    // On the window's thread: runs the work's calls until the work has finished.
    void serve();

    // Finishes at the end of a scope, however it is left.
    struct FinishAtEnd {
        WindowCalls& calls;
        ~FinishAtEnd() { calls.finish(); }
    };

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* call_ = nullptr;
    bool finished_ = false;
};

} // namespace smalldecoder
