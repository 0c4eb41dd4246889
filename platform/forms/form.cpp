#include "platform/forms/form.h"

#include "platform/forms/app.h"
#include "platform/forms/buttons.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/internal/client_scroll.h"
#include "platform/forms/internal/first_focus.h"
#include "platform/forms/internal/form_state.h"
#include "platform/forms/internal/held_keys.h"
#include "platform/forms/internal/modal_state.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/internal/window_frames.h"
#include "platform/forms/mdi_form.h"
#include "platform/forms/menu_keys.h"
#include "platform/forms/owner_modal.h"
#include "platform/forms/quiet_show.h"
#include "platform/forms/screen_place.h"
#include "platform/system/host_names.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegion>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace forms {

using detail::Access;

struct Form::State {
    FormProps props;
    QWidget* window = nullptr;
    detail::SurfaceWidget* surface = nullptr;
    std::unique_ptr<detail::ClientScroller> scroller; // the client area, scrolled where it was cut
    QSize cutFrom; // the client size in pixels the work area cut the window from; empty when uncut
    QMenuBar* menuBar = nullptr;
    QPointer<QMenu> opening; // the bar's menu whose Click runs as it opens
    QRegion region;          // the window's outline; empty for the whole rectangle
    Control* activeControl = nullptr;
    CommandButton* defaultButton = nullptr;
    CommandButton* cancelButton = nullptr;
    QEventLoop* modalLoop = nullptr;
    bool shown = false;
    bool shownBefore = false; // placed for a later copy of the program at its first show only
    bool unloaded = false;
    bool closing = false;      // its QueryUnload or Unload is running: it opens no window as an owner
    bool framePending = false; // placed with a guessed frame: placed again once the real one is known
    QPoint askedCorner;        // where the program last placed the frame, twips
    QSize askedSize;           // the client size it asked for then, twips (before any fitting)
    Form* owner = nullptr;     // the window it is tied to (stays above, goes with it)
    bool resizing = false;     // inside the window's resize: a new size is applied after it
    int moves = 0;             // Move calls so far, to tell when a Resize handler moved it again
    // A later copy's window stepped aside with a guessed frame: where the program asked for it and
    // where the step put it (twips), so the step is judged again with the real frame.
    std::optional<std::pair<QPoint, QPoint>> copyStep;
    // Child windows: the frame a child lives in and its caption strip; a frame's children in
    // load order and the active one.
    MDIForm* frame = nullptr;
    QWidget* caption = nullptr;
    std::vector<Form*> children;
    Form* activeChild = nullptr;
    std::function<void()> onUnload;
    std::function<MenuOwner*()> shortcutMenus;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace detail {

namespace {

Form* g_activeForm = nullptr;
Form* g_showingOverOwner = nullptr; // the form ShowOverOwner shows now
bool g_quitWhenNoForms = false;
std::vector<Form*> g_unloaded;

std::function<MDIForm&()> g_mdiFrame;

// What stands above the client area: a child's caption strip, a form's menu bar.
int captionHeight(Form& f) {
    auto& s = Access::state(f);
    return s.caption ? s.caption->sizeHint().height() : 0;
}

int menuBarHeight(Form& f) {
    auto& s = Access::state(f);
    return captionHeight(f) + (s.menuBar && !s.menuBar->isHidden() ? s.menuBar->sizeHint().height() : 0);
}

// Where a later copy of the program puts a window asked for at `asked` (twips), judged by the
// whole frame, its menu bar and the window manager's edges with it, in the whole pixels it is
// shown in: a step judged by the client area alone is undone where the frame then has to be
// pulled back into the work area.
QPoint copyPlace(Form& f, QPoint asked, const FrameMargins& m) {
    const int width = twipsToPixels(f.Width()) + m.left + m.right;
    const int height = twipsToPixels(f.Height()) + menuBarHeight(f) + m.top + m.bottom;
    const ScreenPlace at =
        placeForThisCopy(asked.x(), asked.y(), pixelsToTwips(width), pixelsToTwips(height));
    return {at.Left, at.Top};
}

// The title bar of a child window inside its frame: the caption, a close box, and dragging
// moves the child within the frame.
class ChildCaption : public QWidget {
public:
    ChildCaption(Form& f, QWidget* window) : QWidget(window), form_(f) {
        close_ = new QToolButton(this);
        close_->setText(QStringLiteral("\u00d7"));
        close_->setAutoRaise(true);
        // A window's close box takes no keyboard, as a window manager's never does: Tab passes
        // it, and keys meant for the window's controls never close it.
        close_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(close_, &QToolButton::clicked, [this] { Unload(form_, vbFormControlMenu); });
    }
    QSize sizeHint() const override { return {100, fontMetrics().height() + 8}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool active =
            Access::state(form_).frame && Access::state(*Access::state(form_).frame).activeChild == &form_;
        p.fillRect(rect(), palette().color(active ? QPalette::Highlight : QPalette::Mid));
        p.setPen(palette().color(active ? QPalette::HighlightedText : QPalette::Text));
        p.drawText(rect().adjusted(6, 0, -height(), 0), Qt::AlignVCenter | Qt::AlignLeft,
                   detail::qstr(form_.Caption()));
    }
    void resizeEvent(QResizeEvent*) override {
        close_->setGeometry(width() - height(), 0, height(), height());
    }
    void mousePressEvent(QMouseEvent* e) override { grab_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        const QPoint to = parentWidget()->pos() + e->position().toPoint() - grab_;
        form_.Move(pixelsToTwips(to.x()), pixelsToTwips(to.y()));
    }

private:
    Form& form_;
    QToolButton* close_ = nullptr;
    QPoint grab_;
};

bool hasFixedBorder(const FormProps& p);

// The top-level window of a form: its menu bar above the client surface.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& f) : QWidget(nullptr), form_(f) {}

    void layoutChildren() {
        auto& s = Access::state(form_);
        const int caption = captionHeight(form_);
        const int bar = menuBarHeight(form_);
        if (s.caption) s.caption->setGeometry(0, 0, width(), caption);
        if (s.menuBar) s.menuBar->setGeometry(0, caption, width(), bar - caption);
        if (!s.surface) return;
        const QRect area(0, bar, width(), std::max(0, height() - bar));
        const QSize extent = scrollExtent();
        s.scroller->lay(area, *s.surface, extent);
        // The form's Resize, run as the surface takes its size, may have laid its controls out
        // to fit: the bars follow the room they take now.
        if (const QSize now = scrollExtent(); now != extent) s.scroller->lay(area, *s.surface, now);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The size is taken before the client area is laid out, since laying it out runs the
        // form's Resize, which may size the window again (a form that keeps a fixed size).
        auto& at = Access::at(form_);
        at.Width = pixelsToTwips(width());
        const int bar = menuBarHeight(form_);
        at.Height = pixelsToTwips(height() - bar);
        auto& s = Access::state(form_);
        s.resizing = true;
        layoutChildren();
        s.resizing = false;
        placeAgainWithRealFrame();
    }
    void moveEvent(QMoveEvent*) override {
        auto& at = Access::at(form_);
        at.Left = pixelsToTwips(x()); // the frame's corner, where the form is placed from
        at.Top = pixelsToTwips(y());
        placeAgainWithRealFrame();
    }
    void changeEvent(QEvent* e) override {
        // The window manager minimises, maximises and restores windows by itself (the task bar,
        // Alt+Tab, a double click on the title): the form's state follows the window's.
        if (e->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates now = windowState();
            Access::state(form_).props.WindowState = (now & Qt::WindowMinimized)   ? vbMinimized
                                                     : (now & Qt::WindowMaximized) ? vbMaximized
                                                                                   : vbNormal;
            if ((now & Qt::WindowMaximized) && hasFixedBorder(Access::state(form_).props)) restoreFixedSize();
        }
        QWidget::changeEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // The window's close box: the form decides in QueryUnload and Unload.
        e->ignore();
        Unload(form_, vbFormControlMenu);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) {
            activate(&form_);
            // The keyboard goes to a control the user sees, never one a panel hides.
            if (isWindow()) focusFirstReachable(*this);
        }
        // A window shown where no window manager moves it again learns its frame only now.
        const bool shown = e->type() == QEvent::Show;
        const bool handled = QWidget::event(e);
        if (shown) {
            frameLooks_ = 0;
            placeAgainWithRealFrame();
        }
        return handled;
    }

public:
    Form& form() const { return form_; }

private:
    // The room the form's shown controls take, as far as the size the work area cut the window
    // from: controls placed beyond that are put away, not meant to be seen.
    QSize scrollExtent() {
        const QSize cut = Access::state(form_).cutFrom;
        if (cut.isEmpty()) return {};
        int right = 0, bottom = 0;
        for (Control* c : Access::children(form_)) {
            if (!c->Visible() || c->Left() >= pixelsToTwips(cut.width()) ||
                c->Top() >= pixelsToTwips(cut.height()))
                continue;
            right = std::max(right, twipsToPixels(c->Left() + c->Width()));
            bottom = std::max(bottom, twipsToPixels(c->Top() + c->Height()));
        }
        return {std::min(right, cut.width()), std::min(bottom, cut.height())};
    }

    // A window placed before the window manager framed it was fitted with a guessed frame; once
    // the real one shows, it is placed again where the form asked for it.
    void placeAgainWithRealFrame() {
        auto& s = Access::state(form_);
        if (!s.framePending || !isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            return;
        bool measured = false;
        (void)frameMarginsOf(*this, measured);
        if (!measured) {
            // The window manager may frame the window after its last move and show events:
            // look again a little later, for about two seconds at most.
            if (frameLooks_ < 80) {
                ++frameLooks_;
                QTimer::singleShot(25, this, [this] { placeAgainWithRealFrame(); });
            }
            return;
        }
        s.framePending = false;
        QPointer<QWidget> self = this;
        QMetaObject::invokeMethod(
            this,
            [this, self] {
                if (!self || Access::state(form_).unloaded) return;
                // At the size asked, too: one fitted with a guessed frame may have been made
                // smaller than the real frame needs.
                auto& state = Access::state(form_);
                QPoint corner = state.askedCorner;
                bool measured = false;
                if (state.copyStep && state.copyStep->second == corner)
                    corner = copyPlace(form_, state.copyStep->first, frameMarginsOf(*this, measured));
                state.copyStep.reset();
                const QSize size = state.askedSize;
                form_.Move(corner.x(), corner.y(), size.width(), size.height());
            },
            Qt::QueuedConnection);
    }

    // A window manager may maximise a window as it shows (one whose frame, guessed before it was
    // framed, left the work area). A window of fixed size cannot take the work area's size: it
    // is shown normally again, at its size, where it fits.
    void restoreFixedSize() {
        QPointer<QWidget> self = this;
        QMetaObject::invokeMethod(
            this,
            [this, self] {
                if (!self || Access::state(form_).unloaded || !(windowState() & Qt::WindowMaximized)) return;
                setWindowState(windowState() & ~Qt::WindowMaximized);
                const QPoint corner = Access::state(form_).askedCorner;
                const QSize size = Access::state(form_).askedSize;
                form_.Move(corner.x(), corner.y(), size.width(), size.height());
            },
            Qt::QueuedConnection);
    }

    Form& form_;
    int frameLooks_ = 0;
};

void collectWindowed(Container& c, std::vector<Control*>& out) {
    for (Control* k : Access::children(c)) {
        if (!k->isWindowless() && k->TabIndex() >= 0) out.push_back(k);
        if (auto* sub = dynamic_cast<Container*>(k)) collectWindowed(*sub, out);
    }
}

// Tab moves through the windowed controls in TabIndex order.
void applyTabOrder(Form& f) {
    std::vector<Control*> order;
    collectWindowed(f, order);
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(Access::peer(*order[i - 1])->widget, Access::peer(*order[i])->widget);
}

void stopAll(Container& c) {
    for (Control* k : Access::children(c)) {
        Access::unloading(*k);
        if (auto* sub = dynamic_cast<Container*>(k)) stopAll(*sub);
    }
}

void scheduleCollect() {
    QTimer::singleShot(0, [] { collectUnloaded(); });
}

// A press anywhere in a child window makes it the active child, as a click on a window does.
class ChildActivation : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
        for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            auto* window = dynamic_cast<FormWindow*>(w);
            if (window && Access::state(window->form()).frame) {
                activate(&window->form());
                break;
            }
        }
        return false;
    }
};

