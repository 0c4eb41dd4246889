/*
 * Fills the screen with the frame on load and, on unload, runs cleartempfiles, which reads List1
 * back through tempNames to learn which files to clear.
 */
#include "decoder/viewer/viewer_frame.h"

#include "decoder/viewer/viewer.h"

namespace decoder::viewer {

forms::FormRef<ViewerFrame> viewerFrame;

ViewerFrame::ViewerFrame()
    : MDIForm({.Caption = "Vistarel Pro 2006 Micro Version",
               .Width = 12000,
               .Height = 9000,
               .BackColor = 0xB38D68}) {
    on(Load, &ViewerFrame::MDIForm_Load);
    on(Unload, &ViewerFrame::MDIForm_Unload);
}

std::vector<std::string> ViewerFrame::tempNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < List1.ListCount(); ++i) names.push_back(List1.List(i));
    return names;
}

void ViewerFrame::MDIForm_Load() { Move(0, 0, forms::Screen::Width(), forms::Screen::Height()); }

// The names live only in List1, so the clearing runs while the frame's controls still exist.
void ViewerFrame::MDIForm_Unload(int&) { cleartempfiles(); }

} // namespace decoder::viewer
