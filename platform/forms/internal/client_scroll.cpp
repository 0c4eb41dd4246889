/*
 * Shows a surface through a view widget and scrolls it by moving the surface inside that view. A
 * separate function works out the bars, the view and the surface size; lay applies them to the
 * widgets, and a change of a bar's value moves the surface the opposite way. Until lay has run,
 * scrolling has no effect, since lay records the surface and makes the bars when they are first
 * needed.
 */
#include "platform/forms/internal/client_scroll.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace forms::detail {

ClientLayout clientLayout(const QRect& area, const QSize& extent, int bar) {
    ClientLayout out;
    out.across = extent.width() > area.width();
    out.down = extent.height() > area.height() - (out.across ? bar : 0);
    // With an area of 100 by 100, a bar of 10 and an extent of 95 by 120, the width fits until the
    // vertical bar leaves only 90. Both bars then stand, around a view of 90 by 90.
    if (out.down && !out.across) out.across = extent.width() > area.width() - bar;
    out.view = QRect(area.x(), area.y(), std::max(0, area.width() - (out.down ? bar : 0)),
                     std::max(0, area.height() - (out.across ? bar : 0)));
    out.surface = QSize(std::max(out.view.width(), out.across ? extent.width() : 0),
                        std::max(out.view.height(), out.down ? extent.height() : 0));
    return out;
}

ClientScroller::ClientScroller(QWidget& window) : window_(window), view_(new QWidget(&window)) {
    // A control that takes the keyboard is brought into view, as a user tabbing to it expects.
    focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, view_, [this](QWidget*, QWidget* now) {
        // Focus changes anywhere in the application arrive here, so those outside this surface are
        // dropped.
        if (!now || !surface_ || !scrolls() || !surface_->isAncestorOf(now)) return;
        show(QRect(now->mapTo(surface_.data(), QPoint(0, 0)), now->size()));
    });
}

ClientScroller::~ClientScroller() { QObject::disconnect(focusWatch_); }

bool ClientScroller::scrolls() const {
    // isHidden reads the bar's own state, so the answer holds even before the window is on screen.
    return (across_ && !across_->isHidden()) || (down_ && !down_->isHidden());
}

void ClientScroller::lay(const QRect& area, QWidget& surface, const QSize& extent) {
    surface_ = &surface;
    const int bar = window_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window_);
    const ClientLayout layout = clientLayout(area, extent, bar);
    // The two bars and the corner are made together, so a set across_ means the others exist too.
    if ((layout.across || layout.down) && !across_) {
        across_ = new QScrollBar(Qt::Horizontal, &window_);
        down_ = new QScrollBar(Qt::Vertical, &window_);
        corner_ = new QWidget(&window_);
        corner_->setAutoFillBackground(true);
        for (QScrollBar* b : {across_, down_})
            QObject::connect(b, &QScrollBar::valueChanged, view_, [this] { follow(); });
    }
    view_->setGeometry(layout.view);
    if (across_) {
        const auto set = [&](QScrollBar* b, bool shown, int page, int whole, const QRect& place) {
            b->setVisible(shown);
            // The range is what does not show: 300 pixels seen through 200 scroll from 0 to 100.
            // Qt pulls the value into the new range, so a bar put away returns to 0.
            b->setRange(0, shown ? whole - page : 0);
            b->setPageStep(std::max(1, page));
            b->setSingleStep(std::max(1, page / 20));
            b->setGeometry(place);
            if (shown) b->raise();
        };
        const QRect v = layout.view;
        set(across_, layout.across, v.width(), layout.surface.width(),
            QRect(v.x(), v.bottom() + 1, v.width(), bar));
        set(down_, layout.down, v.height(), layout.surface.height(),
            QRect(v.right() + 1, v.y(), bar, v.height()));
        corner_->setVisible(layout.across && layout.down);
        corner_->setGeometry(v.right() + 1, v.bottom() + 1, bar, bar);
    }
    surface.resize(layout.surface);
    // Needed even when no bar's value changed, as no signal comes then.
    follow();
}

void ClientScroller::show(const QRect& rect) {
    if (!across_) return;
    const QSize seen = view_->size();
    const auto bring = [](QScrollBar* b, int start, int length, int page) {
        if (b->isHidden()) return;
        int value = b->value();
        if (start + length > value + page) value = start + length - page;
        // The start is settled last, so it wins when the rectangle is longer than the page: start
        // 150, length 120 and page 100 give 170, then 150.
        if (start < value) value = start;
        b->setValue(value);
    };
    bring(across_, rect.x(), rect.width(), seen.width());
    bring(down_, rect.y(), rect.height(), seen.height());
}

void ClientScroller::follow() {
    if (!surface_) return;
    const int x = across_ && !across_->isHidden() ? across_->value() : 0;
    const int y = down_ && !down_->isHidden() ? down_->value() : 0;
    surface_->move(-x, -y);
}

} // namespace forms::detail