void watchChildActivation() {
    static ChildActivation* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new ChildActivation;
    QCoreApplication::instance()->installEventFilter(filter);
}

// The form window a key pressed in `w` belongs to: the nearest form window up to `w`'s own
// top-level window. A box or popup menu is a window of its own, though its parent is a form's.
FormWindow* formWindowOfKey(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* window = dynamic_cast<FormWindow*>(w)) return window;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

// Whether a form's window takes keys and clicks now: no box of the program is up over it. A box
// (a message, input or colour box, a popup menu: ours or the toolkit's) takes every key to
// itself; a modal window leaves only itself (and its frame's child windows) working; a window
// shown over its owner leaves the owner, and the owner's owners, idle.
bool takesInput(Form& form, QWidget* w) {
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal->windowModality() == Qt::ApplicationModal && modal->window() != w->window())
        return false;
    if (const ModalScope* innermost = innermostModal()) {
        const Form* modalForm = innermost->form();
        if (!modalForm || (modalForm != &form && Access::state(form).frame != modalForm)) return false;
    }
    const Form* frame = Access::state(form).frame;
    for (Form* f : loadedForms()) {
        const auto& s = Access::state(*f);
        if (!s.shown || s.unloaded || !s.window || s.window->windowModality() != Qt::WindowModal ||
            !s.window->isVisible())
            continue;
        for (Form* o = s.owner; o; o = Access::state(*o).owner)
            if (o == &form || (frame && o == frame)) return false;
    }
    return true;
}

