/*
 * Plays mouse input into the Qt item views behind list views and list boxes. The helpers first let
 * the event loop settle, then find the item view behind the control; those that aim at a row
 * scroll it into sight and take the centre of its rectangle. Mouse events go to the viewport
 * rather than the view, because Qt's scrolling views take their mouse there and rectangles are
 * measured in its coordinates. List view indexes count from 1 and list box rows from 0, so the box
 * helpers add one before using the shared row lookup.
 */
#include "platform/forms/testing/view_input.h"

#include "platform/forms/internal/qt.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/pointer_window.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

namespace forms::testing {

namespace {

// The view is looked up on each call because the stack's current page can change. Null when the
// widget is not a stack or its current page is not an item view.
QAbstractItemView* shownView(ListView& view) {
    settle(); // the view catches up with its rows on the next turn of the event loop
    auto* stack = qobject_cast<QStackedWidget*>(detail::Access::peer(view)->widget.data());
    return stack ? qobject_cast<QAbstractItemView*>(stack->currentWidget()) : nullptr;
}

// Index 1 is model row 0. The scroll has to come before the rectangle is read, since visualRect
// moves with the scroll position.
QPoint rowPoint(QAbstractItemView* v, int index) {
    const QModelIndex at = v->model()->index(index - 1, 0);
    v->scrollTo(at);
    return v->visualRect(at).center();
}

Qt::KeyboardModifiers modifiers(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    return m;
}

} // namespace

void clickItem(ListView& view, int index, int button, int shift) {
    QAbstractItemView* v = shownView(view);
    const QPoint p = rowPoint(v, index);
    QApplication::setActiveWindow(v->window());
    // Any button other than vbRightButton is played as the left one.
    QTest::mouseClick(v->viewport(), button == vbRightButton ? Qt::RightButton : Qt::LeftButton,
                      modifiers(shift), p);
}

void dragItem(ListView& view, int index, Control& target, int xTwips, int yTwips) {
    QAbstractItemView* v = shownView(view);
    const QPoint p = rowPoint(v, index);
    QApplication::setActiveWindow(v->window());
    QTest::mousePress(v->viewport(), Qt::LeftButton, {}, p);
    // Qt begins a drag only once the pointer has moved past its start distance, 10 pixels by
    // default. The moves land 8, 16 and 24 pixels below the press, so the second one passes it.
    for (int step = 1; step <= 3; ++step) {
        const QPoint to = p + QPoint(0, 8 * step);
        QMouseEvent move(QEvent::MouseMove, to, v->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &move);
    }
    // As a pointer's: over the target, and let go there; the release goes to the viewport that
    // took the press (a release sent to the target itself would also click it).
    QPoint local;
    QWidget* over = pointerWindow(target, xTwips, yTwips, local);
    const QPoint global = over->mapToGlobal(local);
    // The end point is given in the viewport's own coordinates although it lies over another
    // widget, so it may be negative or beyond the viewport's size.
    const QPoint end = v->viewport()->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, end, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &move);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, end);
    settle();
}

void doubleClickItem(ListView& view, int index) {
    QAbstractItemView* v = shownView(view);
    const QPoint p = rowPoint(v, index);
    QApplication::setActiveWindow(v->window());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, p);
}

void queueDoubleClickItem(ListView& view, int index) {
    QAbstractItemView* v = shownView(view);
    const QPoint p = rowPoint(v, index);
    const QPoint global = v->viewport()->mapToGlobal(p);
    // Each posted event belongs to Qt's queue, which deletes it after delivery. `held` is the
    // button state after the event, hence none on a release.
    const auto post = [&](QEvent::Type type, Qt::MouseButtons held) {
        QCoreApplication::postEvent(v->viewport(), new QMouseEvent(type, QPointF(p), QPointF(global),
                                                                   Qt::LeftButton, held, Qt::NoModifier));
    };
    post(QEvent::MouseButtonPress, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, Qt::NoButton);
    post(QEvent::MouseButtonDblClick, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, Qt::NoButton);
}

// Does nothing when the control's widget is not itself an item view.
void doubleClickRow(Control& box, int row) {
    settle();
    auto* v = qobject_cast<QAbstractItemView*>(detail::Access::peer(box)->widget.data());
    if (!v) return;
    const QPoint p = rowPoint(v, row + 1);
    QApplication::setActiveWindow(v->window());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    // As a window gets a real double click: its second press comes as the double click alone.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(p), QPointF(v->viewport()->mapToGlobal(p)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &second);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, p);
}

void tripleClickRow(Control& box, int row) {
    doubleClickRow(box, row);
    // The view and the row's point are looked up again, because handlers of the double click have
    // run by now and may have changed the rows.
    auto* v = qobject_cast<QAbstractItemView*>(detail::Access::peer(box)->widget.data());
    if (v) QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, rowPoint(v, row + 1));
}

void clickColumnHeader(ListView& view, int index) {
    auto* tree = qobject_cast<QTreeView*>(shownView(view));
    if (!tree) return;
    QHeaderView* h = tree->header();
    // The section's position already allows for sideways scrolling. A column that starts at 100
    // and is 60 wide is clicked at 130.
    const int x = h->sectionViewportPosition(index - 1) + h->sectionSize(index - 1) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
}

int itemTextRoom(ListView& view, int index) {
    QAbstractItemView* v = shownView(view);
    const QModelIndex at = v->model()->index(index - 1, 0);
    const QString text = at.data(Qt::DisplayRole).toString();
    // Without an icon size of its own the view is reckoned with a 16 pixel icon. A place 120 wide
    // with a text of 110 then leaves 120 - 16 - 110 = -6, a cut text.
    const int icon = v->iconSize().isValid() ? v->iconSize().width() : 16;
    return v->visualRect(at).width() - icon - v->fontMetrics().horizontalAdvance(text);
}

int cutRowPixels(Control& box) {
    settle();
    auto* v = qobject_cast<QAbstractItemView*>(detail::Access::peer(box)->widget.data());
    // The first row's height stands for every row: a viewport 100 high with rows of 16 cuts off
    // 100 % 16 = 4. No view or no rows gives 0, which also keeps the division from a zero.
    const int row = v && v->model()->rowCount() > 0 ? v->sizeHintForRow(0) : 0;
    return row > 0 ? v->viewport()->height() % row : 0;
}

} // namespace forms::testing
