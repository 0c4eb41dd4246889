#include "platform/forms/wheel.h"

#include "platform/forms/internal/qt.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QWheelEvent>

namespace forms {

namespace {

// Takes the wheel's turns from a window (and from its viewport, where a scrolling window has one).
class WheelCatcher : public QObject {
public:
    WheelCatcher(QObject* parent, std::function<void(int)> turned)
        : QObject(parent), turned_(std::move(turned)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        // A fine wheel or a touch pad sends parts of a notch: they add up.
        turn_ += static_cast<QWheelEvent*>(e)->angleDelta().y();
        const int notches = turn_ / 120;
        turn_ %= 120;
        if (notches != 0) {
            const std::function<void(int)> turned = turned_; // it may replace this catcher
            turned(notches);
        }
        return true;
    }

private:
    std::function<void(int)> turned_;
    int turn_ = 0; // eighths of a degree short of a whole notch
};

} // namespace

void onMouseWheel(Control& c, std::function<void(int notches)> turned) {
    detail::Peer* peer = detail::Access::peer(c);
    if (!peer || !peer->widget) return;
    QWidget* w = peer->widget.data();
    // The catcher a call before put there (looked for by its class: it has no meta-object of its own).
    for (QObject* child : w->children()) {
        auto* old = dynamic_cast<WheelCatcher*>(child);
        if (!old) continue;
        w->removeEventFilter(old);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->removeEventFilter(old);
        old->deleteLater();
    }
    auto* catcher = new WheelCatcher(w, std::move(turned));
    w->installEventFilter(catcher);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->installEventFilter(catcher);
}

} // namespace forms
