#pragma once
// Finding the control under the pointer, for drags of controls and drops from other programs.
#include "platform/forms/control.h"

#include <QPoint>

class QWidget;

namespace forms::detail {

// A control and a point in its own units (twips, or a surface's scale).
struct HitPoint {
    Control* control = nullptr;
    float x = 0, y = 0;
};

// The control at a point of a widget (a windowless control when one lies there).
HitPoint controlAt(QWidget* w, QPoint local);
// The control at a point of the screen, over the program's visible forms.
HitPoint controlAtGlobal(QPoint global);
// Whether a control is still on a loaded form.
bool controlExists(const Control* c);

} // namespace forms::detail

class QMimeData;

namespace forms {
class DataObject;
}

namespace forms::detail {

// What a drop carries, files turned into paths on the virtual drives.
DataObject dataOf(const QMimeData* mime, bool fromOutside);
// The window that takes drops for a control (its own, or its container's for windowless ones).
QWidget* dropWindowOf(Control& c);

} // namespace forms::detail
