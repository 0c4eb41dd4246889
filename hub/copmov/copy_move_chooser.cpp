// The copy/move window's destination chooser: into a subfolder, up to the parent or the drive
// list, a drive or folder of List5, the hint, the recent destinations and their file.
#include "hub/copmov/copy_move_title.h"
#include "hub/copmov/copy_move_window.h"

#include "hub/shell/hub_state.h"

#include "common/recent_list.h"

#include "platform/forms/disk_entries.h"
#include "platform/runtime/err.h"
#include "platform/system/name_case.h"

namespace hub {

namespace {

constexpr const char* kDriveListCaption = "..to which drive?";

bool isFullFolderPath(const std::string& path) {
    return path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

} // namespace

bool CopyMoveWindow::moveDestination(const std::string& path) {
    rt::err().clear();
    if (Dir2.Path(path)) return true;
    if (rt::err().number == rt::ErrDeviceUnavailable) forms::MsgBox(rt::errorText(rt::ErrDeviceUnavailable));
    return false;
}

void CopyMoveWindow::ListView1_DblClick() {
    if (ListView1.ListItems().Count() == 0) return;
    const forms::ListItem item = ListView1.SelectedItem();
    if (!item || item.SubItems(6).size() < 2) return;    // nothing chosen
    const std::string name = item.SubItems(6).substr(1); // "\" and the folder's name
    for (int i = 0; i < List11.ListCount(); ++i) List11.Selected(i, false);
    enableJobButtons(true, true);
    const std::string here = Dir2.Path();
    if (isDriveRoot(here)) {
        List5.Clear();
        if (moveDestination(here + name.substr(1))) Dir2_Change();
    } else {
        (void)moveDestination(here + name);
    }
}

void CopyMoveWindow::List5_MouseDown(int, int, float, float) {
    // The entry is the one the press selects, which the list takes once the press is handled.
    postCall([this] { chooseListEntry(); });
}

void CopyMoveWindow::chooseListEntry() {
    const int index = List5.ListIndex();
    if (index < 0) return;
    const std::string entry = List5.List(index);
    for (int i = 0; i < List11.ListCount(); ++i) List11.Selected(i, false);
    if (Caption() == copyMoveTitle(kDriveListCaption)) {
        if (entry.size() < 6) return;
        const std::string root = entry.substr(4, 2) + "\\";
        // A drive that does not answer keeps the drive list, so another can be chosen.
        if (!sys::sameNameIgnoringCase(root, Dir2.Path())) {
            if (!moveDestination(root)) return;
        } else {
            Dir2_Change();
        }
        enableJobButtons(true, true);
        ListView1.Visible(true);
        Caption(copyMoveTitle("..to " + Dir2.Path() + " drive"));
        return;
    }
    enableJobButtons(true, true);
    if (entry.size() < 9) return;
    const std::string here = Dir2.Path();
    bool moved;
    if (isDriveRoot(here)) {
        List5.Clear();
        moved = moveDestination(here + entry.substr(8));
    } else {
        moved = moveDestination(here + entry.substr(7));
    }
    if (moved) Dir2_Change();
}

void CopyMoveWindow::image4_MouseDown(int, int, float, float) { Image5.Visible(true); }

void CopyMoveWindow::image4_MouseUp(int, int, float, float) {
    if (!Image5.Visible()) return; // one release per press
    Image5.Visible(false);
    const std::string here = Dir2.Path();
    if (!isDriveRoot(here)) {
        std::string parent = here.substr(0, here.rfind('\\'));
        if (parent.size() == 2) parent += '\\';
        (void)Dir2.Path(parent); // the up button reports nothing
        return;
    }
    enterDriveList(true);
}

void CopyMoveWindow::image6_MouseDown(int, int, float, float) { Image7.Visible(true); }

void CopyMoveWindow::image6_MouseUp(int, int, float, float) {
    if (!Image7.Visible()) return;
    forms::MsgBox("    Enter the directory you wish to copy or move the files to.");
    Image7.Visible(false);
}

void CopyMoveWindow::List11_Click() {
    const int index = List11.ListIndex();
    if (index < 0) return;
    const std::string entry = List11.List(index);
    if (entry.empty()) return;
    // Looked up without making it current, so the current directory stays as it was.
    if (isFullFolderPath(entry) && !forms::existingFolder(entry).empty()) {
        Label3.Caption(entry);
        if (moveDestination(Label3.Caption())) Dir2_Change();
        return;
    }
    forms::MsgBox("  The directory " + entry +
                  " cannot be found. That directory may no longer exist, or if it is located on a removable "
                  "disk or drive, make sure it is connected and restart the program or select a different "
                  "directory or drive from above.");
    for (int i = 0; i < List11.ListCount(); ++i) List11.Selected(i, false);
}

void CopyMoveWindow::savddir() {
    common::recordRecentEntry(state().homeDir + "\\lastcdir.ini", sys::foldCase(Dir2.Path()));
}

} // namespace hub
