// How callers open the copy/move window: hand it its items, set its source, caption and
// starting destination and the settings of their mode, then show it.
#include "hub/copmov/copy_move_title.h"
#include "hub/copmov/copy_move_window.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window_access.h"
#include "hub/shell/pending_windows.h"

#include "platform/runtime/clock.h"

namespace hub {

namespace {

constexpr const char* kJobUnderWay =
    "   Files are still being copied or moved. Wait until that is done, then try again.";

void show(CopyMoveWindow& f, bool modal) {
    f.startFirstPaint();
    // The window belongs to the main window: it stays above it and goes with it.
    f.Show(modal ? forms::vbModal : forms::vbModeless, mainWindowOwner());
}

} // namespace

bool copyMoveSetItems(const std::vector<std::string>& entries) {
    // A window left waiting for a destination by an earlier command starts afresh; one whose
    // job is under way keeps it and its items.
    if (copyMoveWindow.isLoaded() && copyMoveWindow->jobUnderWay()) {
        forms::MsgBox(kJobUnderWay, forms::vbOKOnly);
        return false;
    }
    if (copyMoveWindow.isLoaded() && copyMoveWindow->prepared) (void)copyMoveWindow.unload();
    copyMoveWindow->items = entries;
    return true;
}

void copyMoveShow(const CopyMoveSetup& setup) {
    CopyMoveWindow& f = *copyMoveWindow;
    f.Label1.Caption(setup.sourceFolder);
    if (!setup.caption.empty()) f.Caption(copyMoveTitle(setup.caption));
    if (!setup.destination.empty()) (void)f.Dir2.Path(setup.destination); // an unreachable one leaves it
    if (!setup.command4Caption.empty()) f.Command4.Caption(setup.command4Caption);
    switch (setup.layout) {
    case CopyMoveLayout::Plain: break;
    case CopyMoveLayout::Kill:
        f.Command8.Visible(true);
        f.List2.Visible(true);
        f.ListView1.Visible(false);
        f.File1.Visible(false);
        f.Label3.Caption("");
        f.Height(kCopyMoveShortHeight);
        break;
    case CopyMoveLayout::Colours:
        f.frame1.Visible(true);
        f.Height(kCopyMoveShortHeight);
        break;
    }
    show(f, setup.modal);
}

void copyMoveShowBackup(const std::string& sourceFolder, const std::string& destination) {
    CopyMoveWindow& f = *copyMoveWindow;
    f.List3.Visible(true);
    f.Frame3.Visible(true);
    f.Frame3.ZOrder(0); // the panel lies over the lower edge of the file list
    const std::string& backupDir = state().settings.backupDir;
    if (backupDir.empty()) f.Frame4.Visible(true);
    f.Text5.Text(backupDir);
    f.Text4.Text(rt::dateText());
    f.Label1.Caption(sourceFolder);
    f.Caption("Backup these files to backup directory / drive");
    (void)f.Dir2.Path(destination);
    f.Height(kCopyMoveShortHeight);
    show(f, true);
}

void copyMoveUnload() { (void)copyMoveWindow.unload(); }

} // namespace hub
