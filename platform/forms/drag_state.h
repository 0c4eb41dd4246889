#pragma once
// Whether a control's drag is still under way: from Drag(vbBeginDrag) until its drop has been
// handled (while the target's DragDrop runs, too) or the drag was cancelled.
namespace forms {

class Control;

bool dragCarried(const Control& source);

} // namespace forms