// Copy and cut in a text box with nothing selected would do nothing there: the key is the
// menu's (a window opened with the focus in a box still has its Ctrl+C item).
bool copiesNothing(QWidget* w, const QKeyEvent& k) {
    if (!k.matches(QKeySequence::Copy) && !k.matches(QKeySequence::Cut)) return false;
    if (auto* line = qobject_cast<QLineEdit*>(w)) return !line->hasSelectedText();
    if (auto* edit = qobject_cast<QTextEdit*>(w)) return !edit->textCursor().hasSelection();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return !plain->textCursor().hasSelection();
    return false;
}

// Menu shortcut keys: a key pressed anywhere in a form's window chooses the item that shows
// it, before the control with the focus hears it, as a menu bar's keys are taken first. Each
// receiver of a key that goes on to a parent asks again and finds the same answer. A held key
// chooses its item once: the repeats the keyboard sends while it stays down are swallowed, so
// a held key never starts a program, opens a window or writes a file again and again.
class MenuKeys : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = vbKeyCode(k->key());
        if (code == 0) return false;
        auto* widget = static_cast<QWidget*>(watched);
        FormWindow* window = formWindowOfKey(widget);
        if (!window || Access::state(window->form()).unloaded) return false;
        if (!takesInput(window->form(), widget)) return false;
        Menu* item = windowMenuForKey(window->form(), {code, shiftState(k->modifiers())});
        if (!item) return false;
        // A text box keeps its own editing keys (Ctrl+C copies there), as it does with any
        // shortcut of the toolkit's.
        QKeyEvent asked(QEvent::ShortcutOverride, k->key(), k->modifiers(), k->text());
        asked.ignore();
        QCoreApplication::sendEvent(watched, &asked);
        if (asked.isAccepted() && !copiesNothing(widget, *k)) return false;
        if (!keyRepeats().isRepeat(*k)) item->Click();
        return true;
    }
};

void watchMenuKeys() {
    static QPointer<MenuKeys> filter;
    if (filter || !QCoreApplication::instance()) return;
    filter = new MenuKeys;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// While a box is up over a window, the window takes nothing: no key, click or wheel reaches it
// (the toolkit keeps the user's own input from it; this keeps every other route shut too).
class OwnersUnderBoxes : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut: break; // a button's Alt letter, which the toolkit sends apart
        default: return false;
        }
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        FormWindow* window = formWindowOfKey(widget);
        if (!window || Access::state(window->form()).unloaded) return false;
        return !takesInput(window->form(), widget);
    }
};

