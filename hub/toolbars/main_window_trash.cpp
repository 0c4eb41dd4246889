// Deleting one entry of the shown folder for good, as a drop on the trash does when the recycle
// bin is not used: a file is deleted at once, a folder goes to the copy/move window's kill mode.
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
    bool folders = false;
    for (const std::string& path : paths) {
        const std::string host = sys::toHostPath(path);
        struct stat st {};
        if (host.empty() || ::lstat(host.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // "\" and the full path: the kill window walks it where it is.
            copyMoveAddItem("\\" + path);
            folders = true;
        } else if (!rt::removeHostFile(host)) {
            forms::MsgBox(failureText(path));
        }
    }
    refreshlist();
    if (folders) showKillWindow(sys::CurDir());
}

void MainWindow::trashdrop(const std::string& thi) {
    if (thi.empty()) return;
    const std::string shown = sys::CurDir();
    if (thi[0] != '\\') {
        rt::closeAllFiles();
        // Exactly this name: no wildcard is expanded, a link goes and never what it points to.
        // A file that cannot be deleted stays, and the listing is left as it is.
        if (!rt::removeFile(sys::joinPath(shown, thi))) return;
        if (sys::lowerAscii(shown) == sys::lowerAscii(toolbarDir)) colorbar();
        // The file box reads the folder again, or the listing would still show the deleted file.
        File1.Refresh();
        loadlist();
        return;
    }
    if (state().settings.viewMode == kPictureGrid) {
        forms::MsgBox(kNoFoldersInGrid, forms::vbOKOnly, "");
        return;
    }
    // The kill window takes the whole selection; the drop's own list of entries goes on as it was.
    std::vector<std::string> dropped;
    for (int i = 0; i < List7.ListCount(); ++i) dropped.push_back(List7.List(i));
    aload(3);
    List7.Clear();
    for (const std::string& entry : dropped) List7.AddItem(entry);
    showKillWindow(shown);
}

} // namespace hub
