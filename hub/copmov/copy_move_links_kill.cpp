// The copy/move window's Make hyperlinks (or, on a list, the backup panel) and the kill mode's
// button.
#include "hub/copmov/copy_move_window.h"

#include "hub/fileops/backup_folder.h"
#include "hub/fileops/copy_engine.h"
#include "hub/shell/main_window_access.h"

#include "common/hyperlink.h"

#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"

namespace hub {

namespace {

// The item's text up to its first full stop (a folder keeps its backslash).
std::string defaultLinkName(const std::string& item) { return item.substr(0, item.find('.')); }

std::string systemText() {
    const rt::ErrRecord& e = rt::err();
    if (!e.description.empty()) return e.description;
    return rt::errorText(e.number == rt::ErrNone ? int(rt::ErrPathFileAccess) : e.number);
}

// The parent of a folder path ("C:\a" for "C:\a\b", "C:\" for "C:\a").
std::string parentFolder(const std::string& folder) {
    const std::size_t cut = folder.rfind('\\');
    if (cut == std::string::npos) return folder;
    return cut <= 2 ? folder.substr(0, 3) : folder.substr(0, cut);
}

} // namespace

void CopyMoveWindow::Command4_Click() {
    Height(kCopyMoveShortHeight);
    if (Command4.Caption().compare(0, 4, "Back") == 0) {
        openBackupPanel();
        return;
    }
    if (!prepared) return;
    for (std::size_t i = 0; i < job.items.size(); ++i) {
        const std::string& item = job.items[i];
        if (item.size() >= 3 && sys::lowerAscii(item.substr(item.size() - 3)) == "hyp") {
            forms::MsgBox("   You can't make a hyperlink to go to another hyperlink.", forms::vbOKOnly);
            return;
        }
        const std::string name = defaultLinkName(item);
        const std::string answer =
            forms::InputBox("Screen name for hyperlink to " + item, "What do you want to call it?", name);
        if (answer.empty()) return;
        const bool folder = !item.empty() && item[0] == '\\';
        const std::string target = folder ? item.substr(1) + "\\" : item;
        // The item's own folder: the main window may show another one by now.
        const std::string source = i < job.itemFolders.size() ? job.itemFolders[i] : sys::CurDir();
        const std::string fileName = folder ? name.substr(1) : name;
        rt::err().clear();
        if (!common::writeHyperlinkFile(Dir2.Path(), fileName,
                                        withBackslash(sys::lowerAscii(source)) + target, answer)) {
            forms::MsgBox(systemText() + ": " + withBackslash(Dir2.Path()) + fileName +
                              common::kHyperlinkExtension,
                          forms::vbOKOnly);
            relistMainWindow();
            return;
        }
    }
    relistMainWindow(); // the new hyperlinks show at once where the main window shows their folder
    (void)forms::Unload(*this);
}

void CopyMoveWindow::command8_Click() {
    if (!prepared) return;
    for (const std::string& file : job.files) {
        // A read-only mark is cleared first; a link's is its target's and stays.
        const std::optional<int> attributes = rt::getAttr(file);
        if (attributes && (*attributes & rt::AttrReadOnly) && !isLinkPath(file))
            (void)rt::setAttr(file, rt::AttrNormal);
        rt::err().clear();
        if (!rt::removeFile(file) && rt::err().number != rt::ErrFileNotFound) {
            forms::MsgBox(systemText() + ": " + file, forms::vbOKOnly);
            return;
        }
    }
    for (const std::string& folder : job.tree.removal) {
        // The current directory moves out of a folder before it goes.
        if (sameFolder(folder, sys::CurDir())) {
            (void)sys::ChDir(parentFolder(folder));
            (void)Dir2.Path(sys::CurDir());
            Dir2.Refresh();
        }
        rt::err().clear();
        if (!rt::rmDir(folder) && rt::err().number != rt::ErrPathNotFound) {
            forms::MsgBox(systemText() + ": " + folder, forms::vbOKOnly);
            return;
        }
    }
    relistMainWindow();
    (void)forms::Unload(*this);
}

} // namespace hub
