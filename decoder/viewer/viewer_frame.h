#pragma once
// The picture viewer's frame: full screen, its child windows inside, and on a hidden panel the
// names of the files the PICS reader put into the temporary folder.
#include "platform/forms/forms.h"
#include "platform/forms/mdi_form.h"

#include <vector>

namespace decoder::viewer {

class ViewerFrame : public forms::MDIForm {
public:
    ViewerFrame();

    forms::PictureBox Picture1{this, {0, 0, 12000, 1455}, {.BorderStyle = 0, .Visible = false}};
    forms::ListBox List1{&Picture1, {120, 120, 2535, 1035}, {}};
    forms::CommandButton Command1{&Picture1, {2880, 120, 975, 375}, {.Caption = "Go"}};

    // List1's names, in order.
    std::vector<std::string> tempNames() const;

private:
    void MDIForm_Load();
    void MDIForm_Unload(int& Cancel);
};

extern forms::FormRef<ViewerFrame> viewerFrame;

} // namespace decoder::viewer
