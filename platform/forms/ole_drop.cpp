// Drops from other programs (and Qt drags of this one) onto controls whose OLEDropMode is
// manual: the window that holds the control accepts drops and hands them to the control under
// the pointer as OLEDragOver and OLEDragDrop, with the files as paths on the virtual drives.
#include "platform/forms/drag.h"

#include "platform/forms/internal/drag_routing.h"
#include "platform/forms/internal/qt.h"
#include "platform/system/drives.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace forms {

using detail::Access;

namespace detail {

// Only local files become paths; other URLs are left out, though the text beside them is still
// taken. Null mime data gives an object with no files and no text.
DataObject dataOf(const QMimeData* mime, bool fromOutside) {
    std::vector<std::string> files;
    std::string text;
    if (mime) {
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile()) files.push_back(sys::toWindowsPath(str(url.toLocalFile())));
        if (mime->hasText()) text = str(mime->text());
    }
    return DataObject(std::move(files), std::move(text), fromOutside);
}

namespace {

// A link counts as a copy, so it goes back through actionOf as CopyAction.
int effectOf(Qt::DropAction a) {
    return a == Qt::MoveAction                          ? vbDropEffectMove
           : a == Qt::CopyAction || a == Qt::LinkAction ? vbDropEffectCopy
                                                        : vbDropEffectNone;
}

// Move is tested first and wins when an effect has both bits set.
Qt::DropAction actionOf(int effect) {
    return effect & vbDropEffectMove   ? Qt::MoveAction
           : effect & vbDropEffectCopy ? Qt::CopyAction
                                       : Qt::IgnoreAction;
}

int buttonsOf(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? vbLeftButton : 0) | (b & Qt::RightButton ? vbRightButton : 0) |
           (b & Qt::MiddleButton ? vbMiddleButton : 0);
}

// Routes the drag events of one window to the controls it holds.
class DropRouter : public QObject {
public:
    // The widget is the parent, so the router is deleted with it and widget_ can't outlive its
    // target.
    explicit DropRouter(QWidget* w) : QObject(w), widget_(w) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDragMoveEvent*>(e);
            const HitPoint hit = controlAt(widget_, d->position().toPoint());
            Control* target =
                hit.control && hit.control->OLEDropMode() == vbOLEDropManual ? hit.control : nullptr;
            // Qt gives a null source when the drag began in another program.
            DataObject data = dataOf(d->mimeData(), d->source() == nullptr);
            // The control left behind hears vbLeave before the new one hears vbEnter. leave also
            // clears over_, which makes the state below come out as vbEnter for the new target.
            if (target != over_) leave(data);
            int effect = effectOf(d->proposedAction());
            if (target) {
                const int state = target == over_ ? vbOver : vbEnter;
                over_ = target;
                target->OLEDragOver(data, effect, buttonsOf(d->buttons()), shiftState(d->modifiers()), hit.x,
                                    hit.y, state);
            }
            // Qt sends no further moves to a widget that refused the enter, so it is accepted even
            // where no control takes drops.
            if (e->type() == QEvent::DragEnter) {
                // The window takes the drag as a whole; each point says whether it drops there.
                d->acceptProposedAction();
            }
            // Tested after OLEDragOver has run: an effect of none refuses this point. Only a move
            // is ignored then; an ignored enter would end the drag for the whole window.
            if (target && effect != vbDropEffectNone) {
                d->setDropAction(actionOf(effect));
                d->accept();
            } else if (e->type() == QEvent::DragMove) {
                d->ignore();
            }
            // True keeps the event from the widget's own drag handling.
            return true;
        }
        case QEvent::DragLeave: {
            // A leave event carries no data, so the handler gets an empty object.
            DataObject none({}, {}, true);
            leave(none);
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const HitPoint hit = controlAt(widget_, d->position().toPoint());
            // Forgotten before the handler runs: a drop ends the drag without a vbLeave, and the
            // next drag starts with vbEnter again.
            over_ = nullptr;
            if (!hit.control || hit.control->OLEDropMode() != vbOLEDropManual ||
                !controlExists(hit.control)) {
                d->ignore();
                return true;
            }
            DataObject data = dataOf(d->mimeData(), d->source() == nullptr);
            int effect = effectOf(d->proposedAction());
            hit.control->OLEDragDrop(data, effect, buttonsOf(d->buttons()), shiftState(d->modifiers()), hit.x,
                                     hit.y);
            // Tells the drag's source which action was carried out, for instance a move after
            // which it may remove its own copy.
            d->setDropAction(actionOf(effect));
            d->accept();
            return true;
        }
        default: return false;
        }
    }

private:
    // over_ is emptied before the handler is called, so an event arriving during the handler
    // doesn't send a second vbLeave. The control may have been destroyed since the last move,
    // hence the check before it is used.
    void leave(DataObject& data) {
        Control* was = over_;
        over_ = nullptr;
        if (controlExists(was)) {
            int effect = vbDropEffectNone;
            was->OLEDragOver(data, effect, 0, 0, 0, 0, vbLeave);
        }
    }

    QWidget* widget_;
    // The control that last heard OLEDragOver, not owned. It may dangle, so apart from comparing
    // it, use it only after controlExists.
    Control* over_ = nullptr;
};

// The property marks a widget that has its router already, so several controls on one window share
// one router and one over_. A scroll area's viewport is fitted too, because drag events over its
// contents arrive there.
void acceptDropsOn(QWidget* w) {
    if (!w || w->property("formsDropRouter").toBool()) return;
    w->setProperty("formsDropRouter", true);
    w->setAcceptDrops(true);
    w->installEventFilter(new DropRouter(w));
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) acceptDropsOn(area->viewport());
}

} // namespace

// A drawing surface answers with its canvas host and a control with a peer with its own widget.
// One without either relies on the window its parent keeps for children; null when there is no
// parent.
QWidget* dropWindowOf(Control& c) {
    if (auto* s = dynamic_cast<DrawingSurface*>(&c)) return Access::canvas(*s).host;
    if (Peer* p = Access::peer(c)) return p->widget;
    return c.Parent() ? childHost(*c.Parent()) : nullptr;
}

} // namespace detail

// Values other than manual are stored as none. Going back to none leaves the router installed,
// which does no harm to the mode: it is asked again at each move and drop.
void Control::OLEDropMode(int mode) {
    oleDropMode_ = mode == vbOLEDropManual ? vbOLEDropManual : vbOLEDropNone;
    if (oleDropMode_ != vbOLEDropManual) return;
    QWidget* w = detail::dropWindowOf(*this);
    detail::acceptDropsOn(w);
    // The parts of a windowed control (a combo box's edit field) would take drops themselves.
    if (w && Access::peer(*this) && !dynamic_cast<Container*>(this))
        for (QWidget* part : w->findChildren<QWidget*>()) detail::acceptDropsOn(part);
}

} // namespace forms