void watchOwnersUnderBoxes() {
    static QPointer<OwnersUnderBoxes> filter;
    if (filter || !QCoreApplication::instance()) return;
    filter = new OwnersUnderBoxes;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// The frame's menu bar shows its active child's menus.
void showActiveChildMenus(Form& frame) {
    auto& s = Access::state(frame);
    if (!s.unloaded) Access::menusChanged(frame);
}

// A child leaves its frame: another child becomes the active one, and the child's window no
// longer belongs to the frame's window.
void detachChild(Form& child) {
    auto& s = Access::state(child);
    if (!s.frame) return;
    auto& fs = Access::state(*s.frame);
    fs.children.erase(std::remove(fs.children.begin(), fs.children.end(), &child), fs.children.end());
    if (s.window) s.window->setParent(nullptr);
    MDIForm* frame = s.frame;
    s.frame = nullptr;
    if (fs.activeChild == &child) {
        fs.activeChild = fs.children.empty() ? nullptr : fs.children.back();
        showActiveChildMenus(*frame);
    }
}

// The window flags of a form's own window. A window tied to an owner is a dialog to the
// window manager (which keeps it above its owner and leaves it out of the task bar); a modal one
// cannot be minimised apart from its owner.
Qt::WindowFlags topLevelFlags(const FormProps& p, bool owned, bool modal) {
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    switch (p.BorderStyle) {
    case vbBSNone: flags |= Qt::FramelessWindowHint; break;
    case vbFixedSingle:
    case vbFixedDialog:
        flags |= Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case vbFixedToolWindow:
    case vbSizableToolWindow: flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool; break;
    default: break;
    }
    // Tool windows are the ones desktops leave out of their task bars.
    if (!p.ShowInTaskbar) flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
    if (p.BorderStyle != vbBSNone && p.BorderStyle != vbFixedToolWindow &&
        p.BorderStyle != vbSizableToolWindow) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (p.MinButton && !(owned && modal)) flags |= Qt::WindowMinimizeButtonHint;
        if (p.MaxButton && p.BorderStyle == vbSizable) flags |= Qt::WindowMaximizeButtonHint;
        // Without this the toolkit offers every button on the frame, whatever the form says.
        if (!(flags & Qt::WindowMinimizeButtonHint) || !(flags & Qt::WindowMaximizeButtonHint))
            flags |= Qt::CustomizeWindowHint;
    }
    return flags;
}

bool hasFixedBorder(const FormProps& p) {
    return p.BorderStyle == vbFixedSingle || p.BorderStyle == vbFixedDialog ||
           p.BorderStyle == vbFixedToolWindow;
}

// Whether a form can own another's window now: it is up on the screen, is not on its way out,
// and is not itself tied (however far up) to the window it would own.
bool canOwn(Form& owner, Form& f) {
    for (Form* o = &owner; o; o = Access::state(*o).owner) {
        if (o == &f) return false;
    }
    auto& s = Access::state(owner);
    return !s.unloaded && !s.closing && s.shown && s.window && s.window->isVisible() &&
           !(s.window->windowState() & Qt::WindowMinimized);
}

// Ties a form's window to its owner's (nullptr unties it), before it shows.
void tieToOwner(Form& f, Form* owner, bool modal) {
    auto& s = Access::state(f);
    if (s.frame) return; // a child window lives inside its frame
    if (owner && Access::state(*owner).frame) owner = Access::state(*owner).frame;
    if (owner && !canOwn(*owner, f)) owner = nullptr;
    s.owner = owner;
    const Qt::WindowFlags flags = topLevelFlags(s.props, owner != nullptr, modal);
    if (flags != s.window->windowFlags()) s.window->setWindowFlags(flags);
    (void)s.window->winId(); // the window system's window, to be tied
    if (QWindow* handle = s.window->windowHandle())
        handle->setTransientParent(owner ? Access::state(*owner).window->windowHandle() : nullptr);
}

// Windows tied to a form that goes are let go, so that none stays tied to a window that is gone.
void untieOwnedBy(Form& owner) {
    for (Form* f : loadedForms()) {
        auto& s = Access::state(*f);
        if (s.owner != &owner) continue;
        s.owner = nullptr;
        if (QWindow* handle = s.window ? s.window->windowHandle() : nullptr)
            handle->setTransientParent(nullptr);
    }
}

} // namespace

bool mdiFrameSet() { return bool(g_mdiFrame); }
MDIForm& mdiFrame() { return g_mdiFrame(); }

std::vector<Form*>& loadedForms() {
    static std::vector<Form*> forms;
    return forms;
}

QWidget* formSurface(Form& f) { return Access::state(f).surface; }

void formSetActiveControl(Form& f, Control* c) { Access::state(f).activeControl = c; }

Form* activeForm() { return g_activeForm; }

void activate(Form* f) {
    // A frame hands its activation to its active child; a child becomes its frame's active one.
    if (f && Access::state(*f).activeChild) f = Access::state(*f).activeChild;
    if (f && Access::state(*f).frame && !Access::state(*f).unloaded) {
        auto& child = Access::state(*f);
        if (child.window) child.window->raise();
        auto& fs = Access::state(*child.frame);
        if (fs.activeChild != f) {
            Form* before = fs.activeChild;
            fs.activeChild = f;
            showActiveChildMenus(*child.frame);
            if (before && Access::state(*before).caption) Access::state(*before).caption->update();
            if (child.caption) child.caption->update();
        }
    }
    if (g_activeForm == f || (f && Access::state(*f).unloaded)) return;
    Form* previous = g_activeForm;
    g_activeForm = f;
    if (previous) previous->Deactivate();
    if (f) f->Activate();
}

