// Deleting entries of the shown folder for good, as a drop on the trash does when the recycle
// bin is not used: files are deleted at once, folders go to the copy/move window's kill mode.
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/pending_windows.h"

#include "platform/runtime/files.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/path_join.h"

#include <sys/stat.h>

namespace hub {

namespace {

constexpr int kPictureGrid = 2;
constexpr const char* kNoFoldersInGrid =
    "  To drag and drop directories to delete, you must be in the large icon or details view. To change "
    "views, click View on the top menu bar.";

// The kill window over the entries, from the folder they stand in.
void showKillWindow(const std::string& sourceFolder) {
    CopyMoveSetup kill;
    kill.caption = "Kill all these files";
    kill.sourceFolder = sourceFolder;
    kill.destination = "\\"; // the root of the shown drive
    kill.modal = true;
    kill.layout = CopyMoveLayout::Kill;
    copyMoveShow(kill);
}

} // namespace

bool MainWindow::permanentDeleteAgreed(const std::vector<std::string>& names) {
    if (names.empty()) return false;
    const std::string question = names.size() == 1
                                     ? "Delete " + sys::visibleText(names.front()) + " permanently?"
                                     : "Delete these " + std::to_string(names.size()) + " files permanently?";
    return forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) ==
           forms::vbYes;
}

void MainWindow::trashOutsideDrop(const std::vector<std::string>& paths) {
    if (!permanentDeleteAgreed(paths)) return;
    std::vector<std::string> folders;
    for (const std::string& path : paths) {
        const std::string host = sys::toHostPath(path);
        struct stat st {};
        if (host.empty() || ::lstat(host.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // "\" and the full path: the kill window walks it where it is.
            folders.push_back("\\" + path);
        } else if (!rt::removeHostFile(host)) {
            forms::MsgBox(failureText(path));
        }
    }
    refreshlist();
    if (!folders.empty() && copyMoveSetItems(folders)) showKillWindow(sys::CurDir());
}

void MainWindow::deleteEntries(const std::vector<std::string>& entries) {
    const std::string shown = sys::CurDir();
    std::vector<std::string> folders;
    bool removed = false;
    std::string firstFailure; // the first file that stayed, with its reason
    int failures = 0;
    rt::closeAllFiles();
    for (const std::string& entry : entries) {
        if (entry.empty()) continue;
        if (entry[0] == '\\') {
            folders.push_back(entry);
            continue;
        }
        // Exactly this name: no wildcard is expanded, a link goes and never what it points to.
        // A file that cannot be deleted stays, and the user is told which and why.
        const std::string path = sys::joinPath(shown, entry);
        if (rt::removeFile(path)) {
            removed = true;
        } else if (++failures == 1) {
            firstFailure = failureText(path);
        }
    }
    if (failures > 0)
        forms::MsgBox(failures == 1 ? firstFailure
                                    : firstFailure + " (and " + std::to_string(failures - 1) +
                                          " more files could not be deleted)");
    if (removed) {
        if (sys::lowerAscii(shown) == sys::lowerAscii(toolbarDir)) colorbar();
        // One new listing for all of them: the file box reads the folder again.
        File1.Refresh();
        loadlist();
    }
    if (folders.empty()) return;
    if (state().settings.viewMode == kPictureGrid) {
        forms::MsgBox(kNoFoldersInGrid, forms::vbOKOnly, "");
        return;
    }
    // The kill window walks the selected folders; the files are gone already.
    if (copyMoveSetItems(folders)) showKillWindow(shown);
}

} // namespace hub
