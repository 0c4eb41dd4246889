#pragma once
// A frame window that holds child forms (forms made with `.MDIChild = true`). A program has at
// most one frame; it hands the toolkit a way to reach it with setMDIFrame, so that loading any
// child loads and shows the frame first. The frame's client area shows its back colour where
// no child covers it; its menu bar shows the active child's menus (its own while no child is
// active). Closing the frame unloads every child first (their QueryUnload and Unload run with
// vbFormMDIForm; one that cancels keeps the frame), then the frame. A child sends itself behind
// the others with ZOrder(1); a child with BorderStyle vbBSNone has no title bar, others get a
// caption strip that moves the child and closes it. A child's top-level menu
// marked WindowList lists the loaded children after its own items, the active one checked;
// choosing one activates it.
#include "platform/forms/form.h"

#include <functional>
#include <vector>

namespace forms {

class MDIForm : public Form {
public:
    explicit MDIForm(const FormProps& props = {});
    ~MDIForm() override;

    // The loaded children, in the order they loaded.
    std::vector<Form*> children() const;
    // The active child (nullptr when none).
    Form* ActiveForm() const;
};

// Tells the toolkit how to reach (and so load) the program's frame; nullptr: children open as
// forms of their own.
void setMDIFrame(std::function<MDIForm&()> frame);

} // namespace forms
