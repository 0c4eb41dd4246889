// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The merge panel's part of the hub's main window: the frame on the "Show files..." panel with the
// list of files to merge, the splitter's size, the merge, split and list buttons, and the list the
// lists are kept in. It keeps no state beyond its controls.
#include "hub/shell/design_props.h"

#include "platform/forms/forms.h"

namespace hub {

class MergePanelPart {
public:
    MergePanelPart(FormParts& parts, forms::PictureBox& panel);

private:
    FormParts& parts_;
    forms::PictureBox& panel_; // the "Show files..." panel it lies on

public:
    forms::ListBox List7 = parts_.make<forms::ListBox>(parts_.window(), "List7");
    forms::Frame Frame1 = parts_.make<forms::Frame>(&panel_, "Frame1");
    forms::Label Label8 = parts_.make<forms::Label>(&Frame1, "Label8");
    forms::ListBox List4 = parts_.make<forms::ListBox>(&Frame1, "List4");
    forms::ListBox List37 = parts_.make<forms::ListBox>(&Frame1, "List37");
    forms::TextBox Text3 = parts_.make<forms::TextBox>(&Frame1, "Text3");
    DesignedArray<forms::CommandButton> Command7{parts_, "Command7"};
    forms::CommandButton Command8 = parts_.make<forms::CommandButton>(&Frame1, "Command8");
    forms::CommandButton Command9 = parts_.make<forms::CommandButton>(&Frame1, "Command9");
    forms::CommandButton Command10 = parts_.make<forms::CommandButton>(&Frame1, "Command10");
    forms::CommandButton Command11 = parts_.make<forms::CommandButton>(&Frame1, "Command11");
    forms::CommandButton Command12 = parts_.make<forms::CommandButton>(&Frame1, "Command12");
    forms::CommandButton Command14 = parts_.make<forms::CommandButton>(&Frame1, "Command14");
    forms::CommandButton Command16 = parts_.make<forms::CommandButton>(&Frame1, "Command16");
    forms::CommandButton Command18 = parts_.make<forms::CommandButton>(&Frame1, "Command18");
};

} // namespace hub
