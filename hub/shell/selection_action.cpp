// The selection action: the current view's selection gathered once as entry names, and one
// action applied to it; with the small commands that act on the selection. The names go from
// the browser straight to the action: no list another command also fills carries them.
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/pending_windows.h"
#include "hub/shell/program_starts.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"
#include "platform/system/shell.h"
#include "platform/system/trash.h"

#include <cerrno>
#include <exception>

namespace hub {

namespace {

constexpr const char* kNoAntivirus = "    No anti-virus program has been configured for use with this "
                                     "program yet. Setup this program for use with "
                                     "your anti-virus program under the Setup menu on the top menu bar.";
constexpr const char* kAntivirusNotFound = "    No anti-virus program found in where specified. Setup this "
                                           "program for use with your anti-virus program "
                                           "under the Setup menu on the top menu bar.";

constexpr const char* kNothingToOpen = "You have not selected a file or directory to open yet.";

// The entry's full path: the shown folder and the name (a folder's without its backslash), with
// one backslash between them.
std::string fullPathOf(const std::string& entry) {
    return sys::joinPath(sys::CurDir(), !entry.empty() && entry[0] == '\\' ? entry.substr(1) : entry);
}

// Sets the Err record to why a move to the trash failed; whether it was moved.
bool toldWhyNotTrashed(bool moved) {
    if (moved) return true;
    if (errno != 0)
        rt::failFromErrno(errno, rt::ErrFileNotFound);
    else
        rt::fail(rt::ErrPathFileAccess);
    return false;
}

// Moves one entry of the folder shown to the trash by its own name (a folder's without its
// backslash): never a path read from the name, never a twin that differs only in case.
bool recycleEntry(const std::string& entry) {
    errno = 0;
    const std::string name = !entry.empty() && entry[0] == '\\' ? entry.substr(1) : entry;
    return toldWhyNotTrashed(sys::moveEntryToTrash(sys::CurDir(), name));
}

// Open on the entries of the folder shown.
void openEntries(MainWindow& f, const std::vector<std::string>& entries) {
    // Every entry is the one chosen in the folder shown now: the files are opened while the hub
    // still shows it, and a file opened after a step that moved the hub (a hyperlink to a folder)
    // goes by its full path, so a file of that name elsewhere is never opened in its place.
    // Folders are entered last, each from here; the hub ends in the last one.
    const std::string here = sys::CurDir();
    std::vector<std::string> folders;
    for (const std::string& entry : entries) {
        if (!entry.empty() && entry[0] == '\\') {
            folders.push_back(entry);
            continue;
        }
        try {
            std::string item = sys::CurDir() == here ? entry : sys::joinPath(here, entry);
            f.openitem(item);
        } catch (const std::exception& e) {
            forms::MsgBox(e.what());
        }
    }
    for (const std::string& folder : folders)
        f.dirBoxGo((here.size() == 3 ? here.substr(0, 2) : here) + folder);
}

} // namespace

void MainWindow::aload(SelectionAction dowhat) { applySelectionAction(dowhat, selectedEntries()); }

void MainWindow::openSelection() {
    const std::vector<std::string> entries = selectedEntries();
    // Open with nothing selected is told, not passed over in silence.
    if (entries.empty()) {
        if (!leaveGoneFolder()) forms::MsgBox(kNothingToOpen);
        return;
    }
    applySelectionAction(SelectionAction::Open, entries);
}

bool MainWindow::selectionToCopyMove() { return !leaveGoneFolder() && copyMoveSetItems(selectedEntries()); }

void MainWindow::applySelectionAction(SelectionAction dowhat, const std::vector<std::string>& entries) {
    // Entries of a folder that is gone name nothing any more.
    if (leaveGoneFolder()) return;
    if (dowhat == SelectionAction::CopyMove) {
        // The copy/move window takes exactly these entries, in place of any it held.
        (void)copyMoveSetItems(entries);
        return;
    }
    if (dowhat == SelectionAction::Delete && state().settings.useRecycle == 0) {
        // Nothing is erased for good before the user has said so, once for all of it.
        if (!permanentDeleteAgreed(entries)) return;
        deleteEntries(entries);
        return;
    }
    if (dowhat == SelectionAction::Open) {
        openEntries(*this, entries);
        return;
    }
    for (const std::string& entry : entries) {
        // The decoders take files: a folder among the rows is no encoded file.
        const bool folder = !entry.empty() && entry[0] == '\\';
        if (folder &&
            (dowhat == SelectionAction::DecodeSmall || dowhat == SelectionAction::DecodeQuotedPrintable ||
             dowhat == SelectionAction::DecodeDotStuffedYenc))
            continue;
        // A step that fails is told and passed over; the action goes on with the next entry.
        try {
            switch (dowhat) {
            case SelectionAction::Delete:
                if (!recycleEntry(entry)) forms::MsgBox(failureText(fullPathOf(entry)));
                break;
            case SelectionAction::MergeList: List4.AddItem(entry); break;
            case SelectionAction::DecodeSmall:
                startHere(smallDecoderStart(state().homeDir, "*", ShortFileName(fullPathOf(entry))));
                break;
            case SelectionAction::DecodeQuotedPrintable:
                startHere(
                    {state().homeDir + "\\" + kQuotedPrintableDecoder, {ShortFileName(fullPathOf(entry))}});
                break;
            case SelectionAction::DecodeDotStuffedYenc:
                startHere(smallDecoderStart(state().homeDir, "&", ShortFileName(fullPathOf(entry))));
                break;
            case SelectionAction::MusicList: List9.AddItem(fullPathOf(entry)); break;
            case SelectionAction::ListManager: List37.AddItem(entry); break;
            default: return;
            }
        } catch (const std::exception& e) {
            forms::MsgBox(e.what());
        }
    }
    if (dowhat == SelectionAction::Delete && !entries.empty()) {
        // What went to the recycle bin leaves the listing at once.
        File1.Refresh();
        loadlist();
    }
}

void MainWindow::fivedouble() { aload(SelectionAction::Open); }

long MainWindow::ShellDelete(const std::vector<std::string>& vntFileName) {
    long failures = 0;
    for (const std::string& path : vntFileName) {
        errno = 0;
        // The Err record tells the last failure's reason.
        if (!toldWhyNotTrashed(sys::moveToTrash(path))) ++failures;
    }
    return failures;
}

void MainWindow::virusscan() {
    const std::string folder = lblo.Text();
    std::string path =
        !folder.empty() && folder.back() == '\\' ? folder + selectedName() : folder + "\\" + selectedName();
    path = ShortFileName(path);
    if (state().settings.antivirusPath.empty()) {
        forms::MsgBox(kNoAntivirus);
        return;
    }
    if (sys::startWithPathArguments(state().settings.antivirusPath, {path}) == 0)
        forms::MsgBox(kAntivirusNotFound);
}

void MainWindow::encodeuue() {
    startHere(smallDecoderStart(state().homeDir, "*$%", ShortFileName(fullPathOf(selectedName()))));
}

} // namespace hub
