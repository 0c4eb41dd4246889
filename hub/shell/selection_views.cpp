// What counts as selected in each view, as the browser reads it from the window, and selecting
// every file.
#include "hub/browser/view_layout.h"
#include "hub/shell/frmopensave.h"
#include "hub/shell/hub_state.h"

namespace hub {

int FrmOpensaveForm::currentView() { return state().settings.viewMode; }

bool FrmOpensaveForm::labelMarked(int position) {
    return Label20.exists(position) && Label20[position].BackStyle() == forms::vbOpaque;
}

bool FrmOpensaveForm::captionMarked(int slot) {
    return Lab.exists(slot) && Lab[slot].BackStyle() == forms::vbOpaque;
}

void FrmOpensaveForm::unmarkCaption(int slot) { Lab[slot].BackStyle(forms::vbTransparent); }

std::vector<std::string> FrmOpensaveForm::selectedEntries() { return browser.selectedEntries(); }

void FrmOpensaveForm::selectall() {
    if (state().settings.viewMode < 3) vuefmt(3);
    browser.selectAllFiles();
    ListView1.SetFocus();
}

} // namespace hub