// A child window shows as soon as it has loaded.
void fireLoad(Form& form) {
    form.Load();
    auto& s = Access::state(form);
    if (s.frame && !s.unloaded && !s.shown) form.Show();
}

void setUnloadCallback(Form& form, std::function<void()> callback) {
    Access::state(form).onUnload = std::move(callback);
}

// Takes a form out of the program: hidden, timers stopped, forgotten by its reference; the
// object itself is deleted later, once no handler of it can still be running.
static void retire(Form& f) {
    auto& s = Access::state(f);
    if (s.unloaded) return;
    s.unloaded = true;
    stopAll(f);
    if (s.window) s.window->hide();
    detachChild(f);
    // A frame going without its children (the end of the run) lets go of their windows.
    for (Form* child : std::vector<Form*>(s.children)) detachChild(*child);
    s.shown = false;
    untieOwnedBy(f);
    s.owner = nullptr;
    if (s.modalLoop) s.modalLoop->quit();
    auto& forms = loadedForms();
    forms.erase(std::remove(forms.begin(), forms.end(), &f), forms.end());
    if (g_activeForm == &f) g_activeForm = nullptr;
    if (s.onUnload) {
        auto cb = std::move(s.onUnload);
        cb();
    }
}

void disposeSilently(Form& f) {
    retire(f);
    g_unloaded.push_back(&f);
}

void discard(Form* form) {
    if (!form) return;
    auto& s = Access::state(*form);
    s.onUnload = nullptr;
    retire(*form);
    // At the end of the process the windows are left to go with it.
    if (applicationAlive() && !processExiting()) delete form;
}

void collectUnloaded() {
    if (runningHandlers > 0) {
        QTimer::singleShot(20, [] { collectUnloaded(); });
        return;
    }
    auto doomed = std::move(g_unloaded);
    g_unloaded.clear();
    for (Form* f : doomed) delete f;
}

void setQuitWhenNoForms(bool on) { g_quitWhenNoForms = on; }

// The program ends once control is back in its event loop with no form loaded, so a handler that
// unloads its window and then loads another (a switch between two windows) keeps it running.
static void quitWhenNoForms() {
    if (!g_quitWhenNoForms || !loadedForms().empty()) return;
    if (runningHandlers > 0) {
        QTimer::singleShot(20, [] { quitWhenNoForms(); });
        return;
    }
    QCoreApplication::quit();
}

} // namespace detail

Form::Form(const FormProps& p)
    : DrawingSurface(nullptr, Rect{p.Left, p.Top, p.Width, p.Height}, commonOf(p), surfaceOf(p)),
      s_(std::make_unique<State>()) {
    s_->props = p;
    Access::common(*this).Visible = false; // shown by Show, not by loading
    detail::watchMenuKeys();
    detail::watchHeldKeys();
    detail::watchOwnersUnderBoxes();
    auto* window = new detail::FormWindow(*this);
    s_->window = window;
    window->setWindowTitle(detail::qstr(sys::visibleDirectionMarks(p.Caption)));
    Qt::WindowFlags flags = detail::topLevelFlags(p, false, false);
    if (p.MDIChild && detail::mdiFrameSet()) {
        MDIForm& frame = detail::mdiFrame();
        s_->frame = &frame;
        auto& fs = detail::Access::state(frame);
        fs.children.push_back(this);
        if (!fs.shown) frame.Show();
        window->setParent(detail::formSurface(frame));
        flags = Qt::Widget;
        if (p.BorderStyle != vbBSNone) {
            s_->caption = new detail::ChildCaption(*this, window);
            window->setAutoFillBackground(true);
        }
    }
    window->setWindowFlags(flags);
    if (const QImage* icon = detail::imageOf(p.Icon)) window->setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
    s_->scroller = std::make_unique<detail::ClientScroller>(*window);
    s_->surface = new detail::SurfaceWidget(*this, s_->scroller->view());
    s_->surface->setFont(detail::qfont(p.Font));
    s_->surface->setFocusPolicy(Qt::ClickFocus);
    window->setFont(detail::qfont(p.Font));
    window->setGeometry(twipsToPixels(p.Left), twipsToPixels(p.Top), twipsToPixels(p.Width),
                        twipsToPixels(p.Height)); // placed by its frame when it shows
    window->layoutChildren();
    Access::setPeer(*this, new detail::Peer(*this, window));
    detail::installBridge(*this, s_->surface, false);
    detail::loadedForms().push_back(this);
}

Form::~Form() {
    *s_->alive = false;
    detail::retire(*this);
    if (detail::g_activeForm == this) detail::g_activeForm = nullptr;
    auto& dead = detail::g_unloaded;
    dead.erase(std::remove(dead.begin(), dead.end(), this), dead.end());
}

const std::string& Form::Caption() const { return s_->props.Caption; }
void Form::Caption(const std::string& v) {
    s_->props.Caption = v;
    // A title names files from outside: marks that turn the drawing order are shown by their codes.
    s_->window->setWindowTitle(detail::qstr(sys::visibleDirectionMarks(v)));
}
int Form::BorderStyle() const { return s_->props.BorderStyle; }
int Form::WindowState() const { return s_->props.WindowState; }
void Form::WindowState(int state) {
    s_->props.WindowState = state;
    if (!s_->shown) return;
    switch (state) {
    case vbMinimized: s_->window->showMinimized(); break;
    case vbMaximized: s_->window->showMaximized(); break;
    default: s_->window->showNormal(); break;
    }
}
bool Form::KeyPreview() const { return s_->props.KeyPreview; }
void Form::KeyPreview(bool v) { s_->props.KeyPreview = v; }
forms::Picture Form::Icon() const { return s_->props.Icon; }
void Form::Icon(const forms::Picture& pic) {
    s_->props.Icon = pic;
    if (const QImage* icon = detail::imageOf(pic))
        s_->window->setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
}

