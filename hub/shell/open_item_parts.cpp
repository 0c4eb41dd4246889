/*
 * Carries out the opening of hyperlinks, copy/move lists and packed documents for the main window.
 * A hyperlink either ends here, as a folder or a refusal, or hands a target back for the caller to
 * open in turn. A packed document is unpacked into a new temporary folder that is remembered in
 * one shared set. The caller removes that folder when it has finished with the document, and
 * whatever is still in the set can be cleared in one go.
 */
#include "hub/shell/open_item_parts.h"

#include "common/hyperlink.h"
#include "common/risky_target.h"
#include "hub/fileops/new_zip.h"
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_captions.h"
#include "hub/shell/pending_windows.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <filesystem>
#include <set>
#include <stdlib.h>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace hub {

namespace {

// The temporary folders this run made for unpacked files and has not removed yet.
std::set<std::string>& unpackFolders() {
    // Created on first use and kept until the program ends, so unpacking, single removal and the
    // final clearing all work on the same set.
    static std::set<std::string> folders;
    return folders;
}

constexpr const char* kEmptyList = "This list contains on files or directories. To add files or directories "
                                   "to the list to backup, copy, or move "
                                   "files in a single step you first need to select the folders or files to "
                                   "add, then click to add files to a list "
                                   "under the Edit menu at the top of the program.";

bool askBeforeRunning(const std::string& target) {
    const std::string full = sys::absolutePath(target);
    // Without a backslash rfind gives npos, and adding 1 wraps to 0, so the whole text is taken as
    // the name.
    const std::string name = full.substr(full.rfind('\\') + 1);
    if (!common::runsWhenOpened(sys::toHostPath(full), name)) return true;
    // The second button, No, is the default, so pressing Enter out of habit does not start the
    // program.
    return forms::MsgBox("   This hyperlink starts a program or script:\n" + full +
                             "\nDo you want to run it?",
                         forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2) == forms::vbYes;
}

// Why a packed document did not come out of its archive.
std::string unpackTrouble(zipio::UnzipResult result, const std::string& document) {
    using zipio::UnzipResult;
    switch (result) {
    case UnzipResult::ArchiveUnreadable: return "it is not a ZIP archive, or it is damaged.";
    case UnzipResult::DamagedEntry: return document + " in it is damaged.";
    case UnzipResult::LimitReached: return "it unpacks to more than the size allowed.";
    case UnzipResult::WriteFailed:
    case UnzipResult::NoDestination: return "the temporary folder could not be written.";
    case UnzipResult::EntriesSkipped:
        return "it holds no " + document +
               " that can be unpacked safely (entries whose names would "
               "leave their folder, links and entries with passwords are left out).";
    // Also reached when extraction went well but the archive has no entry of the expected name.
    default: return "it holds no " + document + ".";
    }
}

} // namespace

