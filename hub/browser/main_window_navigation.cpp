// Directory and drive changes, the refresh on activation and the five-second auto-refresh, the
// recent-directories popup and the refresh labels.
#include "hub/browser/auto_refresh.h"
#include "hub/browser/folder_access.h"
#include "hub/browser/listing_access.h"
#include "hub/browser/navigation.h"
#include "hub/browser/thumbnail_cache.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/list_files.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_captions.h"
#include "hub/shell/menu_design.h"
#include "hub/shell/menu_holder.h"

#include "common/list_file.h"
#include "platform/forms/disk_entries.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/numbers.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"

namespace hub {

namespace {

constexpr int kRecentFolderItems = 20;
constexpr forms::Colour kRefreshHoverColour = 8454016;

} // namespace

namespace {

// Tells the user when a folder cannot be listed; true when it cannot. A folder that cannot be
// read is never shown as an empty one.
bool refusedAsUnreadable(const std::string& path) {
    const std::string problem = folderListingProblem(path);
    if (problem.empty()) return false;
    forms::MsgBox(folderRefusedText(path, problem), forms::vbOKOnly | forms::vbExclamation,
                  kFolderRefusedTitle);
    return true;
}

} // namespace

void showFolder(MainWindow& f, const std::string& path) {
    if (!forms::existingFolder(path).empty() && refusedAsUnreadable(path)) return;
    if (!sys::ChDir(path)) return;
    sys::ChDrive(path);
    const std::string before = f.dirOpenSave.Path();
    // Setting the box to the folder it already shows runs no change handler.
    if (f.dirOpenSave.Path(sys::CurDir()) && f.dirOpenSave.Path() == before) f.refreshlist();
}

namespace {

// Puts the boxes and the current directory back on the folder the listing shows, after a move
// to a folder that cannot be read; the listing itself stays as it is.
void returnToShownFolder(MainWindow& f) {
    const std::string folder = f.shownFolder.empty() ? state().rootDir : f.shownFolder;
    if (f.shownFolder.empty()) {
        // Nothing was listed yet: the root directory is listed in its place.
        sys::ChDrive(folder);
        f.File1.Path(folder);
        return;
    }
    f.returningToShown = true;
    sys::ChDrive(folder);
    static_cast<void>(sys::ChDir(folder));
    f.File1.Path(folder);
    f.drvopensave.Drive(folder);
    f.dirOpenSave.Path(folder);
    f.returningToShown = false;
}

} // namespace

namespace {

// With the counts unchanged, whether a file of the listing has another name now (renamed by
// another program): the file box and the listing's file list are in one order.
bool filesRenamed(MainWindow& f) {
    const int count = f.File1.ListCount();
    if (count != f.List6.ListCount()) return true;
    for (int i = 0; i < count; ++i)
        if (f.File1.List(i) != f.List6.List(i)) return true;
    return false;
}

} // namespace

bool MainWindow::leaveGoneFolder() {
    const std::optional<LostFolder> lost = lostShownFolder(dirOpenSave.Path(), state().rootDir);
    if (!lost) return false;
    forms::MsgBox(lost->message, forms::vbOKOnly | forms::vbExclamation);
    showFolder(*this, lost->showInstead);
    return true;
}

void MainWindow::dirOpenSave_Change() {
    if (returningToShown) return;
    const std::string path = dirOpenSave.Path();
    // The window stays where it was.
    if (refusedAsUnreadable(path)) {
        returnToShownFolder(*this);
        return;
    }
    // Reading a large folder into the file box takes its time too.
    const InputDuringListing dropped;
    List4.Clear();
    File1.Path(path);
    if (!sys::ChDir(path)) return;
    shownFolder = path;
    lblo.Text(path);
    Text2.Text(path);
    Text2.SelStart(static_cast<int>(path.size()));
    // Thumbnails were made for the folder left behind.
    // An empty cache is nothing to report.
    static_cast<void>(rt::kill(thumbnailCacheDir(state().homeDir) + "\\*.bmp"));
    refreshlist();
}

void MainWindow::drvOpenSave_Change() {
    const std::string drive = drvopensave.Drive().substr(0, 2);
    const bool ok = forms::driveReady(drive.empty() ? ' ' : drive[0]) && sys::ChDrive(drive);
    // The Windows directory is never where a switch to C: should land.
    if (ok && sys::sameNameIgnoringCase(sys::CurDir(), "c:\\windows")) sys::ChDir("..");
    if (!ok || !dirOpenSave.Path(drive)) reportDriveNotResponding(*this);
}

void reportDriveNotResponding(MainWindow& f) {
    forms::MsgBox("   Drive not responding", forms::vbOKOnly, "Device unavailable");
    f.drvopensave.Drive(sys::CurDir().substr(0, 1));
}

void MainWindow::file1_PathChange() {
    txtOpenSave.Text(File1.Pattern());
    drvopensave.Drive(File1.Path());
    dirOpenSave.Path(File1.Path());
}

void MainWindow::file1_PatternChange() {
    drvopensave.Drive(File1.Path());
    dirOpenSave.Path(File1.Path());
}

void MainWindow::File1_Click() { txtOpenSave.Text(File1.FileName()); }

void MainWindow::file1_DblClick() { aload(SelectionAction::Open); }

void MainWindow::lblo_Click() {
    const std::string folder = lblo.Text();
    // A folder that cannot be entered leaves the current drive as it is.
    if (sys::ChDir(folder)) sys::ChDrive(folder);
    dirOpenSave.Path(folder);
}

void MainWindow::Form_Activate() {
    if (state().refreshOnActivate == 1) {
        File1.Refresh();
        refreshlist();
        state().refreshOnActivate = 0;
    }
    cmdopensave.SetFocus();
}

void MainWindow::timer1_Timer() {
    if (!autoRefreshPolls(state().autoSearch, sys::CurDir())) return;
    if (leaveGoneFolder()) return;
    File1.Refresh();
    dirOpenSave.Refresh();
    const FolderCounts now{static_cast<std::size_t>(File1.ListCount()),
                           static_cast<std::size_t>(dirOpenSave.ListCount())};
    const FolderCounts listed{static_cast<std::size_t>(List6.ListCount()),
                              static_cast<std::size_t>(browser.place().listedDirCount)};
    if (folderChanged(now, listed) || filesRenamed(*this)) refreshlist();
}

void MainWindow::Command17_Click() {
    MenuHolder& menus = *menuHolder;
    auto& lastfilm = menus.items("lastfilm");
    for (int k = 0; k < kRecentFolderItems; ++k)
        if (lastfilm.exists(k)) lastfilm[k].Caption("");

    rt::closeAllFiles();
    const std::string list = state().homeDir + "\\" + kRecentDirsList;
    common::touchFile(list);
    const std::vector<std::string> items = common::readListItems(list);
    for (int k = 0; k < kRecentFolderItems && k < static_cast<int>(items.size()); ++k)
        if (!items[static_cast<std::size_t>(k)].empty() && lastfilm.exists(k))
            lastfilm[k].Caption(items[static_cast<std::size_t>(k)]);
    if (lastfilm.exists(22)) {
        lastfilm[21].Caption("-");
        lastfilm[22].Caption(kClearRecentFoldersCaption);
    }

    // The lower left corner of the button, in screen pixels.
    const int x =
        static_cast<int>(rt::roundHalfEven(Left() + Command17.Left())) / forms::Screen::TwipsPerPixelX() + 3;
    const int y = static_cast<int>(rt::roundHalfEven(Top() + Command17.Top() + Command17.Height())) /
                      forms::Screen::TwipsPerPixelY() -
                  2;
    if (forms::Menu* submenu = menus.menuAt(kRecentFolderMenu)) forms::TrackPopupMenu(*submenu, x, y);
}

void MainWindow::refreshLabel_Click() { refreshlist(); }

void MainWindow::Label38_MouseMove(int, int, float, float) {
    Label38.ForeColor(kRefreshHoverColour);
    Label13.Caption("Refresh the file list");
}

} // namespace hub