void Form::Show(int modal, Form* owner) {
    if (s_->unloaded) return;
    if (!s_->shown) {
        s_->shown = true;
        Access::common(*this).Visible = true;
        if (s_->props.StartUpPosition == vbStartUpScreen ||
            (s_->props.StartUpPosition == vbStartUpOwner && !owner)) {
            Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
        } else if (s_->props.StartUpPosition == vbStartUpOwner && owner) {
            Move(owner->Left() + (owner->Width() - Width()) / 2,
                 owner->Top() + (owner->Height() - Height()) / 2);
        }
        menusChanged();
        // A second copy of the program shows its windows beside the first's, not on top of them;
        // a window centred on its owner follows the owner.
        if (!s_->frame && !s_->shownBefore && !(s_->props.StartUpPosition == vbStartUpOwner && owner)) {
            bool measured = false;
            const QPoint asked(Left(), Top());
            const QPoint at = detail::copyPlace(*this, asked, detail::frameMarginsOf(*s_->window, measured));
            if (at != asked) {
                Move(at.x(), at.y());
                if (!measured) s_->copyStep = {{asked, at}};
            }
        }
        s_->shownBefore = true;
        if (!s_->frame) Move(kKeep); // fitted to the work area as it is now
        detail::applyTabOrder(*this);
        // A modal form belongs to the window it was opened from; a modeless one to the owner given.
        Form* tiedTo = owner ? owner : modal == vbModal ? detail::activeForm() : nullptr;
        const bool overOwner = detail::g_showingOverOwner == this;
        detail::tieToOwner(*this, tiedTo, modal == vbModal || overOwner);
        s_->window->setWindowModality(modal == vbModal         ? Qt::ApplicationModal
                                      : overOwner && s_->owner ? Qt::WindowModal
                                                               : Qt::NonModal);
        // The state the window last had, as the user or the program left it.
        if (s_->props.WindowState != vbMinimized) detail::clearMinimisedStart(*s_->window);
        switch (s_->props.WindowState) {
        case vbMinimized: s_->window->showMinimized(); break;
        case vbMaximized: s_->window->showMaximized(); break;
        default: s_->window->show(); break;
        }
    }
    // A window shown without activating (ShowWithoutActivating) leaves the stacking and the
    // keyboard to the window manager.
    const bool quiet = s_->window->testAttribute(Qt::WA_ShowWithoutActivating);
    if (!quiet && (s_->frame || QGuiApplication::platformName() != "offscreen")) {
        s_->window->raise();
        // A window shown for the user takes the keyboard, as a click on it would give it.
        if (!s_->frame && s_->props.WindowState != vbMinimized) s_->window->activateWindow();
    }
    detail::activate(this);
    if (modal != vbModal) return;
    QEventLoop loop;
    std::shared_ptr<bool> alive = s_->alive;
    s_->modalLoop = &loop;
    const detail::ModalScope modalScope(this);
    loop.exec();
    if (*alive) {
        s_->modalLoop = nullptr;
        s_->window->setWindowModality(Qt::NonModal);
    }
}

void Form::Hide() {
    if (!s_->shown) return;
    // Comes back as the user left it: a restore from the task bar that the state-change events
    // missed (seen under some window managers) counts too, for the form and the toolkit alike.
    if (detail::minimisedByWindowManager(*s_->window) == false) {
        if (s_->window->windowState() & Qt::WindowMinimized)
            s_->window->setWindowState(s_->window->windowState() & ~Qt::WindowMinimized);
        if (s_->props.WindowState == vbMinimized) s_->props.WindowState = vbNormal;
    }
    s_->shown = false;
    Access::common(*this).Visible = false;
    s_->window->hide();
    if (s_->modalLoop) s_->modalLoop->quit();
    if (detail::activeForm() == this) detail::activate(nullptr);
}

void Form::Visible(bool v) { v ? Show() : Hide(); }

bool Form::isModal() const { return s_->modalLoop != nullptr; }

void Form::postCall(std::function<void()> fn) {
    std::shared_ptr<bool> alive = s_->alive;
    QTimer::singleShot(0, [this, alive, fn = std::move(fn)] {
        if (!*alive || s_->unloaded) return;
        struct Running {
            Running() { ++detail::runningHandlers; }
            ~Running() { --detail::runningHandlers; }
        } running;
        fn();
    });
}

