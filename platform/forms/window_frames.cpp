#include "platform/forms/internal/window_frames.h"

#include <QGuiApplication>
#include <QScreen>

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

} // namespace forms::detail
