#include "platform/forms/internal/held_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace forms::detail {

void KeyRepeats::seen(const QKeyEvent& k) {
    if (k.type() != QEvent::KeyRelease) return;
    lastReleasedKey_ = k.key();
    lastReleaseTime_ = k.timestamp();
}

bool KeyRepeats::isRepeat(const QKeyEvent& k) const {
    if (k.isAutoRepeat()) return true;
    return k.type() != QEvent::KeyRelease && QGuiApplication::platformName() == QLatin1String("xcb") &&
           k.timestamp() != 0 && k.key() == lastReleasedKey_ && k.timestamp() == lastReleaseTime_;
}

KeyRepeats& keyRepeats() {
    static KeyRepeats repeats;
    return repeats;
}

namespace {

// The key event a control heard, while it goes on to the windows around the control: any other
// event ends it, so a later key made at the same place counts anew.
const QEvent* g_heard = nullptr;

} // namespace

void keyHeardByControl(const QKeyEvent& k) { g_heard = &k; }
bool keyHeardAlready(const QKeyEvent& k) { return g_heard == &k; }

namespace {

bool moves(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

// 0: takes no typing; 1: one line; 2: several lines (Enter types a line end there).
int typingLines(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->isReadOnly() ? 0 : 1;
    if (auto* edit = qobject_cast<QTextEdit*>(w)) return edit->isReadOnly() ? 0 : 2;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->isReadOnly() ? 0 : 2;
    if (qobject_cast<QAbstractSpinBox*>(w)) return 1;
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable() ? 1 : 0;
    return 0;
}

} // namespace

bool repeatsAsTyped(QWidget* receiver, const QKeyEvent& k) {
    if (moves(k.key())) return true;
    const int lines = receiver ? typingLines(receiver) : 0;
    if (lines == 0) return false;
    switch (k.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return lines == 2 && !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    default: break;
    }
    if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = k.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

namespace {

class HeldKeys : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e != g_heard) g_heard = nullptr;
        // A key reaches the window first, then the widget with the focus: the widget decides.
        const QEvent::Type type = e->type();
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
            !watched->isWidgetType())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool repeat = keyRepeats().isRepeat(*k);
        keyRepeats().seen(*k);
        if (!repeat || repeatsAsTyped(static_cast<QWidget*>(watched), *k)) return false;
        // A repeat claimed by the widget before any shortcut (a button's Alt letter) takes it; the
        // press that follows is swallowed then.
        if (type == QEvent::ShortcutOverride) e->accept();
        return true;
    }
};

} // namespace

void watchHeldKeys() {
    static QPointer<HeldKeys> filter;
    if (filter || !QCoreApplication::instance()) return;
    filter = new HeldKeys;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace forms::detail
