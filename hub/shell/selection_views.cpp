// What counts as selected in each view, as the browser reads it from the window, and selecting
// every file.
#include "hub/browser/view_layout.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

namespace hub {

int MainWindow::currentView() { return state().settings.viewMode; }

bool MainWindow::labelMarked(int position) {
    return Label20.exists(position) && Label20[position].BackStyle() == forms::vbOpaque;
}

bool MainWindow::captionMarked(int slot) {
    return Lab.exists(slot) && Lab[slot].BackStyle() == forms::vbOpaque;
}

void MainWindow::unmarkCaption(int slot) { Lab[slot].BackStyle(forms::vbTransparent); }

std::vector<std::string> MainWindow::selectedEntries() { return browser.selectedEntries(); }

void MainWindow::selectall() {
    if (state().settings.viewMode < 3) vuefmt(3);
    browser.selectAllFiles();
    ListView1.SetFocus();
}

} // namespace hub
