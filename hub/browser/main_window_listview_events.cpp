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

#include <filesystem>

namespace hub {

namespace {

constexpr forms::Colour kRefreshColour = 0x008000;

} // namespace

void MainWindow::ListView1_ItemClick() {
    Picbuf1.Visible(false);
    if (ListView1.ListItems().Count() == 0) return;
    const forms::ListItem item = ListView1.SelectedItem();
    if (!item) return;
    const std::string name = listingName(item.Index());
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

void MainWindow::ListView1_MouseMove(int, int, float, float) {
    if (driveHover != 0) adrv();
    Label38.ForeColor(kRefreshColour);
    Label13.Caption("");
    Label111.Caption("Open");
}

void MainWindow::Image1_OLEDragDrop(int, forms::DataObject& Data, int&, int, int, float, float) {
    // Files dragged from another program are what the user meant to delete, not whatever the
    // list has selected.
    if (!Data.fromOutside()) {
        aload(2);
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
