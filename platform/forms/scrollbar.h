#pragma once
// HScrollBar and VScrollBar. Setting Value runs Change when it changes (from code or the
// user); Scroll runs while the thumb is dragged.
#include "platform/forms/control.h"

namespace forms {

class ScrollBar : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        int Min = 0;
        int Max = 32767;
        int Value = 0;
        int SmallChange = 1;
        int LargeChange = 1;
        FORMS_COMMON_PROPS;
    };

    int Value() const { return p_.Value; }
    void Value(int v); // kept within Min..Max
    int Min() const { return p_.Min; }
    void Min(int v);
    int Max() const { return p_.Max; }
    void Max(int v);
    int SmallChange() const { return p_.SmallChange; }
    void SmallChange(int v);
    int LargeChange() const { return p_.LargeChange; }
    void LargeChange(int v);
    Props snapshot() const;

    Event<> Change, Scroll;

protected:
    ScrollBar(Container* parent, Rect at, const Props& props, bool vertical);

private:
    void showRange();
    void setRange(int min, int max);
    Props p_;
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Container* parent, Rect at, const Props& props) : ScrollBar(parent, at, props, false) {}
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Container* parent, Rect at, const Props& props) : ScrollBar(parent, at, props, true) {}
};

} // namespace forms
