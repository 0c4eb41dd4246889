// The details and small-icon views: a clicked row's details and preview, the pointer over the
// list, and drops on the trash button.
#include "hub/browser/item_details.h"
#include "hub/browser/item_preview.h"
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include "common/hyperlink.h"
#include "common/list_file.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <cmath>
#include <filesystem>

namespace hub {

namespace {

constexpr forms::Colour kRefreshColour = 0x008000;
constexpr float kDragStartTwips = 8 * 15; // a pull shorter than this is part of a click

} // namespace

void MainWindow::ListView1_ItemClick() {
    Picbuf1.Visible(false);
    if (ListView1.ListItems().Count() == 0) return;
    // The row clicked, or what is left selected when the click took it out of the selection.
    const std::string name = browser.selection().current;
    if (name.empty()) {
        showSelection();
        return;
    }
    showPressedEntry(*this, name);
    const bool folder = isFolderEntry(name);
    clickedPath = txtOpenSave.Text();
    switch (itemKind(name)) {
    case ItemKind::Icon: Image9.Picture(forms::LoadPicture(entryPath(name))); break;
    case ItemKind::Program: showLargeIcon(*this, name); break;
    case ItemKind::Hyperlink: {
        const common::Hyperlink link = common::readHyperlinkFile(entryPath(name));
        if (!link.caption.empty()) showHyperlinkCaption(*this, link.caption, name);
        const std::string target =
            link.target.rfind("rt$", 0) == 0 ? state().rootDir + link.target.substr(3) : link.target;
        if (!target.empty() && rt::getAttr(target)) showItemDetails(*this, target);
        Image9.Picture(Image2.Picture());
        break;
    }
    default:
        Picture9.Cls();
        showLargeIcon(*this, name);
        break;
    }
    if (folder) showLargeIcon(*this, state().homeDir);
}

void MainWindow::ListView1_MouseDown(int Button, int Shift, float X, float Y) {
    rowPress.reset();
    dragged.reset();
    const forms::ListItem hit = ListView1.HitTest(X, Y);
    if (Button == forms::vbLeftButton && Shift == 0 && hit) rowPress = {X, Y};
    if (Button == forms::vbRightButton && hit) {
        // A right press on a row outside the selection selects that row alone, and the row
        // becomes the current one, before the popup opens: the popup's command, the name box and
        // the listing agree on it.
        forms::ListItem row = hit;
        if (!row.Selected()) {
            for (forms::ListItem item : ListView1.selectedItems()) item.Selected(false);
            row.Selected(true);
        }
        ListView1.SelectedItem(row);
        showSelection();
    }
    listArea_MouseDown(Button, X, Y);
}

void MainWindow::ListView1_MouseMove(int Button, int, float X, float Y) {
    // A row pressed and pulled away carries the whole selection once the press has selected it:
    // the drop targets (trash, drive letters, toolbar, ...) read the selection.
    if (rowPress && (Button & forms::vbLeftButton) != 0) {
        const auto [x0, y0] = *rowPress;
        if (std::abs(X - x0) + std::abs(Y - y0) >= kDragStartTwips) {
            const forms::ListItem pressed = ListView1.HitTest(x0, y0);
            rowPress.reset();
            if (pressed && pressed.Selected()) {
                dragIndex = 0;
                carrySelection(ListView1); // what the drag carries to its drop
                ListView1.DragIcon(drvopensave.DragIcon());
                ListView1.Drag(forms::vbBeginDrag);
                return;
            }
        }
    } else {
        rowPress.reset();
    }
    if (driveHover != 0) adrv();
    Label38.ForeColor(kRefreshColour);
    Label13.Caption("");
    Label111.Caption("Open");
}

void MainWindow::Image1_OLEDragDrop(int, forms::DataObject& Data, int&, int, int, float, float) {
    // Files dragged from another program are what the user meant to delete, not whatever the
    // list has selected.
    if (!Data.fromOutside()) {
        aload(SelectionAction::Delete);
        return;
    }
    if (state().settings.useRecycle == 0) {
        trashOutsideDrop(Data.Files());
        return;
    }
    for (const std::string& path : Data.Files())
        if (ShellDelete({path}) != 0) forms::MsgBox(failureText(path));
    refreshlist();
}

} // namespace hub
