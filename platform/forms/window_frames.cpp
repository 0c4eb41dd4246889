#include "platform/forms/internal/window_frames.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace forms::detail {

namespace {
FrameMargins g_lastMeasured;
PixelBox g_testWorkArea;
} // namespace

void setWorkAreaForTests(const PixelBox& area) { g_testWorkArea = area; }

FrameMargins frameMarginsOf(const QWidget& window, bool& measured) {
    measured = true;
    if (window.windowFlags() & Qt::FramelessWindowHint) return {};
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    if (window.isVisible() && outer != inner) {
        g_lastMeasured = {inner.left() - outer.left(), inner.top() - outer.top(),
                          outer.right() - inner.right(), outer.bottom() - inner.bottom()};
        return g_lastMeasured;
    }
    measured = false;
    return g_lastMeasured;
}

PixelBox workAreaAt(QPoint point) {
    if (QGuiApplication::platformName() == "offscreen") return g_testWorkArea;
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

namespace {

// The X connection and window of a shown-once top-level window; a null connection elsewhere.
std::pair<xcb_connection_t*, xcb_window_t> x11Window(QWidget& window) {
    if (QGuiApplication::platformName() != "xcb" || !window.windowHandle()) return {nullptr, 0};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return {c, c ? static_cast<xcb_window_t>(window.windowHandle()->winId()) : 0};
}

// Up to `most` 32-bit items of a window's property; empty when it has none.
std::vector<std::uint32_t> property32(xcb_connection_t* c, xcb_window_t id, xcb_atom_t name, xcb_atom_t type,
                                      int most) {
    std::vector<std::uint32_t> items;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, name, type, 0, std::uint32_t(most)), nullptr);
    if (!reply) return items;
    if (reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        items.assign(data, data + std::min(xcb_get_property_value_length(reply) / 4, most));
    }
    std::free(reply);
    return items;
}

constexpr std::uint32_t kNormalState = 1, kIconicState = 3;

// The atom of that name; 0 when the server has none yet.
xcb_atom_t existingAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

bool ownWindow(xcb_window_t id) {
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [id](QWindow* w) { return w->handle() && xcb_window_t(w->winId()) == id; });
}

// Asks the window manager to stack a window of ours just below another program's window: a
// synthetic ConfigureRequest to the root, as a framed window must send it (the other window is
// no sibling of ours in the server's tree once both are framed, so a plain configure fails).
void requestStackBelow(xcb_connection_t* c, xcb_window_t id, xcb_window_t other) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_configure_request_event_t request{};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.parent = root;
    request.window = id;
    request.sibling = other;
    request.stack_mode = XCB_STACK_MODE_BELOW;
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

// Waits for the window's first exposure, when the window manager has taken it and stacked it
// as it likes, and then asks for it to go below the window the user works in when that is
// another program's.
class BelowTheActiveWindow : public QObject {
public:
    explicit BelowTheActiveWindow(QWidget& window) : QObject(window.windowHandle()), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed()) return false;
        watched->removeEventFilter(this);
        deleteLater();
        const auto [c, id] = x11Window(window_);
        const xcb_atom_t active = c ? existingAtom(c, "_NET_ACTIVE_WINDOW") : 0;
        if (!active) return false; // no window manager says where the user works
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const std::vector<std::uint32_t> user = property32(c, root, active, XCB_ATOM_WINDOW, 1);
        if (!user.empty() && user.front() != 0 && !ownWindow(user.front()))
            requestStackBelow(c, id, user.front());
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void clearMinimisedStart(QWidget& window) {
    const auto [c, id] = x11Window(window);
    if (!c) return;
    // WM_HINTS: flags, input, initial state, then the icon and group fields.
    constexpr std::uint32_t kStateHint = 1u << 1;
    std::vector<std::uint32_t> hints = property32(c, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
    if (hints.size() < 3 || !(hints[0] & kStateHint) || hints[2] != kIconicState) return;
    hints[2] = kNormalState;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        std::uint32_t(hints.size()), hints.data());
    xcb_flush(c);
}

std::optional<bool> minimisedByWindowManager(QWidget& window) {
    const auto [c, id] = x11Window(window);
    if (!c) return std::nullopt;
    const xcb_atom_t wmState = existingAtom(c, "WM_STATE");
    const std::vector<std::uint32_t> state =
        wmState ? property32(c, id, wmState, wmState, 1) : std::vector<std::uint32_t>{};
    if (state.empty()) return std::nullopt;
    return state.front() == kIconicState;
}

void stayBelowTheActiveWindow(QWidget& window) {
    if (QGuiApplication::platformName() != "xcb" || !window.windowHandle()) return;
    window.windowHandle()->installEventFilter(new BelowTheActiveWindow(window));
}

} // namespace forms::detail