void Form::Move(int left, int top, int width, int height) {
    auto& at = Access::at(*this);
    if (left != kKeep) at.Left = left;
    if (top != kKeep) at.Top = top;
    if (width != kKeep) at.Width = std::max(0, width);
    if (height != kKeep) at.Height = std::max(0, height);
    const int bar = detail::menuBarHeight(*this);
    const Rect keep = at;
    const int move = ++s_->moves;
    if (s_->resizing) {
        // The window system is still delivering the size being handled; a size set now would be
        // overtaken by it, so it is applied once that is done.
        QPointer<QWidget> window = s_->window;
        QMetaObject::invokeMethod(
            window,
            [this, window, keep, move] {
                if (window && s_->moves == move) Move(keep.Left, keep.Top, keep.Width, keep.Height);
            },
            Qt::QueuedConnection);
        return;
    }
    if (s_->frame) { // a child window, inside its frame's client area
        s_->window->setGeometry(twipsToPixels(keep.Left), twipsToPixels(keep.Top), twipsToPixels(keep.Width),
                                twipsToPixels(keep.Height) + bar);
        if (s_->moves == move) at = keep; // the exact twips rather than the pixel round trip
        return;
    }
    // A top-level window is placed by its frame, inside the work area.
    const PixelBox asked{twipsToPixels(keep.Left), twipsToPixels(keep.Top), twipsToPixels(keep.Width),
                         twipsToPixels(keep.Height) + bar};
    bool measured = false;
    const FrameMargins margins = detail::frameMarginsOf(*s_->window, measured);
    const PixelBox frame = placeFrame(asked, margins, detail::workAreaAt({asked.x, asked.y}));
    const PixelBox client = clientOf(frame, margins);
    s_->framePending = !measured;
    s_->askedCorner = {keep.Left, keep.Top};
    // A size kept (kKeep) is the one last asked for, not what the work area left of it.
    const bool asking = s_->askedSize.width() < 0;
    s_->askedSize = {width != kKeep || asking ? keep.Width : s_->askedSize.width(),
                     height != kKeep || asking ? keep.Height : s_->askedSize.height()};
    // A window that keeps its size (one that already takes the work area when it gains its menu
    // bar) gets no resize event: its bar and client area are laid out here.
    const bool sameSize = s_->window->size() == QSize(client.width, client.height);
    // A window with a fixed border tells the window manager its size is fixed, so it offers no
    // resizing, maximising or full screen.
    if (detail::hasFixedBorder(s_->props)) s_->window->setFixedSize(client.width, client.height);
    // Cut by the work area: the client area scrolls over the room asked for.
    const QSize wanted(twipsToPixels(s_->askedSize.width()), twipsToPixels(s_->askedSize.height()));
    const bool cut = client.width < wanted.width() || client.height - bar < wanted.height();
    s_->cutFrom = cut ? wanted : QSize();
    // The exact twips rather than the pixel round trip, where the window went as asked.
    Rect placed = keep;
    if (frame.x != asked.x) placed.Left = pixelsToTwips(frame.x);
    if (frame.y != asked.y) placed.Top = pixelsToTwips(frame.y);
    if (client.width != asked.width) placed.Width = pixelsToTwips(client.width);
    if (client.height != asked.height) placed.Height = pixelsToTwips(client.height - bar);
    s_->window->setGeometry(client.x, client.y, client.width, client.height);
    if (sameSize) {
        // The form's Resize, run as its client area is laid out, sees the size the window has.
        at = placed;
        s_->resizing = true;
        static_cast<detail::FormWindow*>(s_->window)->layoutChildren();
        s_->resizing = false;
    }
    if (s_->moves != move) return; // moved again meanwhile
    at = placed;
}

bool Form::startSystemMove() {
    if (!QGuiApplication::platformName().startsWith("wayland")) return false;
    QWindow* handle = s_->window->windowHandle();
    return handle && handle->startSystemMove();
}

Control* Form::ActiveControl() const { return s_->activeControl; }

void Form::SetRoundRegion(int x1, int y1, int x2, int y2, int w, int h) {
    QRegion region(x1, y1, x2 - x1, y2 - y1, QRegion::Rectangle);
    if (w > 0 && h > 0) {
        // Corners cut as ellipses of w x h, like a rounded-rectangle region.
        const int rw = w / 2, rh = h / 2;
        QRegion corners;
        const auto cut = [&](int cx, int cy, int qx, int qy) {
            QRegion square(qx, qy, rw, rh);
            QRegion ellipse(cx - rw, cy - rh, 2 * rw, 2 * rh, QRegion::Ellipse);
            corners += square.subtracted(ellipse);
        };
        cut(x1 + rw, y1 + rh, x1, y1);
        cut(x2 - rw, y1 + rh, x2 - rw, y1);
        cut(x1 + rw, y2 - rh, x1, y2 - rh);
        cut(x2 - rw, y2 - rh, x2 - rw, y2 - rh);
        region = region.subtracted(corners);
    }
    s_->region = region;
    if (QGuiApplication::platformName() != "offscreen") // headless windows have no outline to cut
        s_->window->setMask(region);
}

void Form::ClearRegion() {
    s_->region = QRegion();
    if (QGuiApplication::platformName() != "offscreen") s_->window->clearMask();
}

bool Form::RegionContains(int x, int y) const {
    return s_->region.isEmpty() || s_->region.contains(QPoint(x, y));
}

Menu* Form::menuAt(int position) const {
    const auto& items = Items();
    return position >= 0 && position < int(items.size()) ? items[size_t(position)] : nullptr;
}

void Form::PopupMenu(Menu& menu, int xTwips, int yTwips) {
    const QPoint screen = s_->surface->mapToGlobal(QPoint(twipsToPixels(xTwips), twipsToPixels(yTwips)));
    TrackPopupMenu(menu, screen.x(), screen.y());
}

void shortcutMenus(Form& window, std::function<MenuOwner*()> menus) {
    Access::state(window).shortcutMenus = std::move(menus);
}

Menu* windowMenuForKey(Form& window, ShortcutKey key) {
    auto& s = Access::state(window);
    if (Menu* item = menuForKey(s.activeChild ? *s.activeChild : window, key)) return item;
    if (s.shortcutMenus)
        if (MenuOwner* other = s.shortcutMenus()) return menuForKey(*other, key, false);
    return nullptr;
}

