#pragma once
// The thread the real devices live on. Players, synthesizers and audio outputs are created,
// driven and destroyed there, in its own event loop; the caller's thread posts work to it and
// waits for the answer for a bounded time, so no timer or input event of the program runs while
// a command is under way and a device that hangs cannot hold the program.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class QObject;

namespace media {

class MediaThread {
public:
    // The thread, started on first use; nullptr when the program has no application object.
    static MediaThread* get();
    // An object living on the media thread, for connections and timers there.
    QObject* context();
    // Runs `work` on the media thread (at once when called there).
    void post(std::function<void()> work);

    // Runs `work` there and waits at most `bound` for its result; nullopt when it took longer.
    // While work that outlasted its wait still holds the thread, later calls do not wait for it:
    // they answer nullopt at once, so that a backend that hangs costs the program one wait.
    template <typename T>
    std::optional<T> call(std::function<T()> work, std::chrono::milliseconds bound = defaultBound());
    bool onMediaThread() const;
    // Whether work that outlasted its wait still holds the thread.
    bool held() const;

    static std::chrono::milliseconds defaultBound() { return std::chrono::milliseconds(5000); }

    ~MediaThread();
    // Waits for the thread to end after it was asked to; false when it did not.
    bool wait();

private:
    MediaThread();
    // A call's wait ran out: the thread counts as held until everything posted so far has run.
    void noteHeld();
    struct State;
    std::unique_ptr<State> s_;
};

template <typename T>
std::optional<T> MediaThread::call(std::function<T()> work, std::chrono::milliseconds bound) {
    if (onMediaThread()) return work();
    if (held()) return std::nullopt;
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> answer = promise->get_future();
    post([promise, work = std::move(work)] { promise->set_value(work()); });
    if (answer.wait_for(bound) != std::future_status::ready) {
        noteHeld();
        return std::nullopt;
    }
    return answer.get();
}

} // namespace media
