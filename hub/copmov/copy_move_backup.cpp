// The copy/move window's backup panel: the picker of the backup directory and "Begin backup
// now", which makes the dated folder there and copies the job into it.
#include "hub/copmov/copy_move_window.h"

#include "hub/fileops/backup_folder.h"
#include "hub/fileops/copy_engine.h"
#include "hub/shell/hub_state.h"

#include "platform/runtime/clock.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"

namespace hub {

namespace {

// The drive and directory current when the backup began, made current again on every exit.
class CurrentPlace {
public:
    CurrentPlace() : drive_(sys::CurDir().substr(0, 2)), folder_(sys::CurDir()) {}
    ~CurrentPlace() {
        (void)sys::ChDrive(drive_);
        (void)sys::ChDir(folder_);
    }

private:
    std::string drive_, folder_;
};

} // namespace

void CopyMoveWindow::openBackupPanel() {
    Frame3.Visible(true);
    List3.Visible(true);
    Frame3.ZOrder(0); // the panel lies over the lower edge of the file list
    if (state().settings.backupDir.empty()) Frame4.Visible(true);
    Text4.Text(rt::dateText());
    Text5.Text(state().settings.backupDir);
}

void CopyMoveWindow::Command12_Click() { Frame4.Visible(true); }

void CopyMoveWindow::Drive1_Change() {
    if (Dir1.Path(Drive1.Drive().substr(0, 2)))
        Label3.Caption(Dir1.Path()); // a drive that does not answer keeps the folder
}

void CopyMoveWindow::Dir1_Click() {
    const int index = Dir1.ListIndex();
    if (Dir1.Path(Dir1.List(index))) Label3.Caption(Dir1.Path());
}

void CopyMoveWindow::Command13_Click() {
    Text5.Text(sys::lowerAscii(Dir1.Path()));
    state().settings.backupDir = Text5.Text();
    Frame4.Visible(false);
    Command11.Default(true);
}

void CopyMoveWindow::Command11_Click() {
    const CurrentPlace restoredOnExit;
    const std::string backupDir = Text5.Text();
    // The backup directory is checked on the current drive as on any other, so the backup never
    // goes anywhere else.
    const std::string drive = backupDir.substr(0, 2);
    if (backupDir.size() < 3 || !sys::ChDrive(drive) || !sameFolder(sys::CurDir().substr(0, 2), drive)) {
        forms::MsgBox(backupDriveMissing(backupDir), forms::vbOKOnly);
        Frame4.Visible(true);
        return;
    }
    (void)rt::mkDir(backupDir); // one that exists stays
    if (!sys::ChDir(backupDir) || !sameFolder(sys::CurDir(drive), backupDir)) {
        forms::MsgBox(backupDirectoryMissing(backupDir), forms::vbOKOnly);
        Frame4.Visible(true);
        return;
    }
    (void)Dir2.Path(backupDir);
    if (Text4.Text().empty()) {
        forms::MsgBox(kBackupNameNeeded, forms::vbOKOnly);
        return;
    }
    const std::string name = backupFolderName(Text4.Text());
    const std::string folder = withBackslash(Dir2.Path()) + name;
    (void)rt::mkDir(folder);
    if (name.empty() || !sameFolder(Dir2.Path(), backupDir) || !Dir2.Path(folder)) {
        forms::MsgBox(backupFolderRefused(Text4.Text()), forms::vbOKOnly);
        return;
    }
    command1_Click();
}

} // namespace hub
