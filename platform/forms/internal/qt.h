#pragma once
// Qt side of the toolkit, shared by its .cpp files only; never included by program code.
#include "platform/forms/form.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace forms::detail {

QApplication* ensureApplication();
bool applicationAlive();
// True once the process has begun to exit (static objects are being destroyed).
bool processExiting();

QColor qcolour(Colour c); // resolves system colours
Colour fromQColor(const QColor& c);
QFont qfont(const Font& f);
QRect pixelRect(const Rect& twips);
QString qstr(const std::string& s);
std::string str(const QString& s);
int shiftState(Qt::KeyboardModifiers m);
int vbKeyCode(int qtKey);
QCursor cursorFor(int mousePointer);

struct PictureData {
    QImage image;
    PictureType type = PictureType::Bitmap;
    // A part of a larger picture: the whole picture's size and where the part lies in it.
    QSize whole;
    QPoint origin;
};
Picture makePicture(QImage image, PictureType type = PictureType::Bitmap);
const QImage* imageOf(const Picture& p);
// Readers allocate no more than the largest picture the toolkit takes needs, and a header that
// claims more pixels than that is refused before anything is decoded.
void limitAllocation(QImageReader& reader);
bool pastPixelLimit(const QSize& size);
// Reads the reader's picture (`whole` pixels) shrunk to `target` where that is smaller, through
// the decoder's quick reduced-size decoding and a smooth shrink; an invalid target reads it whole.
// Null when it cannot be read.
QImage readShrunk(QImageReader& reader, const QSize& whole, const QSize& target);

// The window of a windowed control.
class Peer {
public:
    Peer(Control& owner, QWidget* widget);
    virtual ~Peer();
    Control& owner;
    QPointer<QWidget> widget;
};

// Everything the implementation reaches inside the public classes.
struct Access {
    static Rect& at(Control& c) { return c.at_; }
    static CommonProps& common(Control& c) { return c.common_; }
    static Peer* peer(Control& c) { return c.peer_; }
    static void setPeer(Control& c, Peer* p) { c.peer_ = p; }
    static std::vector<Control*>& children(Container& c) { return c.children_; }
    static Canvas& canvas(DrawingSurface& s) { return *s.canvas_; }
    static void paint(Control& c, Painter& p) { c.paint(p); }
    static bool takesMouseAt(const Control& c, int x, int y) { return c.takesMouseAt(x, y); }
    static const Font* font(const Control& c) { return c.font(); }
    static Form::State& state(Form& f) { return *f.s_; }
    static void unloading(Control& c) { c.unloading(); }
    static void menusChanged(Form& f) { f.menusChanged(); }
};

// Hands windowless controls what they need to paint: the painter and their pixel rectangle.
class Painter {
public:
    Painter(QPainter& p, QRect r, bool enabled) : painter(p), rect(r), enabled(enabled) {}
    QPainter& painter;
    QRect rect;   // the control's rectangle in its container, pixels
    bool enabled; // container and control enabled
};

// The widget that children of a container live in (a form's client area, a picture box, a frame).
QWidget* childHost(Container& c);
// Creates the peer of a windowed control with its widget placed in its container.
void attachWidget(Control& c, QWidget* widget);
// Which control of a container takes the mouse at a pixel point: a windowless child or the
// container itself.
Control* windowlessAt(Container& c, QPoint px);

// A form's client area (where its controls live) and its model of the focused control.
QWidget* formSurface(Form& f);
void formSetActiveControl(Form& f, Control* c);

// Focus model: moves the focus to a control, firing LostFocus and GotFocus.
void moveFocus(Control* to);
Form* activeForm();
// Forms mark themselves active on Show and on window activation.
void activate(Form* f);

// Runs the mouse events of a control for one press, move or release (button 0 on move).
void mouseDown(Control& c, int button, int shift, float x, float y);
void mouseMove(Control& c, int button, int shift, float x, float y);
void mouseUp(Control& c, int button, int shift, float x, float y);
// Key events, form KeyPreview first; returns false when a handler dropped the key.
bool keyDown(Control& c, int& keyCode, int shift);
bool keyPress(Control& c, int& keyAscii);
void keyUp(Control& c, int& keyCode, int shift);

// Paints a container's windowless children in z-order.
void paintWindowless(Container& c, QPainter& p);

// The widget of a drawing surface (form client area or picture box).
class SurfaceWidget : public QWidget {
public:
    SurfaceWidget(DrawingSurface& owner, QWidget* parent);
    DrawingSurface& owner;
    Control* captured = nullptr; // windowless control holding the mouse between press and release

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    bool event(QEvent*) override;
};

// Mouse routing shared by surfaces and frames: finds the windowless child under the pointer.
bool routeMouse(Container& c, QWidget* w, QMouseEvent* e, Control*& captured, bool surfaceUnits);
bool routeToolTip(Container& c, QWidget* w, QEvent* e);
// After a popup menu has closed: the window under the pointer hears where the pointer rests, as
// from a move of it. The menu took the moves made over it, so marks that follow the pointer (a
// lit menu title) would otherwise stay as they were when it opened.
void reportPointerAfterPopup();

// Generic event bridge for windowed controls' widgets (focus, keys, mouse).
// clicks: the widget has no click of its own, so a release inside it is the control's Click
// (and a double click its DblClick).
void installBridge(Control& c, QWidget* w, bool mouse = true, bool clicks = false);
// The button Escape pressed in a control presses: its form's cancel button, else the nearest
// shown, enabled button captioned "Cancel"; nullptr for none.
CommandButton* escapeButton(Control& c);

// The drawing surface of a form or picture box.
struct Canvas {
    DrawingSurface* owner = nullptr;
    SurfaceProps props;
    QImage image;            // the persistent image; always at least the client size
    QWidget* host = nullptr; // the widget showing it
    ScaleMapping scale;
    double currentX = 0, currentY = 0;
    bool painting = false;

    void resize(int w, int h);
    void clear();
    void setupPen(QPainter& p, QColor c) const;
    void applyMode(QPainter& p) const;
    void changed();                  // repaint the widget
    void changed(const QRect& area); // repaint only that part of it
};

// Pens and brushes of the drawing properties.
void applyDrawMode(QPainter& p, int drawMode, QColor& colour);
Qt::PenStyle penStyleFor(int style, int width);
QBrush brushFor(int fillStyle, QColor colour);

// Fills a Qt menu from a menu's visible items; chosen gets the item picked.
void fillQMenu(class QMenu& target, Menu& source, const std::function<void(Menu*)>& chosen);
// Empties a menu or menu bar that fillQMenu or the menu bar filled. clear() lets go of the items
// but leaves the submenus made for them among its children, which would pile up at every fill.
// A submenu on the screen, or `opening` (about to be), goes once it closes.
void emptyQMenu(class QMenu& menu, const class QMenu* opening = nullptr);
void emptyQMenu(class QMenuBar& bar, const class QMenu* opening = nullptr);

// Forms still loaded, in load order.
std::vector<Form*>& loadedForms();
// Drops a form without running its handlers (End, shutdown).
void disposeSilently(Form& f);
// The program's event loop ends when the last form unloads (runProgram sets this).
void setQuitWhenNoForms(bool on);

// Deletes forms that were unloaded, once no handler of theirs is running.
void collectUnloaded();

} // namespace forms::detail
