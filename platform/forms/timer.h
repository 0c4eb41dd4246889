#pragma once
// Timer: an invisible control whose Tick runs every Interval milliseconds while Enabled, on the
// clock of clock.h. A tick never runs inside its own handler.
#include "platform/forms/control.h"

namespace forms {

class Timer : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = false;
    struct Props {
        int Interval = 0;
        bool Enabled = true;
        std::string Tag{};
        // (Timers take the common fields so arrays of them work like other controls.)
        bool Visible = false;
        std::string ToolTipText{};
        int TabIndex = -1;
        int MousePointer = 0;
    };
    Timer(Container* parent, const Props& props) : Timer(parent, Rect{}, props) {}
    Timer(Container* parent, Rect at, const Props& props);
    ~Timer() override;

    int Interval() const { return interval_; }
    void Interval(int ms);
    void Enabled(bool v) override;
    using Control::Enabled;
    void Visible(bool) override {}
    using Control::Visible;
    Props snapshot() const;

    Event<> Tick; // the Timer event

protected:
    bool takesMouseAt(int, int) const override { return false; }
    void unloading() override;

private:
    void restart();
    int interval_;
    int timerId_ = 0;
    bool running_ = false;
    bool unloaded_ = false;
};

} // namespace forms
