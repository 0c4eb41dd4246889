#include "platform/forms/drag.h"
#include "platform/forms/drag_state.h"

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/internal/drag_routing.h"
#include "platform/forms/internal/qt.h"
#include "platform/system/drives.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <functional>

namespace forms {

using detail::Access;

bool DataObject::GetFormat(int format) const {
    return (format == vbCFFiles && !files_.empty()) || (format == vbCFText && !text_.empty());
}

std::string DataObject::GetData(int format) const { return format == vbCFText ? text_ : std::string(); }

namespace detail {

namespace {

// Whether a control still exists: a handler may have unloaded the form it was on.
bool inTree(Container& c, const Control* wanted) {
    if (&c == wanted) return true;
    for (Control* k : Access::children(c)) {
        if (k == wanted) return true;
        if (auto* sub = dynamic_cast<Container*>(k); sub && inTree(*sub, wanted)) return true;
    }
    return false;
}

// The control whose window is `w`, searched in a container's tree.
Control* ownerOf(Container& c, QWidget* w) {
    if (Peer* p = Access::peer(c); p && p->widget == w) return &c;
    for (Control* k : Access::children(c)) {
        if (Peer* p = Access::peer(*k); p && p->widget == w) return k;
        if (auto* sub = dynamic_cast<Container*>(k))
            if (Control* found = ownerOf(*sub, w)) return found;
    }
    return nullptr;
}

// The control that widget `w` (a control's window, part of one, or a surface) stands for.
Control* controlOfWidget(QWidget* w) {
    for (QWidget* x = w; x; x = x->parentWidget()) {
        if (auto* s = dynamic_cast<SurfaceWidget*>(x)) return &s->owner;
        for (Form* f : loadedForms())
            if (Control* c = ownerOf(*f, x)) return c;
    }
    return nullptr;
}

} // namespace

bool controlExists(const Control* c) {
    if (!c) return false;
    for (Form* f : loadedForms())
        if (inTree(*f, c)) return true;
    return false;
}

HitPoint controlAt(QWidget* w, QPoint local) {
    Control* c = controlOfWidget(w);
    if (!c) return {};
    const QPoint global = w->mapToGlobal(local);
    if (auto* container = dynamic_cast<Container*>(c)) {
        if (QWidget* host = childHost(*container)) {
            const QPoint inHost = host->mapFromGlobal(global);
            if (Control* k = windowlessAt(*container, inHost)) {
                const QPoint rel = inHost - pixelRect(Access::at(*k)).topLeft();
                return {k, float(pixelsToTwips(rel.x())), float(pixelsToTwips(rel.y()))};
            }
            if (auto* s = dynamic_cast<DrawingSurface*>(container))
                return {c, float(s->ScaleLeft() + s->ScaleX(inHost.x(), vbPixels, s->ScaleMode())),
                        float(s->ScaleTop() + s->ScaleY(inHost.y(), vbPixels, s->ScaleMode()))};
        }
    }
    QWidget* own = Access::peer(*c) ? Access::peer(*c)->widget.data() : w;
    const QPoint rel = own->mapFromGlobal(global);
    return {c, float(pixelsToTwips(rel.x())), float(pixelsToTwips(rel.y()))};
}

HitPoint controlAtGlobal(QPoint global) {
    auto& forms = loadedForms();
    // The active window first, then the others, newest first.
    std::vector<Form*> order;
    if (Form* a = activeForm()) order.push_back(a);
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (*it != activeForm()) order.push_back(*it);
    for (Form* f : order) {
        QWidget* window = Access::peer(*f) ? Access::peer(*f)->widget.data() : nullptr;
        if (!window || !window->isVisible()) continue;
        const QPoint local = window->mapFromGlobal(global);
        if (!window->rect().contains(local)) continue;
        QWidget* w = window->childAt(local);
        if (!w) w = window;
        return controlAt(w, w->mapFromGlobal(global));
    }
    return {};
}

namespace {

// The drag of a control under way: the control, the one it is over, and the pointer.
struct DragState {
    Control* source = nullptr;
    Control* over = nullptr;
    HitPoint last;
};
DragState g_drag;
// The source of the drag whose drop is being handled, until its DragDrop returns.
Control* g_dropping = nullptr;

void showDragPointer() {
    QApplication::restoreOverrideCursor();
    const QImage* icon = imageOf(g_drag.source->DragIcon());
    QApplication::setOverrideCursor(icon ? QCursor(QPixmap::fromImage(*icon)) : QCursor(Qt::DragMoveCursor));
}

void endDrag() {
    if (!g_drag.source) return;
    g_drag = {};
    QApplication::restoreOverrideCursor();
}

// Moves the drag to a point: leave on the control it was over, enter on a new one, over
// while it stays.
void dragTo(const HitPoint& hit) {
    Control* source = g_drag.source;
    g_drag.last = hit;
    if (hit.control != g_drag.over) {
        Control* was = g_drag.over;
        g_drag.over = hit.control;
        if (controlExists(was)) was->DragOver(source, hit.x, hit.y, vbLeave);
        if (g_drag.source && hit.control) hit.control->DragOver(source, hit.x, hit.y, vbEnter);
    } else if (hit.control) {
        hit.control->DragOver(source, hit.x, hit.y, vbOver);
    }
}

void dropAt(const HitPoint& hit) {
    Control* source = g_drag.source;
    endDrag();
    struct Dropping {
        Control* was = g_dropping;
        explicit Dropping(Control* source) { g_dropping = source; }
        Dropping(const Dropping&) = delete;
        Dropping& operator=(const Dropping&) = delete;
        ~Dropping() { g_dropping = was; }
    } dropping(source);
    if (hit.control && controlExists(hit.control)) hit.control->DragDrop(source, hit.x, hit.y);
}

// Watches the mouse for drags of controls: a left press on an automatic-drag control starts
// one; while one runs, moves go to the controls under the pointer and the release drops.
class DragWatch : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* e) override {
        const auto type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!w) return false;
        auto* m = static_cast<QMouseEvent*>(e);
        if (!g_drag.source) {
            if (type != QEvent::MouseButtonPress || m->button() != Qt::LeftButton) return false;
            const HitPoint hit = controlAt(w, m->position().toPoint());
            if (!hit.control || hit.control->DragMode() != vbAutomatic || !hit.control->Enabled())
                return false;
            hit.control->Drag(vbBeginDrag);
            dragTo(hit);
            return true; // the press starts the drag and is no press of the control
        }
        if (!controlExists(g_drag.source)) {
            endDrag();
            return false;
        }
        const HitPoint hit = controlAtGlobal(m->globalPosition().toPoint());
        if (type == QEvent::MouseMove) {
            dragTo(hit);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            QPointer<QObject> alive(object);
            dropAt(hit);
            return !alive; // the release still ends the press on the control it began on
        }
        return true;
    }
};

void watchDrags() {
    static DragWatch* watch = nullptr;
    if (!watch) {
        watch = new DragWatch;
        ensureApplication()->installEventFilter(watch);
    }
}

} // namespace

} // namespace detail

bool dragCarried(const Control& source) {
    return detail::g_drag.source == &source || detail::g_dropping == &source;
}

void Control::DragMode(int mode) {
    dragMode_ = mode == vbAutomatic ? vbAutomatic : vbManual;
    if (dragMode_ == vbAutomatic) detail::watchDrags();
}

void Control::DragIcon(const forms::Picture& pic) {
    dragIcon_ = pic;
    if (detail::g_drag.source == this) detail::showDragPointer();
}

void Control::Drag(int action) {
    using detail::g_drag;
    switch (action) {
    case vbBeginDrag:
        detail::watchDrags();
        if (g_drag.source == this) return;
        if (g_drag.source) detail::endDrag();
        g_drag.source = this;
        detail::showDragPointer();
        break;
    case vbEndDrag:
        if (g_drag.source == this) detail::dropAt(g_drag.last);
        break;
    default:
        if (g_drag.source == this) detail::endDrag();
        break;
    }
}

} // namespace forms
