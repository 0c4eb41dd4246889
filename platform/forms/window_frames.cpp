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

void clearMinimisedStart(QWidget& window) {
    if (QGuiApplication::platformName() != "xcb" || !window.windowHandle()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    // WM_HINTS: flags, input, initial state, then the icon and group fields.
    constexpr std::uint32_t kStateHint = 1u << 1, kNormalState = 1, kIconicState = 3;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    if (!reply) return;
    std::array<std::uint32_t, 9> hints{};
    const int count = reply->format == 32 ? std::min(xcb_get_property_value_length(reply) / 4, 9) : 0;
    std::copy_n(static_cast<const std::uint32_t*>(xcb_get_property_value(reply)), count, hints.begin());
    std::free(reply);
    if (count < 3 || !(hints[0] & kStateHint) || hints[2] != kIconicState) return;
    hints[2] = kNormalState;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        std::uint32_t(count), hints.data());
    xcb_flush(c);
}

} // namespace forms::detail
