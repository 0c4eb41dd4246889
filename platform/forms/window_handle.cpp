/*
 * Numbers widgets when first asked and turns a number back into its widget through one table of
 * weak pointers, so a destroyed widget's handle yields nullptr rather than a dangling pointer.
 */
#include "platform/forms/window_handle.h"

#include "platform/forms/internal/qt.h"

#include <map>

namespace forms {
namespace {

std::map<std::int64_t, QPointer<QWidget>>& handles() {
    static std::map<std::int64_t, QPointer<QWidget>> table;
    return table;
}

} // namespace

std::int64_t Control::hWnd() {
    QWidget* w = nullptr;
    if (auto* container = dynamic_cast<Container*>(this)) w = detail::childHost(*container);
    if (!w)
        if (detail::Peer* p = detail::Access::peer(*this)) w = p->widget.data();
    if (!w) return 0;
    auto& table = handles();
    // Asking again for a live widget returns the number it already has. The sweep stops at that
    // match, so dead entries beyond it stay until a later call.
    for (auto it = table.begin(); it != table.end();) {
        if (it->second == w) return it->first;
        it = it->second ? std::next(it) : table.erase(it); // forget windows that are gone
    }
    // The counter only grows, so an erased number is not given out again; the first is 0x10014.
    static std::int64_t next = 0x10010;
    next += 4;
    table[next] = w;
    return next;
}

QWidget* windowOfHandle(std::int64_t hWnd) {
    const auto it = handles().find(hWnd);
    return it == handles().end() ? nullptr : it->second.data();
}

bool GetWindowRect(std::int64_t hWnd, WindowRect& rect) {
    QWidget* w = windowOfHandle(hWnd);
    if (!w) return false;
    const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
    rect = {topLeft.x(), topLeft.y(), topLeft.x() + w->width(), topLeft.y() + w->height()};
    return true;
}

} // namespace forms
