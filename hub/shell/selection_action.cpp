// The selection action: the current view's selection gathered into List7 as entry names, and
// one action applied to each; with the small commands that act on the selection.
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

// The entry's full path: the shown folder and the name, with one backslash between them.
std::string fullPathOf(const std::string& entry) { return sys::joinPath(sys::CurDir(), entry); }

} // namespace

void MainWindow::aload(int dowhat) {
    List7.Clear();
    for (const std::string& entry : selectedEntries()) List7.AddItem(entry);
    applySelectionAction(dowhat);
}

void MainWindow::applySelectionAction(int dowhat) {
    if (dowhat == 2 && state().settings.useRecycle == 0) {
        // Nothing is erased for good before the user has said so, once for all of it.
        std::vector<std::string> names;
        for (int i = 0; i < List7.ListCount(); ++i) names.push_back(List7.List(i));
        if (!permanentDeleteAgreed(names)) return;
    }
    for (int i = 0; i < List7.ListCount(); ++i) {
        const std::string entry = List7.List(i);
        // A step that fails is told and passed over; the action goes on with the next entry.
        try {
            switch (dowhat) {
            case 1: {
                std::string item = entry;
                openitem(item);
                break;
            }
            case 2:
                if (state().settings.useRecycle == 0) {
                    trashdrop(entry);
                } else {
                    const std::string name = !entry.empty() && entry[0] == '\\' ? entry.substr(1) : entry;
                    if (ShellDelete({fullPathOf(name)}) != 0) forms::MsgBox(failureText(fullPathOf(name)));
                }
                break;
            case 3: copyMoveAddItem(entry); break;
            case 4: List4.AddItem(entry); break;
            case 7:
                startHere(smallDecoderStart(state().homeDir, "*", ShortFileName(fullPathOf(entry))));
                break;
            case 8:
                startHere(
                    {state().homeDir + "\\" + kQuotedPrintableDecoder, {ShortFileName(fullPathOf(entry))}});
                break;
            case 9:
                startHere(smallDecoderStart(state().homeDir, "&", ShortFileName(fullPathOf(entry))));
                break;
            case 11: List9.AddItem(fullPathOf(entry)); break;
            case 40: List37.AddItem(entry); break;
            default: return;
            }
        } catch (const std::exception& e) {
            forms::MsgBox(e.what());
        }
    }
}

void MainWindow::fivedouble() { aload(1); }

long MainWindow::ShellDelete(const std::vector<std::string>& vntFileName) {
    long failures = 0;
    for (const std::string& path : vntFileName) {
        errno = 0;
        if (sys::moveToTrash(path)) continue;
        // The Err record tells the last failure's reason.
        if (errno != 0)
            rt::failFromErrno(errno, rt::ErrFileNotFound);
        else
            rt::fail(rt::ErrPathFileAccess);
        ++failures;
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
