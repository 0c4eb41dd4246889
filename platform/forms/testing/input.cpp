/*
 * Drives controls with synthetic mouse, wheel and key events and reads back what they show. Input
 * functions resolve a control to the widget that takes its events, and mouse and wheel ones to a
 * pixel point in it as well; presses and keys also make its window active first. Most events go
 * straight to that widget, while queued clicks and keys meant for a whole window go to the
 * window's handle, so that Qt picks the receiver. The functions that check visibility or count
 * objects settle pending work first, so they see the finished state.
 */
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/wheel.h"

#include "platform/forms/internal/form_state.h"
#include "platform/forms/internal/qt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

namespace forms::testing {

using detail::Access;

namespace {

// The widget that takes input for a control and the control's origin in it (pixels).
QWidget* target(Control& c, QPoint& origin) {
    origin = QPoint(0, 0);
    // Tested before the peer, because a drawing surface can have a peer as well and its input
    // belongs to the canvas host.
    if (auto* s = dynamic_cast<DrawingSurface*>(&c)) return Access::canvas(*s).host;
    if (detail::Peer* p = Access::peer(c)) {
        // Lists and list views take the mouse in the viewport of the list shown: below a list
        // view's column headers, inside the frame.
        QWidget* outer = p->widget;
        QAbstractScrollArea* area = qobject_cast<QListView*>(outer);
        if (auto* stack = qobject_cast<QStackedWidget*>(outer))
            area = qobject_cast<QAbstractItemView*>(stack->currentWidget());
        if (!area) return outer;
        // The viewport begins inside the outer widget, so the origin comes out negative: with the
        // viewport at (2, 22), the control's point (10, 30) becomes (8, 8) in the viewport.
        origin = area->viewport()->mapFrom(outer, QPoint(0, 0));
        return area->viewport();
    }
    Container* parent = c.Parent();
    // Without a peer the container's host takes the event, and the origin is the control's place
    // in that host. With no container the widget is null.
    origin = detail::pixelRect(Access::at(c)).topLeft();
    return parent ? detail::childHost(*parent) : nullptr;
}

QPoint at(Control& c, int xTwips, int yTwips, QWidget*& w) {
    QPoint origin;
    w = target(c, origin);
    return origin + QPoint(twipsToPixels(xTwips), twipsToPixels(yTwips));
}

// For a list this is the centre of its viewport, not of the outer widget, since that is what
// target returns. A windowless control uses the centre of its rectangle in the container, as the
// centre of w would hit whatever lies in the middle of the container.
QPoint middle(Control& c, QWidget*& w) {
    QPoint origin;
    w = target(c, origin);
    if (dynamic_cast<DrawingSurface*>(&c) || Access::peer(c)) return w->rect().center();
    return detail::pixelRect(Access::at(c)).center();
}

// A user's press lands in the active window: the one under the pointer becomes active first.
void activateWindowOf(QWidget* w) {
    if (w && QApplication::activeWindow() != w->window()) QApplication::setActiveWindow(w->window());
}

// Any value but the right or middle button counts as left, 0 included, so mouseMove tests for "no
// button" before it calls this.
Qt::MouseButton qtButton(int b) {
    return b == vbRightButton ? Qt::RightButton : b == vbMiddleButton ? Qt::MiddleButton : Qt::LeftButton;
}

Qt::KeyboardModifiers qtModifiers(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & vbAltMask) m |= Qt::AltModifier;
    return m;
}

QWidget* keyTarget(Control& c) {
    QPoint origin;
    QWidget* w = target(c, origin);
    // Only an editable combo box has a line edit; any other takes the keys itself.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) return combo->lineEdit();
    if (auto* view = w ? qobject_cast<QAbstractItemView*>(w->parentWidget()) : nullptr)
        return view; // keys go to the list, not its viewport
    return w;
}

} // namespace

