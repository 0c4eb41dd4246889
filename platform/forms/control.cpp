#include "platform/forms/control.h"
#include "platform/forms/panel_cancel.h"

#include "platform/forms/buttons.h"
#include "platform/forms/internal/first_focus.h"
#include "platform/forms/internal/held_keys.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/shapes.h"
#include "platform/forms/textbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <map>

namespace forms {

using detail::Access;

Control::Control(Container* parent, Rect at, const CommonProps& common)
    : parent_(parent), at_(at), common_(common) {
    if (parent_) {
        Access::children(*parent_).push_back(this);
    }
}

Control::~Control() {
    if (parent_) {
        auto& kids = Access::children(*parent_);
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
        if (peer_ == nullptr) invalidate();
        if (auto* host = dynamic_cast<detail::SurfaceWidget*>(detail::childHost(*parent_));
            host && host->captured == this)
            host->captured = nullptr;
        Form& f = form();
        if (&f != static_cast<Control*>(this) && f.ActiveControl() == this)
            detail::formSetActiveControl(f, nullptr);
    }
    delete peer_;
}

Form& Control::form() {
    Control* c = this;
    while (c->parent_) c = c->parent_;
    return static_cast<Form&>(*c);
}

void Control::Move(int left, int top, int width, int height) {
    Rect old = at_;
    if (left != kKeep) at_.Left = left;
    if (top != kKeep) at_.Top = top;
    if (width != kKeep) at_.Width = std::max(0, width);
    if (height != kKeep) at_.Height = std::max(0, height);
    if (old == at_) return;
    if (peer_ && peer_->widget) {
        peer_->widget->setGeometry(detail::pixelRect(at_));
    } else if (parent_) {
        if (QWidget* host = detail::childHost(*parent_))
            host->update(detail::pixelRect(old).adjusted(-8, -8, 8, 8));
        invalidate();
    }
}

void Control::Visible(bool v) {
    if (common_.Visible == v) return;
    common_.Visible = v;
    if (peer_ && peer_->widget)
        peer_->widget->setVisible(v);
    else
        invalidate();
}

void Control::Enabled(bool v) {
    if (common_.Enabled == v) return;
    common_.Enabled = v;
    if (peer_ && peer_->widget)
        peer_->widget->setEnabled(v);
    else
        invalidate();
}

void Control::ToolTipText(const std::string& v) {
    common_.ToolTipText = v;
    if (peer_ && peer_->widget) peer_->widget->setToolTip(detail::qstr(v));
}

void Control::MousePointer(int v) {
    common_.MousePointer = v;
    if (peer_ && peer_->widget) peer_->widget->setCursor(detail::cursorFor(v));
}

const forms::Font& Control::Font() const {
    static const forms::Font none;
    const forms::Font* f = font();
    return f ? *f : none;
}

void Control::Font(const forms::Font& f) {
    forms::Font* slot = fontSlot();
    if (!slot || *slot == f) return;
    *slot = f;
    fontChanged();
}

namespace {
// Changes one part of a control's font through its Font setter.
template <class Edit>
void editFont(Control& c, Edit edit) {
    forms::Font f = c.Font();
    edit(f);
    c.Font(f);
}
} // namespace

void Control::FontName(const std::string& name) {
    editFont(*this, [&](forms::Font& f) { f.Name = name; });
}
void Control::FontSize(double points) {
    editFont(*this, [&](forms::Font& f) { f.Size = points; });
}
void Control::FontBold(bool on) {
    editFont(*this, [&](forms::Font& f) { f.Bold = on; });
}
void Control::FontItalic(bool on) {
    editFont(*this, [&](forms::Font& f) { f.Italic = on; });
}
void Control::FontUnderline(bool on) {
    editFont(*this, [&](forms::Font& f) { f.Underline = on; });
}

void Control::fontChanged() {
    if (peer_ && peer_->widget && font()) peer_->widget->setFont(detail::qfont(*font()));
    invalidate();
}

forms::Font Control::inheritFont(Container* parent, const forms::Font& f) {
    if (!f.Name.empty()) return f;
    for (Control* c = parent; c; c = c->parent_)
        if (const forms::Font* own = c->font(); own && !own->Name.empty()) return *own;
    forms::Font standard;
    standard.Name = "MS Sans Serif";
    return standard;
}

void Control::SetFocus() { detail::moveFocus(this); }

void Control::ZOrder(int position) {
    if (peer_ && peer_->widget) {
        position == 0 ? peer_->widget->raise() : peer_->widget->lower();
    }
    if (parent_) {
        auto& kids = Access::children(*parent_);
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
        if (position == 0)
            kids.push_back(this);
        else
            kids.insert(kids.begin(), this);
        if (!peer_) invalidate();
    }
}

namespace {

// A window shown a moment ago is on screen only once the display server has exposed it; until
// then a repaint draws nothing. Wait for that briefly, without taking the user's input, so that
// a Refresh right after Show (a window that then works inside its Load) is seen.
void waitUntilExposed(QWidget* w) {
    QWidget* top = w->window();
    QWindow* handle = top->isVisible() ? top->windowHandle() : nullptr;
    if (!handle) return;
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

} // namespace

void Control::Refresh() {
    invalidate();
    QWidget* w = peer_ ? peer_->widget.data() : (parent_ ? detail::childHost(*parent_) : nullptr);
    if (w) {
        waitUntilExposed(w);
        w->repaint();
    }
}

void Control::invalidate() {
    if (peer_) {
        if (peer_->widget) peer_->widget->update();
        return;
    }
    if (!parent_) return;
    if (QWidget* host = detail::childHost(*parent_))
        host->update(detail::pixelRect(at_).adjusted(-8, -8, 8, 8));
}

Container::Container(Container* parent, Rect at, const CommonProps& common) : Control(parent, at, common) {}

Container::~Container() {
    for (Control* c : children_) c->parent_ = nullptr;
}

namespace detail {

Peer::Peer(Control& o, QWidget* w) : owner(o), widget(w) {}

Peer::~Peer() {
    if (widget && applicationAlive()) delete widget.data();
}

QWidget* childHost(Container& c) {
    if (auto* s = dynamic_cast<DrawingSurface*>(&c)) return Access::canvas(*s).host;
    Peer* p = Access::peer(c);
    return p ? p->widget.data() : nullptr;
}

void attachWidget(Control& c, QWidget* w) {
    Container* parent = c.Parent();
    if (parent) w->setParent(childHost(*parent));
    const CommonProps& common = Access::common(c);
    w->setGeometry(pixelRect(Access::at(c)));
    w->setEnabled(common.Enabled);
    if (!common.ToolTipText.empty()) w->setToolTip(qstr(common.ToolTipText));
    if (common.MousePointer != 0) w->setCursor(cursorFor(common.MousePointer));
    if (const Font* f = Access::font(c)) w->setFont(qfont(*f));
    w->setVisible(common.Visible);
    Access::setPeer(c, new Peer(c, w));
}

Control* windowlessAt(Container& c, QPoint px) {
    auto& kids = Access::children(c);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Control* k = *it;
        if (!k->isWindowless() || !k->Visible() || !k->Enabled()) continue;
        const QRect r = pixelRect(Access::at(*k));
        if (r.contains(px) &&
            Access::takesMouseAt(*k, pixelsToTwips(px.x() - r.x()), pixelsToTwips(px.y() - r.y())))
            return k;
    }
    return nullptr;
}

void paintWindowless(Container& c, QPainter& p) {
    const bool enabled = c.Enabled();
    // A repaint of a few points (an animation) draws only the controls over them: points spread
    // over the window make a region whose bounding box covers every control, the points
    // themselves few. A line's place holds its end points, not a box, so lines are always drawn.
    const QRegion dirty = p.hasClipping() ? p.clipRegion() : QRegion();
    for (Control* k : Access::children(c)) {
        if (!k->isWindowless() || !k->Visible()) continue;
        if (!dirty.isEmpty() && !dynamic_cast<const Line*>(k) &&
            !dirty.intersects(pixelRect(Access::at(*k)).normalized()))
            continue;
        p.save();
        Painter painter(p, pixelRect(Access::at(*k)), enabled && k->Enabled());
        Access::paint(*k, painter);
        p.restore();
    }
}

// ---- focus ----

static bool g_settingQtFocus = false;

void moveFocus(Control* to) {
    Form& f = to->form();
    Control* previous = f.ActiveControl();
    if (previous == to) return;
    // A control whose window holds the keyboard already keeps it where it is: a click gives it
    // to the inner widget that takes keys (a list view's rows, a picture box's surface), which
    // the control's outer window would take from it.
    if (Peer* p = Access::peer(*to); p && p->widget && to != &f) {
        QWidget* focused = QApplication::focusWidget();
        if (focused != p->widget && !p->widget->isAncestorOf(focused)) {
            g_settingQtFocus = true;
            p->widget->setFocus(Qt::OtherFocusReason);
            g_settingQtFocus = false;
        }
    }
    formSetActiveControl(f, to);
    if (previous) previous->LostFocus();
    to->GotFocus();
}

// ---- mouse and keys ----

void mouseDown(Control& c, int button, int shift, float x, float y) { c.MouseDown(button, shift, x, y); }
void mouseMove(Control& c, int button, int shift, float x, float y) { c.MouseMove(button, shift, x, y); }
void mouseUp(Control& c, int button, int shift, float x, float y) { c.MouseUp(button, shift, x, y); }

bool keyDown(Control& c, int& keyCode, int shift) {
    Form& f = c.form();
    if (f.KeyPreview() && &c != &f) {
        f.KeyDown(keyCode, shift);
        if (keyCode == 0) return false;
    }
    c.KeyDown(keyCode, shift);
    return keyCode != 0;
}

bool keyPress(Control& c, int& keyAscii) {
    Form& f = c.form();
    if (f.KeyPreview() && &c != &f) {
        f.KeyPress(keyAscii);
        if (keyAscii == 0) return false;
    }
    c.KeyPress(keyAscii);
    return keyAscii != 0;
}

void keyUp(Control& c, int& keyCode, int shift) {
    Form& f = c.form();
    if (f.KeyPreview() && &c != &f) {
        f.KeyUp(keyCode, shift);
        if (keyCode == 0) return;
    }
    c.KeyUp(keyCode, shift);
}

static int buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

static int buttonsOf(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? vbLeftButton : 0) | (b & Qt::RightButton ? vbRightButton : 0) |
           (b & Qt::MiddleButton ? vbMiddleButton : 0);
}

// Coordinates of a mouse event for the control that gets it: a surface's own scale, else twips
// from the control's top-left corner.
static void unitsFor(Control& c, QPoint localPx, float& x, float& y) {
    if (auto* s = dynamic_cast<DrawingSurface*>(&c)) {
        Canvas& cv = Access::canvas(*s);
        x = float(cv.scale.fromPixelX(localPx.x()));
        y = float(cv.scale.fromPixelY(localPx.y()));
        return;
    }
    x = float(pixelsToTwips(localPx.x()));
    y = float(pixelsToTwips(localPx.y()));
}

// The release that ends a double click is no click of its own.
static bool g_releaseEndsDoubleClick = false;

bool routeMouse(Container& c, QWidget* w, QMouseEvent* e, Control*& captured, bool surfaceUnits) {
    const QPoint pos = e->position().toPoint();
    // The capture lasts while a button is held. A press with no other button down, or a move with
    // none, finds it stale: its release went elsewhere (a popup menu or a modal window opened by
    // the press took it), and the next press belongs to whatever lies under the pointer.
    const Qt::MouseButtons othersHeld = e->buttons() & ~Qt::MouseButtons(e->button());
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove) &&
        othersHeld == Qt::NoButton)
        captured = nullptr;
    Control* target = captured;
    if (!target) {
        target = windowlessAt(c, pos);
        if (!target) target = &c;
    }
    QPoint local = pos;
    if (target != &c) local -= pixelRect(Access::at(*target)).topLeft();
    float x, y;
    if (target == &c && surfaceUnits) {
        unitsFor(c, local, x, y);
    } else {
        x = float(pixelsToTwips(local.x()));
        y = float(pixelsToTwips(local.y()));
    }
    const int shift = shiftState(e->modifiers());
    QPointer<QWidget> guard(w);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (target != &c) captured = target;
        mouseDown(*target, buttonOf(e->button()), shift, x, y);
        break;
    case QEvent::MouseMove: mouseMove(*target, buttonsOf(e->buttons()), shift, x, y); break;
    case QEvent::MouseButtonRelease: {
        captured = nullptr;
        mouseUp(*target, buttonOf(e->button()), shift, x, y);
        if (!guard) return true;
        if (g_releaseEndsDoubleClick) {
            g_releaseEndsDoubleClick = false;
            break;
        }
        // A release inside the control that took the press is a click.
        const QRect r = target == &c ? w->rect() : pixelRect(Access::at(*target));
        if (r.contains(pos) && e->button() == Qt::LeftButton) target->Click();
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (target != &c) captured = target;
        g_releaseEndsDoubleClick = true;
        target->DblClick();
        break;
    default: return false;
    }
    return true;
}

