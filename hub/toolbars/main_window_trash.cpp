// Deleting entries of the shown folder for good, as a drop on the trash does when the recycle
// bin is not used: files are deleted at once, folders go to the copy/move window's kill mode.
#include "hub/fileops/prompt/prompt_fields.h"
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

bool MainWindow::permanentDeleteAgreed(const std::vector<std::string>& entries) {
    if (entries.empty()) return false;
    return forms::MsgBox(prompt::permanentDeleteQuestion(entries),
                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) == forms::vbYes;
}

void MainWindow::trashOutsideDrop(const std::vector<std::string>& paths) {
    // What each path names now, so that the question counts files and folders as they are: a
    // file by its path, a folder with a backslash before it (the kill window's form); a path
    // that is gone is passed over.
    std::vector<std::string> entries;
    for (const std::string& path : paths) {
        const std::string host = sys::toHostPath(path);
        struct stat st {};
        if (host.empty() || ::lstat(host.c_str(), &st) != 0) continue;
        entries.push_back(S_ISDIR(st.st_mode) ? "\\" + path : path);
    }
    if (!permanentDeleteAgreed(entries)) return;
    std::vector<std::string> folders;
    for (const std::string& entry : entries) {
        if (entry[0] == '\\') {
            // The kill window walks it where it is.
            folders.push_back(entry);
        } else if (!rt::removeHostFile(sys::toHostPath(entry))) {
            forms::MsgBox(failureText(entry));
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
        // Exactly this name of the shown folder: no wildcard is expanded, the name is never read
        // as a path nor matched to a twin by case, a link goes and never what it points to. A
        // file that cannot be deleted stays, and the user is told which and why.
        if (rt::removeFolderFile(shown, entry)) {
            removed = true;
        } else if (++failures == 1) {
            firstFailure = failureText(sys::joinPath(shown, entry));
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
