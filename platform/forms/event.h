#pragma once
// An event of a control or form: one handler at most, called synchronously when the event fires.
// Handlers may fire further events (re-entrancy is allowed); a handler is wired either with a
// lambda (`Command1.Click = [this] { ... };`) or a member function (`Form::on`).
#include <functional>
#include <utility>

namespace forms {

namespace detail {
// How many handlers are running right now; unloaded forms are deleted only when none is, so a
// handler that unloads its own form (and lets events run) never returns into a deleted form.
inline int runningHandlers = 0;
} // namespace detail

template <class... A>
class Event {
public:
    using Handler = std::function<void(A...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator=(Handler h) {
        handler_ = std::move(h);
        return *this;
    }
    template <class F>
    void bind(F* object, void (F::*method)(A...)) {
        handler_ = [object, method](A... a) { (object->*method)(std::forward<A>(a)...); };
    }
    void clear() { handler_ = nullptr; }
    // Puts another handler in place and gives back the one that was there (a test's stand-in).
    Handler exchange(Handler h) { return std::exchange(handler_, std::move(h)); }
    explicit operator bool() const { return static_cast<bool>(handler_); }

    // Fires the event. A copy of the handler runs, so a handler may rewire or clear its own event.
    void operator()(A... a) const {
        if (!handler_) return;
        Handler h = handler_;
        struct Running {
            Running() { ++detail::runningHandlers; }
            ~Running() { --detail::runningHandlers; }
        } running;
        h(std::forward<A>(a)...);
    }

private:
    Handler handler_;
};

} // namespace forms
