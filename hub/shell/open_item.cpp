// Opening an item by its type, and starting a Load2 program on the selected file.
#include "common/hyperlink.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/list_file_io.h"
#include "hub/shell/list_files.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_captions.h"
#include "hub/shell/open_item_parts.h"
#include "hub/shell/program_starts.h"
#include "platform/forms/open_failure.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"
#include "platform/system/shell.h"
#include "platform/system/shell_open.h"

namespace hub {

namespace {

constexpr const char* kSitHelp = "   To decompress .sit files make sure you have unstuff.exe in a path set "
                                 "directory (\\dos, \\windows, etc.) and "
                                 "use the ZIP tab on bottom then the unzip button.";
constexpr const char* kUnpackedNote = "   Click AFTER application has loaded the file and BEFORE you edit if "
                                      "you want to edit it and save changes. If "
                                      "you do edit it save it under a different name or erase the .txx file. "
                                      " This file is meant to be used with "
                                      "Lexvane (click file, then press F3)";
constexpr const char* kAddToLoad2 = "   Here is how to edit the Load2 list. Simply add the full path and the "
                                    "name of the program you would like to "
                                    "include. See the ones already listed as an example.";

// The item's full path: a full path as it is, else in the shown folder.
std::string fullPathOf(const std::string& item) {
    return isFullPath(item) ? item : sys::joinPath(sys::CurDir(), item);
}

bool isFilm(const std::string& item) {
    const std::string ext = lowerTail(item, 3);
    return ext == "avi" || ext == "mov" || ext == "mpg" || lowerTail(item, 4) == "mpeg";
}

} // namespace

void MainWindow::openitem(std::string& item) {
    if (item.empty() || item == " " || item[0] == '*') return;
    // A hyperlink hands on its target, which is opened in its own right; a chain of links that
    // goes on too long (or round in a circle) is stopped.
    for (int links = 0;; ++links) {
        if (links > kMostLinksFollowed) {
            forms::MsgBox(kLinkChainStopped);
            return;
        }
        const std::string ext = lowerTail(item, 3);
        if (item[0] == '\\') {
            const std::string here = sys::CurDir();
            dirBoxGo((here.size() == 3 ? here.substr(0, 2) : here) + item);
            return;
        }

        recordRecentFile(state().homeDir, item, sys::CurDir());
        if (!isFullPath(item)) recordRecentFolder(state().homeDir, item, lblo.Text());
        const std::string shown = lblo.Text();
        lblo.Clear();
        for (const std::string& folder : readRecentFolders(state().homeDir)) lblo.AddItem(folder);
        lblo.Text(shown);

        if (ext == "mim" || ext == "uue" || ext == "mme" || ext == "ngm") {
            // The encoded file itself goes to the small decoder, once: not the rows selected
            // meanwhile (a folder among them, a file opened from the recent list, or an Open of
            // several files, which would start one decoder per file again for every file).
            startHere(smallDecoderStart(state().homeDir, "*", ShortFileName(fullPathOf(item))));
            txtOpenSave.Text("");
        } else if (isFilm(item)) {
            // Films play in the suite's media player.
            startFromHome(mediaPlayerStart(state().homeDir, fullPathOf(item)), state().homeDir);
            txtOpenSave.Text("");
        } else if (ext == "peg") {
            txtOpenSave.Text("");
        } else if (ext == "zip" || ext == "htx") {
            startFromHome(decoderProgramStart(state().homeDir, fullPathOf(item)), state().homeDir);
            txtOpenSave.Text("");
        } else if (ext == "exe") {
            txtOpenSave.Text("");
            startHere({fullPathOf(item), {}});
        } else if (ext == "sit") {
            forms::MsgBox(kSitHelp);
        } else if (ext == "txx" || ext == "dox") {
            std::string unpacked = unpackDocument(item, ext == "txx" ? "txt" : "doc");
            if (!unpacked.empty()) {
                shellOpen(unpacked);
                forms::MsgBox(kUnpackedNote);
                removeUnpacked(unpacked);
            }
        } else if (lowerTail(item, 5) == ".pics") {
            // Picture collections open in the decoder program, whose viewer shows them.
            startFromHome(decoderProgramStart(state().homeDir, fullPathOf(item)), state().homeDir);
        } else if (ext == "cbl") {
            openCopyMoveList(*this, item);
        } else if (ext == "hyp") {
            std::string target;
            if (!followHyperlink(*this, item, target)) return;
            item = target;
            continue;
        } else {
            shellOpen(item);
        }
        return;
    }
}

void MainWindow::shellOpen(std::string& item) {
    std::string folder = lblo.Text();
    if (folder.empty()) folder = sys::CurDir();
    const std::string full = isFullPath(item) ? item : sys::joinPath(folder, item);
    if (!isFullPath(item)) item = ShortFileName(full);
    forms::reportOpen(sys::ShellExecuteA("", item, "", folder, 1), full);
}

void MainWindow::ltd(const std::string& sng) {
    if (sng == "Add to Load2") {
        forms::MsgBox(kAddToLoad2);
        startHere({"notepad", {state().homeDir + "\\" + kLoad2List}});
        return;
    }
    const std::string selected = selectedName();
    if (selected.empty() || selected[0] == '\\') {
        forms::MsgBox("No file was selected.");
        return;
    }
    const std::string here = sys::CurDir();
    const std::string path =
        ShortFileName(!here.empty() && here.back() == '\\' ? here + selected : here + "\\" + selected);
    for (std::string program : readLoad2Programs(state().homeDir)) {
        if (load2MenuName(program) != sng) continue;
        if (program == "C:\\Program files\\Accessories\\Mspaint.exe" && !state().profileRoot.empty())
            program = "c:\\windows\\system32\\mspaint.exe";
        static_cast<void>(sys::startWithPathArguments(program, {path}));
    }
}

} // namespace hub
