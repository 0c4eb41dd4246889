#include "platform/forms/internal/qt.h"

#include <QCursor>

#include <cstdlib>

namespace forms::detail {

namespace {
int g_argc = 1;
char g_arg0[] = "torvane-suite";
char* g_argv[] = {g_arg0, nullptr};
} // namespace

namespace {
bool g_exiting = false;
void markExiting() { g_exiting = true; }
} // namespace

bool processExiting() { return g_exiting; }

QApplication* ensureApplication() {
    static const bool registered = [] {
        // Registered after the program's static form references exist, so it runs before
        // they are destroyed.
        std::atexit(markExiting);
        return true;
    }();
    (void)registered;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
    // Tests and tools that touch a form before any program set up Qt get an application here;
    // it lives as long as the process.
    return new QApplication(g_argc, g_argv);
}

bool applicationAlive() { return QCoreApplication::instance() != nullptr; }

QColor qcolour(Colour c) {
    const Colour r = resolveColour(c);
    return QColor(redOf(r), greenOf(r), blueOf(r));
}

Colour fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

QFont qfont(const Font& f) {
    QFont q(QString::fromStdString(hostFontFamily(f.Name)));
    q.setPointSizeF(f.Size > 0 ? f.Size : 8.25);
    q.setBold(f.Bold);
    q.setItalic(f.Italic);
    q.setUnderline(f.Underline);
    q.setStrikeOut(f.Strikethrough);
    q.setStyleStrategy(QFont::NoAntialias);
    // The bold stand-in faces at the small sizes hint their blanks down to a pixel or two in
    // text boxes: one more pixel keeps words apart.
    if (f.Bold && q.pointSizeF() <= 9) q.setWordSpacing(1);
    return q;
}

QRect pixelRect(const Rect& r) {
    return QRect(twipsToPixels(r.Left), twipsToPixels(r.Top), twipsToPixels(r.Width),
                 twipsToPixels(r.Height));
}

QString qstr(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string str(const QString& s) { return s.toStdString(); }

int shiftState(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
           (m & Qt::AltModifier ? vbAltMask : 0);
}

int vbKeyCode(int k) {
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

QCursor cursorFor(int p) {
    switch (p) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace forms::detail