CommandButton* Form::defaultButton() const { return s_->defaultButton; }
CommandButton* Form::cancelButton() const { return s_->cancelButton; }

bool Form::MDIChild() const { return s_->props.MDIChild; }
MDIForm* Form::parentFrame() const { return s_->frame; }

namespace {
// A child's WindowList menu: the frame's children after the menu's own items.
void appendWindowList(QMenu& menu, Form& frame) {
    auto& fs = detail::Access::state(frame);
    if (fs.children.empty()) return;
    if (!menu.isEmpty()) menu.addSeparator();
    int number = 1;
    for (Form* child : fs.children) {
        QAction* a =
            menu.addAction(QStringLiteral("&%1 %2").arg(number++).arg(detail::qstr(child->Caption())));
        a->setCheckable(true);
        a->setChecked(child == fs.activeChild);
        QObject::connect(a, &QAction::triggered, [child] { detail::activate(child); });
    }
}
} // namespace

void Form::menusChanged() {
    if (!s_) return;
    if (s_->frame) { // a child's menus stand in its frame's bar while it is the active child
        if (detail::Access::state(*s_->frame).activeChild == this) s_->frame->menusChanged();
        return;
    }
    if (!s_->shown) return;
    Form* owner = s_->activeChild ? s_->activeChild : this;
    const std::vector<Menu*>& items = owner->Items();
    bool any = false;
    for (Menu* m : items) any = any || m->Visible();
    if (!any && !s_->menuBar) return;
    if (!s_->menuBar) s_->menuBar = new QMenuBar(s_->window);
    detail::emptyQMenu(*s_->menuBar, s_->opening);
    for (Menu* m : items) {
        if (!m->Visible()) continue;
        if (m->Items().empty()) {
            QAction* a = s_->menuBar->addAction(detail::qstr(m->Caption()));
            a->setEnabled(m->Enabled());
            QObject::connect(a, &QAction::triggered, [m] { m->Click(); });
        } else {
            QMenu* sub = s_->menuBar->addMenu(detail::qstr(m->Caption()));
            sub->setEnabled(m->Enabled());
            const auto chosen = [](Menu* item) { item->Click(); };
            detail::fillQMenu(*sub, *m, chosen); // now, so that the items' shortcuts work
            if (m->WindowList()) appendWindowList(*sub, *this);
            // Opening a menu runs its Click, which may change the items: shown as they are then.
            QObject::connect(sub, &QMenu::aboutToShow, [this, sub, m, chosen] {
                s_->opening = sub;
                m->Click();
                s_->opening = nullptr;
                detail::emptyQMenu(*sub);
                detail::fillQMenu(*sub, *m, chosen);
                if (m->WindowList()) appendWindowList(*sub, *this);
            });
        }
    }
    s_->menuBar->setVisible(any);
    Move(kKeep); // the window grows by the bar; the client area keeps its size
}

bool Unload(Form& form, int unloadMode) {
    auto& s = Access::state(form);
    if (s.unloaded) return true;
    std::shared_ptr<bool> alive = s.alive;
    int cancel = 0;
    s.closing = true;
    form.QueryUnload(cancel, unloadMode);
    if (!*alive) return true;
    s.closing = false;
    if (cancel != 0) return false;
    // A frame closes its children first; one that stays keeps the frame.
    for (Form* child : std::vector<Form*>(s.children))
        if (!Unload(*child, vbFormMDIForm)) return false;
    if (!*alive) return true;
    s.closing = true;
    form.Unload(cancel);
    if (!*alive) return true;
    s.closing = false;
    if (cancel != 0) return false;
    if (s.unloaded) // a handler unloaded it already
        return true;
    detail::retire(form);
    detail::g_unloaded.push_back(&form);
    detail::scheduleCollect();
    if (detail::g_quitWhenNoForms && detail::loadedForms().empty())
        QTimer::singleShot(0, [] { detail::quitWhenNoForms(); });
    return true;
}

} // namespace forms

namespace forms::detail {
const QRegion& formRegion(Form& f) { return Access::state(f).region; }
CommandButton*& defaultButtonSlot(Form& f) { return Access::state(f).defaultButton; }
CommandButton*& cancelButtonSlot(Form& f) { return Access::state(f).cancelButton; }
} // namespace forms::detail

namespace forms {

void ShowOverOwner(Form& f, Form* owner) {
    if (!owner) {
        Form* before = detail::Access::state(f).owner;
        owner = before && detail::canOwn(*before, f) ? before : detail::activeForm();
    }
    if (owner == &f) owner = nullptr;
    Form* const outer = std::exchange(detail::g_showingOverOwner, &f);
    f.Show(vbModeless, owner);
    detail::g_showingOverOwner = outer;
}

MDIForm::MDIForm(const FormProps& props) : Form(props) { detail::watchChildActivation(); }

MDIForm::~MDIForm() = default;

std::vector<Form*> MDIForm::children() const { return s_->children; }
Form* MDIForm::ActiveForm() const { return s_->activeChild; }

void setMDIFrame(std::function<MDIForm&()> frame) { detail::g_mdiFrame = std::move(frame); }

void ShowWithoutActivating(Form& f) {
    // Kept by the window through every change of its flags: it is shown with a user time of 0,
    // which tells the window manager it was not asked for by a user's action.
    QWidget& window = *Access::state(f).window;
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    const bool wasShown = window.isVisible();
    f.Show();
    // Its first exposure comes through the event loop, after this returns.
    if (!wasShown && window.isVisible()) detail::stayBelowTheActiveWindow(window);
}

} // namespace forms
