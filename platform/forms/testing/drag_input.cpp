/*
 * Acts out drags with hand-made Qt events, so no real pointer or other program is needed. Both
 * drags first resolve a control to a widget and a pixel point in it. A drag between controls then
 * runs in global coordinates as press, moves and release on the source's widget, while a file drop
 * sends enter, move and drop to the target's.
 */
#include "platform/forms/testing/drag_input.h"

#include "platform/forms/internal/drag_routing.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/pointer_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

namespace forms::testing {

using detail::Access;

// A negative xTwips picks the centre, whatever yTwips holds. A control with neither a peer nor a
// drawing surface is measured by its own rectangle inside the widget.
QWidget* pointerWindow(Control& c, int xTwips, int yTwips, QPoint& local) {
    QWidget* w = detail::dropWindowOf(c);
    const bool windowless = !Access::peer(c) && !dynamic_cast<DrawingSurface*>(&c);
    const QRect r = windowless ? detail::pixelRect(Access::at(c)) : w->rect();
    local = xTwips < 0 ? r.center() : r.topLeft() + QPoint(twipsToPixels(xTwips), twipsToPixels(yTwips));
    return w;
}

void dragControl(Control& source, Control& target, int toX, int toY) {
    mouseDown(source, source.Width() / 2, source.Height() / 2);
    QPoint from, to;
    QWidget* sw = pointerWindow(source, -1, -1, from);
    QWidget* tw = pointerWindow(target, toX, toY, to);
    const QPoint start = sw->mapToGlobal(from), end = tw->mapToGlobal(to);
    for (int step = 1; step <= 3; ++step) {
        // The last step lands exactly on `end`: over 90 pixels the moves fall at 30, 60 and 90.
        const QPoint global = start + (end - start) * step / 3;
        QMouseEvent move(QEvent::MouseMove, sw->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(sw, &move);
    }
    QTest::mouseRelease(sw, Qt::LeftButton, {}, sw->mapFromGlobal(end));
}

bool dropFiles(Control& target, const std::vector<std::string>& hostPaths) {
    QPoint at;
    QWidget* w = pointerWindow(target, -1, -1, at);
    // The drop lands in the innermost window at that point (a combo box's edit field).
    if (QWidget* inner = w->childAt(at)) {
        at = inner->mapFrom(w, at);
        w = inner;
    }
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& p : hostPaths) urls << QUrl::fromLocalFile(detail::qstr(p));
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // Qt sends moves and the drop only to a widget that accepted the enter.
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    return drop.isAccepted();
}

} // namespace forms::testing
