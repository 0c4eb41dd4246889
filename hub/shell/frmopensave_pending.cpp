// Main-window procedures that the file browser, the toolbars and the menu dispatcher fill in. Until then they do
// nothing, so the start-up can call them by name in their places.
#include "hub/shell/frmopensave.h"

namespace hub {

void FrmOpensaveForm::loadlist() {}
void FrmOpensaveForm::refreshlist() {}
void FrmOpensaveForm::drawlist() {}
void FrmOpensaveForm::vuefmt(int) {}
void FrmOpensaveForm::ListView1_ColumnClick(int) {}
void FrmOpensaveForm::dch() {}
void FrmOpensaveForm::ccool() {}
void FrmOpensaveForm::colorbar() {}
void FrmOpensaveForm::getticon(std::string&, int) {}
void FrmOpensaveForm::Command13_GotFocus() {}

} // namespace hub