bool followHyperlink(MainWindow& f, const std::string& item, std::string& target) {
    const common::Hyperlink link = common::readHyperlinkFile(item);
    target = common::expandHyperlinkTarget(
        link.target, {state().homeDir, state().rootDir, state().profileRoot, state().userName});
    // A trailing backslash is what marks a folder target. Anything else counts as a file, and an
    // empty target ends quietly with false.
    if (target.empty() || target.back() != '\\') return !target.empty() && askBeforeRunning(target);

    const std::string folder = target.substr(0, target.size() - 1);
    // For "d:\" the cut leaves "d:", which would mean the current folder on that drive, so the
    // backslash goes back on. "c:\docs\" stays "c:\docs".
    const auto attributes = rt::getAttr(folder.size() == 2 ? folder + "\\" : folder);
    if (attributes && (*attributes & rt::AttrDirectory)) {
        sys::ChDrive(folder);
        f.dirBoxGo(folder.size() == 2 ? folder + "\\" : folder);
        return false;
    }
    const int answer =
        forms::MsgBox("Cannot locate a directory called " + target + ". Would you like to delete this link?",
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    // Deletes the link file itself; the missing target is not touched.
    if (answer == forms::vbYes && !rt::kill(item)) forms::MsgBox(failureText(item));
    return false;
}

void openCopyMoveList(MainWindow& f, const std::string& item) {
    std::vector<std::string> lines;
    const int file = rt::freeFile();
    // A list that cannot be opened leaves the lines empty and so gets the same message as an empty
    // one.
    if (rt::openFile(item, rt::OpenMode::Input, file)) {
        std::string line;
        while (rt::lineInput(file, line))
            if (!line.empty()) lines.push_back(line);
        rt::closeFile(file);
    }
    if (lines.empty()) {
        forms::MsgBox(kEmptyList);
        return;
    }
    // The items must be in place before the window is shown. A refusal has already been explained
    // to the user, so nothing is added here.
    if (!copyMoveSetItems(lines)) return;
    copyMoveShow({.caption = "Copying, moving, or backing up files on the " + item + " list",
                  .sourceFolder = "",
                  .destination = "",
                  .command4Caption = "Backup the files to your backup dirctory / drive",
                  .modal = true});
    f.txtOpenSave.Text("");
}

std::string unpackDocument(const std::string& item, const std::string& extension) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "torvane-open-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's in place, so from here on
    // the pattern is the path.
    if (ec || !::mkdtemp(pattern.data())) return {};
    // Recorded before anything is unpacked, so that the folder can be found for removal however
    // the extraction ends.
    unpackFolders().insert(pattern);
    const std::string folder = sys::toWindowsPath(pattern);
    const std::string here = sys::CurDir();
    // The archive calls below take no arguments; the job is handed to them through the shared
    // state, which must be filled first.
    state().zipTargetDir = folder;
    state().zipFileName = item;
    state().zipSourceDir = here.size() == 3 ? here.substr(0, 2) : here;
    const std::string name = item.substr(item.rfind('\\') == std::string::npos ? 0 : item.rfind('\\') + 1);
    // "c:\docs\letter.txx" gives the name "letter.txx", and with "txt" the document "letter.txt".
    const std::string document = name.substr(0, name.size() - 3) + extension;
    const std::string unpacked = folder + "\\" + document;
    // Every entry comes out (those that would leave the folder are refused), the document among them.
    const zipio::UnzipResult result = ziplist() ? zipextractAll() : zipio::UnzipResult::ArchiveUnreadable;
    // Extraction leaves the work folder current; the shown folder is current again.
    sys::ChDrive(here);
    sys::ChDir(here);
    // The file's presence decides success, not the result code, which only words the message. An
    // archive with some entries refused still opens if its document came out.
    if (!fs::exists(sys::toHostPath(unpacked), ec)) {
        removeUnpacked(unpacked);
        forms::MsgBox("   " + name + " cannot be opened: " + unpackTrouble(result, document));
        return {};
    }
    return unpacked;
}

void removeUnpacked(const std::string& path) {
    std::error_code ec;
    const std::string host = sys::toHostPath(path);
    const fs::path folder = fs::path(host).parent_path();
    // The removal below is recursive, so it goes ahead only for a parent folder with the prefix
    // given at unpacking. The two spellings must stay the same.
    if (host.empty() || folder.filename().string().rfind("torvane-open-", 0) != 0) return;
    fs::remove_all(folder, ec);
    // Compares last names only, since the path has been to Windows form and back and may be
    // spelled differently from the recorded one.
    std::erase_if(unpackFolders(),
                  [&](const std::string& made) { return fs::path(made).filename() == folder.filename(); });
}

void removeAllUnpacked() {
    std::error_code ec;
    // The set is emptied as the loop takes its contents, and a folder that cannot be removed does
    // not stop the rest.
    for (const std::string& folder : std::exchange(unpackFolders(), {})) fs::remove_all(folder, ec);
}

} // namespace hub