void click(Control& c) {
    QWidget* w;
    const QPoint p = middle(c, w);
    activateWindowOf(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

void doubleClick(Control& c) {
    QWidget* w;
    const QPoint p = middle(c, w);
    activateWindowOf(w);
    // As the window system reports it: press, release, the second press as a double click, release.
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

void queueClick(Control& c) {
    QWidget* w;
    const QPoint p = middle(c, w);
    activateWindowOf(w);
    // The window system deals in top-level windows, so the event needs the top-level handle and a
    // point mapped from the widget to that window.
    QWindow* window = w->window()->windowHandle();
    const QPointF local = w->mapTo(w->window(), p);
    const QPointF global = w->mapToGlobal(p);
    using Queue = QWindowSystemInterface::AsynchronousDelivery;
    // The first button argument is what is held after the event, the second what changed: left and
    // left for the press, none and left for the release.
    QWindowSystemInterface::handleMouseEvent<Queue>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                    QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queue>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                    QEvent::MouseButtonRelease);
}

void mouseDown(Control& c, int x, int y, int button, int shift) {
    QWidget* w;
    const QPoint p = at(c, x, y, w);
    activateWindowOf(w);
    QTest::mousePress(w, qtButton(button), qtModifiers(shift), p);
}

void mouseMove(Control& c, int x, int y, int button) {
    QWidget* w;
    const QPoint p = at(c, x, y, w);
    // Built by hand because QTest's mouse move takes no held buttons, and a move without them
    // would not count as a drag. The event's own button stays NoButton, as a move changes none.
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton,
                  button ? Qt::MouseButtons(qtButton(button)) : Qt::MouseButtons(), Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void mouseUp(Control& c, int x, int y, int button) {
    QWidget* w;
    // Worked out afresh, so the release is relative to where the control is now, even if a handler
    // moved it since the press.
    const QPoint p = at(c, x, y, w);
    QTest::mouseRelease(w, qtButton(button), {}, p);
}

// A drag from (0, 0) to (300, 100) moves to (150, 50), then to (300, 100), and is released there.
// All points are relative to `c`, also when they lie outside it.
void drag(Control& c, int fromX, int fromY, int toX, int toY) {
    mouseDown(c, fromX, fromY);
    mouseMove(c, (fromX + toX) / 2, (fromY + toY) / 2, vbLeftButton);
    mouseMove(c, toX, toY, vbLeftButton);
    mouseUp(c, toX, toY);
}

void wheel(Control& c, int notches) {
    QWidget* w;
    const QPoint p = middle(c, w);
    // Qt counts 120 units of angle for one notch: 2 notches give 240, turning away from the user,
    // and negative values turn towards the user.
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void typeText(Control& c, const std::string& text) {
    QWidget* target = keyTarget(c);
    activateWindowOf(target);
    QTest::keyClicks(target, detail::qstr(text));
}

namespace {

Qt::Key qtKey(int vbKey) {
    Qt::Key key;
    // Letters must come in upper case, where the codes equal Qt's. Lower-case ones miss this
    // range: 'a' (97) ends as Key_unknown, and 'p' (112) is taken for F1.
    if ((vbKey >= 'A' && vbKey <= 'Z') || (vbKey >= '0' && vbKey <= '9'))
        key = Qt::Key(vbKey);
    else if (vbKey >= 112 && vbKey <= 135)
        key = Qt::Key(Qt::Key_F1 + (vbKey - 112));
    else {
        switch (vbKey) {
        case 8: key = Qt::Key_Backspace; break;
        case 9: key = Qt::Key_Tab; break;
        case 13: key = Qt::Key_Return; break;
        case 27: key = Qt::Key_Escape; break;
        case 32: key = Qt::Key_Space; break;
        case 33: key = Qt::Key_PageUp; break;
        case 34: key = Qt::Key_PageDown; break;
        case 35: key = Qt::Key_End; break;
        case 36: key = Qt::Key_Home; break;
        case 37: key = Qt::Key_Left; break;
        case 38: key = Qt::Key_Up; break;
        case 39: key = Qt::Key_Right; break;
        case 40: key = Qt::Key_Down; break;
        case 45: key = Qt::Key_Insert; break;
        case 46: key = Qt::Key_Delete; break;
        default: key = Qt::Key_unknown; break;
        }
    }
    return key;
}

// The text a key types, as the X server gives it with the key: letters in their case, the
// control characters of Enter, Escape, Tab and the erasing keys.
QString keyText(int vbKey, int shift) {
    const bool typing = (vbKey >= 'A' && vbKey <= 'Z') || (vbKey >= '0' && vbKey <= '9') || vbKey == 32;
    // With Ctrl or Alt held the key counts as a command and carries no text.
    if (shift & (vbCtrlMask | vbAltMask)) return {};
    if (typing) {
        // The key code stands for the upper-case letter, so it is lowered unless Shift is held: 65
        // gives "a", with Shift "A".
        const QChar c(vbKey);
        return (shift & vbShiftMask) ? QString(c) : QString(c.toLower());
    }
    switch (vbKey) {
    case 8: return QStringLiteral("\b");
    case 9: return QStringLiteral("\t");
    case 13: return QStringLiteral("\r");
    case 27: return QStringLiteral("\x1b");
    case 46: return QStringLiteral("\x7f");
    default: return {};
    }
}

} // namespace

void pressKey(Control& c, int vbKey, int shift) {
    QWidget* target = keyTarget(c);
    // Keys reach the active window, as they would when the user types; shortcuts need it.
    activateWindowOf(target);
    QTest::keyClick(target, qtKey(vbKey), qtModifiers(shift));
}

void pressKeyInWindow(Control& c, int vbKey, int shift) {
    // keyTarget serves only to find the window here; the key goes to the window's handle, not to
    // that widget.
    QWidget* window = keyTarget(c)->window();
    activateWindowOf(window);
    QTest::keyClick(window->windowHandle(), qtKey(vbKey), qtModifiers(shift));
}

// With 2 repeats six events arrive: the press, two pairs of release and press marked as repeats,
// and the unmarked release that ends the hold. Each is handled before the next is sent. The handle
// is fetched once, so the window must outlast the whole hold.
void holdKeyInWindow(Control& c, int vbKey, int shift, int repeats) {
    QWidget* window = keyTarget(c)->window();
    activateWindowOf(window);
    QWindow* handle = window->windowHandle();
    const Qt::Key key = qtKey(vbKey);
    const Qt::KeyboardModifiers modifiers = qtModifiers(shift);
    const QString text = keyText(vbKey, shift);
    using Delivery = QWindowSystemInterface::SynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Delivery>(handle, QEvent::KeyPress, key, modifiers, text);
    // The keyboard's repeats, as the X server sends them (a release and a press at one time) and
    // the window system marks them.
    for (int i = 0; i < repeats; ++i) {
        QWindowSystemInterface::handleKeyEvent<Delivery>(handle, QEvent::KeyRelease, key, modifiers, text,
                                                         true);
        QWindowSystemInterface::handleKeyEvent<Delivery>(handle, QEvent::KeyPress, key, modifiers, text,
                                                         true);
    }
    QWindowSystemInterface::handleKeyEvent<Delivery>(handle, QEvent::KeyRelease, key, modifiers, text);
}

void pressCloseBox(Control& form) {
    // close() asks through a close event that can be refused, so the window may still be open
    // afterwards. A form without a widget is left alone.
    if (detail::Peer* p = Access::peer(form); p && p->widget) p->widget->close();
}

namespace {
// An item's caption: its text without the shortcut shown after a tab.
std::string captionOf(const QAction* a) { return a->text().section(QLatin1Char('\t'), 0, 0).toStdString(); }
} // namespace

std::vector<std::string> menuBarCaptions(Control& form) {
    std::vector<std::string> captions;
    detail::Peer* p = Access::peer(form);
    if (!p || !p->widget) return captions;
    for (QMenuBar* bar : p->widget->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden()) continue;
        for (QAction* a : bar->actions()) captions.push_back(captionOf(a));
    }
    return captions;
}

int objectsHeldBy(Control& form) {
    settle();
    // What was let go waits for the event loop's deferred deletions, which no loop runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    detail::Peer* p = Access::peer(form);
    if (!p || !p->widget) return 0;
    // The search goes through all levels below the window; the window itself is not counted.
    return static_cast<int>(p->widget->window()->findChildren<QObject*>().size());
}

bool keepsItsSize(Control& form) {
    detail::Peer* p = Access::peer(form);
    if (!p || !p->widget) return false;
    const QWidget& w = *p->widget->window();
    return w.minimumSize() == w.maximumSize() && w.maximumSize() == w.size() &&
           !(w.windowFlags() & Qt::WindowMaximizeButtonHint);
}

bool inView(Control& c) {
    settle();
    detail::Peer* p = Access::peer(c);
    // A control without a peer is judged in its container's host, with its rectangle in that
    // host's pixels.
    QWidget* w = p ? p->widget.data() : (c.Parent() ? detail::childHost(*c.Parent()) : nullptr);
    if (!w || !w->isVisible()) return false;
    const QRect r = p ? w->rect()
                      : QRect(twipsToPixels(c.Left()), twipsToPixels(c.Top()), twipsToPixels(c.Width()),
                              twipsToPixels(c.Height()));
    // Nothing of the rectangle may remain once the visible region is taken away: if only the first
    // 80 columns of a 100 by 20 control show, 20 by 20 remain and the answer is false.
    return QRegion(r).subtracted(w->visibleRegion()).isEmpty();
}

bool scrollToShow(Control& c) {
    detail::Peer* p = Access::peer(c);
    QWidget* w = p ? p->widget.data() : (c.Parent() ? detail::childHost(*c.Parent()) : nullptr);
    if (!w) return false;
    // The search below only steps forward at first, so it has to start with each shown bar at its
    // minimum.
    for (QScrollBar* bar : w->window()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->isHidden()) continue;
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
    }
    if (inView(c)) return true;
    // Down first, then across, then both together, as a user looks for it.
    QList<QScrollBar*> bars = w->window()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly);
    // Qt::Vertical has the greater value, so this order puts vertical bars first.
    std::sort(bars.begin(), bars.end(),
              [](QScrollBar* a, QScrollBar* b) { return a->orientation() > b->orientation(); });
    for (QScrollBar* bar : bars) {
        if (bar->isHidden()) continue;
        // A bar that does not bring the control into view stays at its maximum while the next one
        // is tried, so the horizontal search runs along the bottom edge.
        while (bar->value() < bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            if (inView(c)) return true;
        }
    }
    // With the horizontal bars now at their far end, stepping back up covers what lies to the
    // right above the bottom. A successful search leaves the bars where the control came into
    // view.
    for (QScrollBar* bar : bars) {
        if (bar->isHidden() || bar->orientation() != Qt::Vertical) continue;
        while (bar->value() > bar->minimum()) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            if (inView(c)) return true;
        }
    }
    return false;
}

