#pragma once
// Scroll bars on a form's client area. A window that the work area made smaller than its program
// asked keeps every control within reach: its client surface keeps the room its controls take,
// and the part that shows is scrolled over it. Windows that got their size show no bars.
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScrollBar;
class QWidget;

namespace forms::detail {

// Where the parts of a client area go: the part that shows, the surface beneath it, and which
// scroll bars stand along its edges (each `bar` pixels thick).
struct ClientLayout {
    QRect view;
    QSize surface;
    bool across = false; // the bar along the foot
    bool down = false;   // the bar along the right
};

// The layout of `area` over a surface that needs `extent`; a bar only where the extent does not
// fit, and the other bar too where the first one takes the room the extent needed.
ClientLayout clientLayout(const QRect& area, const QSize& extent, int bar);

class ClientScroller {
public:
    // `view` is the widget the surface lives in, a child of the window.
    explicit ClientScroller(QWidget& window);
    ~ClientScroller();
    ClientScroller(const ClientScroller&) = delete;
    ClientScroller& operator=(const ClientScroller&) = delete;
    QWidget* view() const { return view_; }

    // Lays out the client area of `area` over `surface` (the form's drawing surface) needing
    // `extent`; the scroll bars' values are kept where they still fit.
    void lay(const QRect& area, QWidget& surface, const QSize& extent);
    // Scrolls the least that brings `rect` (in the surface's pixels) into view.
    void show(const QRect& rect);
    bool scrolls() const;

private:
    void follow();

    QWidget& window_;
    QWidget* view_;
    QPointer<QWidget> surface_;
    QScrollBar* across_ = nullptr;
    QScrollBar* down_ = nullptr;
    QWidget* corner_ = nullptr;
    QMetaObject::Connection focusWatch_;
};

} // namespace forms::detail
