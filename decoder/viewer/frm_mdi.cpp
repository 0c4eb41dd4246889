/*
 * Provides the viewer's frame window, which covers the screen once loaded, clears the temporary
 * files as it unloads, and holds a list of names in List1.
 */
#include "decoder/viewer/frm_mdi.h"

#include "decoder/viewer/viewer.h"

namespace decoder::viewer {

forms::FormRef<FrmMDI> frmMDI;

FrmMDI::FrmMDI()
    : MDIForm({.Caption = "Vistarel Pro 2006 Micro Version",
               .Width = 12000,
               .Height = 9000,
               .BackColor = 0xB38D68}) {
    on(Load, &FrmMDI::MDIForm_Load);
    on(Unload, &FrmMDI::MDIForm_Unload);
}

// Returns a copy in list order, so later changes to List1 do not reach the caller.
std::vector<std::string> FrmMDI::tempNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < List1.ListCount(); ++i) names.push_back(List1.List(i));
    return names;
}

void FrmMDI::MDIForm_Load() { Move(0, 0, forms::Screen::Width(), forms::Screen::Height()); }

void FrmMDI::MDIForm_Unload(int&) { cleartempfiles(); }

} // namespace decoder::viewer