namespace {

// The match is exact and keeps any access-key ampersand: "&Open\tCtrl+O" is found by "&Open", not
// by "Open". Of equal captions the first wins.
QAction* actionNamed(const QList<QAction*>& actions, const std::string& caption) {
    for (QAction* a : actions)
        if (captionOf(a) == caption) return a;
    return nullptr;
}

} // namespace

std::vector<std::string> openMenu(Control& form, const std::vector<std::string>& path,
                                  const std::string& hostPngPath) {
    std::vector<std::string> captions;
    detail::Peer* p = Access::peer(form);
    if (!p || !p->widget || path.empty()) return captions;
    QWidget* window = p->widget;
    QAction* top = nullptr;
    QMenuBar* bar = nullptr;
    // The first shown bar that holds the top caption is used; bars without it are passed over.
    for (QMenuBar* b : window->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
        if (!b->isHidden() && (top = actionNamed(b->actions(), path[0]))) {
            bar = b;
            break;
        }
    if (!top || !top->menu()) return captions;
    bar->setActiveAction(top); // pops the menu up, as a click on the bar does
    QCoreApplication::processEvents();
    std::vector<QMenu*> open;
    // Taken from what really popped up, not from the action's menu: if no popup is open by now,
    // the list stays empty and so does the result.
    if (auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open.push_back(shown);
    for (std::size_t i = 1; i < path.size() && !open.empty(); ++i) {
        QAction* item = actionNamed(open.back()->actions(), path[i]);
        if (!item || !item->menu()) {
            open.clear();
            break;
        }
        open.back()->setActiveAction(item);
        // The item's top right corner, in screen coordinates, puts the submenu beside its item.
        // The events processed next let it show before its own items are looked up.
        item->menu()->popup(open.back()->mapToGlobal(open.back()->actionGeometry(item).topRight()));
        QCoreApplication::processEvents();
        open.push_back(item->menu());
    }
    if (!open.empty()) {
        for (QAction* a : open.back()->actions())
            captions.push_back(a->isSeparator() ? std::string("-") : captionOf(a));
        if (!hostPngPath.empty()) {
            // Popups are windows of their own and missing from a grab of the form, so each is
            // painted on at its place relative to the form. Outer menus come first, so that
            // submenus lie on top.
            QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QPainter painter(&shot);
            for (QMenu* m : open)
                painter.drawImage(window->mapFromGlobal(m->mapToGlobal(QPoint(0, 0))), m->grab().toImage());
            painter.end();
            shot.save(QString::fromStdString(hostPngPath), "PNG");
        }
    }
    // Innermost first, so that no menu closes before the submenu opened from it.
    for (auto it = open.rbegin(); it != open.rend(); ++it) (*it)->close();
    settle();
    return captions;
}

Picture grab(Control& c) {
    if (auto* f = dynamic_cast<Form*>(&c)) {
        QWidget* window = Access::peer(*f)->widget;
        QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // What lies outside the window's outline is not part of it: black in the picture.
        if (const QRegion& outline = detail::formRegion(*f); !outline.isEmpty()) {
            QPainter p(&shot);
            // The clip is the picture minus the outline, so the black fill touches only what lies
            // outside the form's shape.
            p.setClipRegion(QRegion(shot.rect()).subtracted(outline));
            p.fillRect(shot.rect(), Qt::black);
        }
        return detail::makePicture(shot);
    }
    QPoint origin;
    QWidget* w = target(c, origin);
    if (dynamic_cast<DrawingSurface*>(&c) || !Access::peer(c)) {
        // A control without a peer is cut out of its container's host, so the picture also holds
        // whatever the container shows in that rectangle.
        if (!Access::peer(c))
            return detail::makePicture(
                w->grab(detail::pixelRect(Access::at(c))).toImage().convertToFormat(QImage::Format_RGB32));
        w = Access::peer(c)->widget;
    } else {
        // The peer's outer widget replaces the one target gave, so a list is pictured with its
        // frame and headers, not just its viewport.
        w = Access::peer(c)->widget;
    }
    return detail::makePicture(w->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

bool grabPng(Control& c, const std::string& hostPath) {
    const Picture shot = grab(c);
    const QImage* img = detail::imageOf(shot);
    // False both when there is no image and when the file cannot be written.
    return img && img->save(detail::qstr(hostPath), "PNG");
}

std::int32_t pixel(const Picture& p, int x, int y) {
    const QImage* img = detail::imageOf(p);
    if (!img || x < 0 || y < 0 || x >= img->width() || y >= img->height()) return -1;
    return std::int32_t(detail::fromQColor(QColor(img->pixel(x, y))));
}

int pixelsOfColour(Control& c, std::int32_t colour) {
    const Picture shot = grab(c);
    const QImage* img = detail::imageOf(shot);
    if (!img) return 0;
    // rgb() gives an opaque value and the loop forces the alpha byte of each pixel as well, so
    // only red, green and blue decide. Each match adds 1.
    const QRgb wanted = detail::qcolour(Colour(colour)).rgb();
    int n = 0;
    for (int y = 0; y < img->height(); ++y)
        for (int x = 0; x < img->width(); ++x) n += (img->pixel(x, y) | 0xFF000000u) == wanted;
    return n;
}

// A zero timer fires in whichever event loop runs next, nested ones included; a call to settle can
// therefore run it too.
void post(std::function<void()> fn) { QTimer::singleShot(0, std::move(fn)); }

void settle() {
    // Events go first, as handling them may unload forms, which the next call then collects.
    QCoreApplication::processEvents();
    detail::collectUnloaded();
}

} // namespace forms::testing