void reportPointerAfterPopup() {
    const QPoint global = QCursor::pos();
    QWidget* under = QApplication::widgetAt(global);
    if (!under || !under->isEnabled() || !under->hasMouseTracking()) return;
    // A window a modal one blocks hears no pointer.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && under->window() != modal) return;
    QMouseEvent move(QEvent::MouseMove, QPointF(under->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                     QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(under, &move);
}

bool routeToolTip(Container& c, QWidget* w, QEvent* e) {
    auto* he = static_cast<QHelpEvent*>(e);
    Control* k = windowlessAt(c, he->pos());
    const std::string& tip = k ? k->ToolTipText() : c.ToolTipText();
    if (tip.empty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(he->globalPos(), qstr(tip), w);
    }
    return true;
}

namespace {

// Translates a windowed control's widget events into the control's events.
class Bridge : public QObject {
public:
    Bridge(Control& c, bool mouse, bool clicks)
        : QObject(nullptr), control_(c), mouse_(mouse), clicks_(clicks) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FocusIn:
            if (!g_settingQtFocus) moveFocus(&control_);
            return false;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (keyHeardAlready(*k)) return false;
            const bool taken = onKey(k);
            keyHeardByControl(*k);
            return taken;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (keyHeardAlready(*k)) return false;
            int code = vbKeyCode(k->key());
            keyUp(control_, code, shiftState(k->modifiers()));
            keyHeardByControl(*k);
            return code == 0;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            if (!mouse_) return false;
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            const float x = float(pixelsToTwips(p.x())), y = float(pixelsToTwips(p.y()));
            const int shift = shiftState(m->modifiers());
            QPointer<QObject> alive(this);
            if (e->type() == QEvent::MouseButtonPress) {
                mouseDown(control_, buttonOf(m->button()), shift, x, y);
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                if (clicks_) {
                    afterDoubleClick_ = true;
                    control_.DblClick();
                }
            } else if (e->type() == QEvent::MouseButtonRelease) {
                mouseUp(control_, buttonOf(m->button()), shift, x, y);
                if (!alive) return true;
                // Controls whose window has no click of its own click on a release inside them.
                if (clicks_ && !afterDoubleClick_ && m->button() == Qt::LeftButton &&
                    static_cast<QWidget*>(parent())->rect().contains(p))
                    control_.Click();
                afterDoubleClick_ = false;
            } else {
                mouseMove(control_, buttonsOf(m->buttons()), shift, x, y);
                // A move without a button is the control's alone: a window that ignores it
                // (a button) would pass it on to its container, whose MouseMove would run too.
                return m->buttons() == Qt::NoButton;
            }
            return false;
        }
        default: return false;
        }
    }

    bool onKey(QKeyEvent* k) {
        int code = vbKeyCode(k->key());
        const int shift = shiftState(k->modifiers());
        if (code != 0 && !keyDown(control_, code, shift)) return true;
        const QString text = k->text();
        if (!text.isEmpty() && text.at(0).unicode() < 256) {
            int ascii = text.at(0).unicode();
            if (!keyPress(control_, ascii)) return true;
        }
        // Enter presses the focused button, else the form's default button (unless a multi-line
        // box wants the key itself); Escape presses the cancel button.
        Form& f = control_.form();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            auto* tb = dynamic_cast<TextBox*>(&control_);
            if (auto* focused = dynamic_cast<CommandButton*>(&control_)) {
                if (focused->Enabled()) focused->Click();
                return true;
            }
            if (!(tb && tb->MultiLine())) {
                if (CommandButton* b = f.defaultButton(); b && b->Enabled() && b->Visible()) {
                    b->Click();
                    return true;
                }
            }
        } else if (k->key() == Qt::Key_Escape) {
            if (CommandButton* b = escapeButton(control_)) {
                b->Click();
                return true;
            }
        }
        return false;
    }

