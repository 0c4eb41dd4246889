// What counts as selected in each view, as the browser reads it from the window, and selecting
// every file.
#include "hub/browser/view_layout.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include "platform/forms/drag_state.h"

namespace hub {

int MainWindow::currentView() { return state().settings.viewMode; }

bool MainWindow::labelMarked(int position) {
    return Label20.exists(position) && Label20[position].BackStyle() == forms::vbOpaque;
}

bool MainWindow::captionMarked(int slot) {
    return Lab.exists(slot) && Lab[slot].BackStyle() == forms::vbOpaque;
}

int MainWindow::currentRow() {
    const forms::ListItem item = ListView1.SelectedItem();
    return item ? item.Index() : 0;
}

ListingSelection MainWindow::selection() {
    // A drag's entries count until its drop has been handled; a drag that ended without one
    // leaves the listing's own selection.
    if (dragged && draggedFrom && forms::dragCarried(*draggedFrom)) return *dragged;
    dragged.reset();
    return browser.selection();
}

void MainWindow::carrySelection(const forms::Control& source) {
    dragged = browser.selection();
    draggedFrom = &source;
}

std::vector<std::string> MainWindow::selectedEntries() { return selection().entries; }

std::string MainWindow::selectedName() { return selection().current; }

void MainWindow::selectall() {
    if (state().settings.viewMode < 3) vuefmt(3);
    browser.selectAllFiles();
    ListView1.SetFocus();
    showSelection();
}

} // namespace hub
