#include "platform/forms/scrollbar.h"

#include "platform/forms/internal/qt.h"

#include <QScrollBar>

#include <algorithm>

namespace forms {

namespace {
QScrollBar* bar(Control& c) { return static_cast<QScrollBar*>(detail::Access::peer(c)->widget.data()); }
} // namespace

ScrollBar::ScrollBar(Container* parent, Rect at, const Props& props, bool vertical)
    : Control(parent, at, commonOf(props)), p_(props) {
    auto* w = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal);
    detail::attachWidget(*this, w);
    detail::installBridge(*this, w);
    showRange();
    QObject::connect(w, &QScrollBar::valueChanged, [this, w](int v) {
        if (w->isSliderDown()) {
            // While dragging the value follows the thumb; Change comes with the release.
            p_.Value = std::clamp(v, std::min(p_.Min, p_.Max), std::max(p_.Min, p_.Max));
            Scroll();
            return;
        }
        Value(v);
    });
    QObject::connect(w, &QScrollBar::sliderReleased, [this] { Change(); });
}

ScrollBar::Props ScrollBar::snapshot() const { return withCommon(p_); }

void ScrollBar::showRange() {
    QScrollBar* w = bar(*this);
    const QSignalBlocker block(w);
    // A scroll bar whose Min exceeds its Max runs backwards.
    w->setInvertedAppearance(p_.Min > p_.Max);
    w->setRange(std::min(p_.Min, p_.Max), std::max(p_.Min, p_.Max));
    w->setSingleStep(p_.SmallChange);
    w->setPageStep(p_.LargeChange);
    w->setValue(p_.Value);
}

void ScrollBar::Value(int v) {
    v = std::clamp(v, std::min(p_.Min, p_.Max), std::max(p_.Min, p_.Max));
    if (v == p_.Value) return;
    p_.Value = v;
    showRange();
    Change();
}

void ScrollBar::Min(int v) { setRange(v, p_.Max); }
void ScrollBar::Max(int v) { setRange(p_.Min, v); }

// A new range pulls the value inside it; that is a change like any other.
void ScrollBar::setRange(int min, int max) {
    p_.Min = min;
    p_.Max = max;
    const int before = p_.Value;
    p_.Value = std::clamp(p_.Value, std::min(min, max), std::max(min, max));
    showRange();
    if (p_.Value != before) Change();
}

void ScrollBar::SmallChange(int v) {
    p_.SmallChange = v;
    showRange();
}

void ScrollBar::LargeChange(int v) {
    p_.LargeChange = v;
    showRange();
}

} // namespace forms
