#include "platform/forms/internal/first_focus.h"

#include <QWidget>

namespace forms::detail {

bool coveredByPanel(const QWidget& w) {
    for (const QWidget* level = &w; !level->isWindow(); level = level->parentWidget()) {
        const QWidget* parent = level->parentWidget();
        if (!parent) break;
        // The children are kept in stacking order, the topmost last.
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(level)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && !above->isHidden() &&
                above->geometry().contains(level->geometry()))
                return true;
        }
    }
    return false;
}

namespace {

// What the toolkit asks of the first control it gives the keyboard to, and not covered.
bool takesKeysNow(const QWidget& w, const QWidget& window) {
    return w.window() == &window && (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy() &&
           w.isVisibleTo(&window) && w.isEnabled() && !coveredByPanel(w);
}

} // namespace

void focusFirstReachable(QWidget& window) {
    if (const QWidget* now = window.focusWidget(); now && takesKeysNow(*now, window)) return;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (takesKeysNow(*w, window)) {
            w->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
}

} // namespace forms::detail
