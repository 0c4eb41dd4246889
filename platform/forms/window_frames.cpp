#include "platform/forms/internal/window_frames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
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
    static const char kName[] = "WM_STATE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
    if (!atom) return std::nullopt;
    const std::vector<std::uint32_t> state =
        atom->atom ? property32(c, id, atom->atom, atom->atom, 1) : std::vector<std::uint32_t>{};
    std::free(atom);
    if (state.empty()) return std::nullopt;
    return state.front() == kIconicState;
}

} // namespace forms::detail