private:
    Control& control_;
    bool mouse_;
    bool clicks_;
    bool afterDoubleClick_ = false;
};

} // namespace

namespace {

// Shown, enabled and in sight: a Cancel of a page a panel shown over it hides is not Escape's.
bool canPress(CommandButton& b) {
    const Peer* peer = Access::peer(b);
    return b.Enabled() && b.Visible() && peer && peer->widget && peer->widget->isVisible() &&
           !coveredByPanel(*peer->widget);
}

// The buttons panels leave by (SetPanelCancel), by the panel's window; an entry goes with it.
std::map<const QObject*, CommandButton*>& panelCancels() {
    static std::map<const QObject*, CommandButton*> buttons;
    return buttons;
}

CommandButton* panelCancelOf(Container& panel) {
    const Peer* peer = Access::peer(panel);
    if (!peer || !peer->widget) return nullptr;
    const auto found = panelCancels().find(peer->widget.data());
    return found == panelCancels().end() ? nullptr : found->second;
}

// The container's own Cancel first, then those of the panels inside it.
CommandButton* shownCancelIn(Container& c) {
    for (Control* k : Access::children(c))
        if (auto* b = dynamic_cast<CommandButton*>(k); b && isCancelCaption(b->Caption()) && canPress(*b))
            return b;
    for (Control* k : Access::children(c))
        if (auto* sub = dynamic_cast<Container*>(k))
            if (CommandButton* b = shownCancelIn(*sub)) return b;
    return nullptr;
}

} // namespace

