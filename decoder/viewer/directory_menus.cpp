/*
 * Carries out the directory and help menu items: it builds and refills the recent items, brings up
 * the folder chooser and moves the panel to another directory. The recent list object is made anew
 * for each use, so the menus keep no list of their own. createRecentItems has to run before
 * fillRecentItems, which skips indexes that do not exist. A recent directory is read from the
 * item's caption, made current, and then read back through CurDir for both the panel and the list.
 */
#include "decoder/viewer/directory_menus.h"

#include "decoder/launcher/about_box.h"
#include "decoder/launcher/program.h"
#include "decoder/viewer/picture_folder_chooser.h"
#include "decoder/viewer/thumbnail_panel.h"
#include "decoder/viewer/viewer.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/program_windows.h"
#include "platform/system/current_dir.h"

namespace decoder::viewer {

namespace {

constexpr const char* kChooserCaption = "Select a new directory of pictures to open";

// Makes the directory current, drive first; true when both moves worked.
bool enterDirectory(const std::string& directory) {
    if (directory.empty()) return false;
    // The first two characters are the drive, "C:" for "C:\Pics". Both calls are made before their
    // results are joined; an && between the calls themselves would skip ChDir after a failed
    // ChDrive.
    const bool drive = sys::ChDrive(directory.substr(0, 2));
    const bool folder = sys::ChDir(directory);
    return drive && folder;
}

// The chooser, shown with an empty directory list, for a directory that replaces the panel's.
void showChooserForNewDirectory() {
    attachFrame();
    pictureFolderChooser->Caption(kChooserCaption);
    pictureFolderChooser->Show();
    pictureFolderChooser->List1.Clear();
}

} // namespace

RecentDirectories recentDirectories() { return RecentDirectories(program().session.programDir); }

void createRecentItems(forms::ControlArray<forms::Menu>& lastf) {
    for (int i = 1; i <= kRecentClearItem; ++i) {
        // An item that already exists is reused, so a repeated call resets its caption instead of
        // loading the same index twice.
        forms::Menu& item = lastf.exists(i) ? lastf[i] : lastf.Load(i);
        item.Visible(true);
        item.Caption(i == kRecentSeparatorItem ? "-" : i == kRecentClearItem ? kRecentClearCaption : "");
    }
}

void fillRecentItems(forms::ControlArray<forms::Menu>& lastf) {
    const std::vector<std::string> captions = recentDirectories().menuCaptions();
    // A caption is written only where it differs. The index into captions is unchecked, so
    // menuCaptions must return at least kRecentDirectoryItems entries.
    for (int i = 0; i < kRecentDirectoryItems; ++i)
        if (lastf.exists(i) && lastf[i].Caption() != captions[std::size_t(i)])
            lastf[i].Caption(captions[std::size_t(i)]);
}

void changeDirectoryOfPictures(MenuWindow from) {
    if (from == MenuWindow::Panel) {
        showChooserForNewDirectory();
        (void)thumbnailPanel.unload();
    } else {
        (void)thumbnailPanel.unload();
        showChooserForNewDirectory();
    }
}

void addAnotherDirectory() {
    forms::MsgBox(kAddDirectoryMessage, forms::vbOKOnly);
    attachFrame();
    pictureFolderChooser->Caption(kAddDirectoryCaption);
    pictureFolderChooser->Show();
    // Without a loaded panel there are no directories to carry over, so the chooser's list is left
    // as it is.
    if (!thumbnailPanel.isLoaded()) return;
    for (int i = 0; i < thumbnailPanel->List2.ListCount(); ++i)
        pictureFolderChooser->List1.AddItem(thumbnailPanel->List2.List(i));
}

void chooseRecentDirectory(MenuWindow from, forms::ControlArray<forms::Menu>& lastf, int index) {
    const RecentDirectories recent = recentDirectories();
    if (index == kRecentClearItem) {
        recent.clear();
        return;
    }
    if (!lastf.exists(index) || index == kRecentSeparatorItem) return;
    const std::string chosen = lastf[index].Caption();
    if (from == MenuWindow::Panel) {
        cleartempfiles();
        const bool entered = enterDirectory(chosen);
        (void)thumbnailPanel->File1.Path(sys::CurDir());
        if (entered)
            thumbnailPanel->showDirectory(sys::CurDir());
        else
            thumbnailPanel->imgrefresh();
    } else {
        const bool entered = enterDirectory(chosen);
        (void)thumbnailPanel.unload();
        // The panel was unloaded just above, so this brings up a newly loaded one, even when the
        // directory could not be entered.
        thumbnailPanel->Show();
        if (entered) thumbnailPanel->showDirectory(sys::CurDir());
    }
    // This runs after a failed move too, so the entry recorded is the directory that is current by
    // now, not the chosen caption.
    recent.record(sys::CurDir());
}

void helpItemChosen(int index) {
    if (index == kAboutItem) aboutBox->Show(forms::vbModeless, forms::Screen::ActiveForm());
}

} // namespace decoder::viewer
