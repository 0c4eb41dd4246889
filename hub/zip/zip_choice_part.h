// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The ZIP choice's part of the hub's main window: the frame that asks where a new ZIP archive
// goes, with its captions and buttons, and the hidden list the ZIP module works in. It keeps no
// state beyond its controls.
#include "hub/shell/design_props.h"

#include "platform/forms/forms.h"

namespace hub {

class ZipChoicePart {
public:
    ZipChoicePart(FormParts& parts, forms::PictureBox& surface);

private:
    FormParts& parts_;
    forms::PictureBox& surface_;

public:
    forms::Frame Frame2 = parts_.make<forms::Frame>(parts_.window(), "Frame2");
    DesignedArray<forms::Label> Label1{parts_, "Label1"};
    forms::CommandButton Command3 = parts_.make<forms::CommandButton>(&Frame2, "Command3");
    forms::CommandButton Command4 = parts_.make<forms::CommandButton>(&Frame2, "Command4");
    forms::CommandButton Command5 = parts_.make<forms::CommandButton>(&Frame2, "Command5");
    forms::CommandButton Command6 = parts_.make<forms::CommandButton>(&Frame2, "Command6");
    forms::ListBox List1 = parts_.make<forms::ListBox>(&surface_, "List1"); // the ZIP module's rows
};

} // namespace hub