CommandButton* escapeButton(Control& c) {
    if (CommandButton* b = c.form().cancelButton(); b && b->Enabled() && b->Visible()) return b;
    // No button is the window's cancel button: the shown "Cancel" nearest the key (or the
    // button a panel leaves by), so a window that shows one of several panels, each with a
    // Cancel of its own, cancels the panel in use.
    auto* level = dynamic_cast<Container*>(&c);
    for (level = level ? level : c.Parent(); level; level = level->Parent()) {
        if (CommandButton* b = panelCancelOf(*level); b && canPress(*b)) return b;
        if (CommandButton* b = shownCancelIn(*level)) return b;
    }
    return nullptr;
}

void installBridge(Control& c, QWidget* w, bool mouse, bool clicks) {
    auto* bridge = new Bridge(c, mouse, clicks);
    bridge->setParent(w);
    if (mouse) w->setMouseTracking(true); // MouseMove also without a button down, for hover effects
    w->installEventFilter(bridge);
}

} // namespace detail

void SetPanelCancel(Container& panel, CommandButton& button) {
    const detail::Peer* peer = Access::peer(panel);
    if (!peer || !peer->widget) return;
    QWidget* w = peer->widget.data();
    if (detail::panelCancels().emplace(w, &button).second)
        QObject::connect(w, &QObject::destroyed, [w] { detail::panelCancels().erase(w); });
    else
        detail::panelCancels()[w] = &button;
}

} // namespace forms
