// A click on a toolbar item launches its target: a program starts, a folder is shown (or, when
// it already is, the folder shown before it), a document or address opens, a dial-up item
// dials; a target that is not there offers to take the item off the toolbar.
#include "hub/launch/launch_target.h"
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/program_starts.h"
#include "hub/toolbars/toolbar_item_file.h"

#include "platform/forms/open_failure.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"
#include "platform/system/registry.h"
#include "platform/system/shell.h"
#include "platform/system/shell_open.h"
#include "platform/system/windows_tools.h"

namespace hub {

namespace {

constexpr int kHomeItem = 99;
constexpr int kQuestion = forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2;
// Addresses and Windows's own programs are opened from the root of the system drive.
constexpr const char* kShellFolder = "c:\\";

TargetPlaces placesOfThisRun() {
    const HubState& s = state();
    return {s.rootDir, s.profileRoot, s.userName};
}

bool isNonEmptyFile(const std::string& path) {
    const std::optional<int> attributes = rt::getAttr(path);
    return attributes && (*attributes & rt::AttrDirectory) == 0 && rt::fileLen(path) > 0;
}

void openWithShell(const std::string& target) {
    forms::reportOpen(sys::ShellExecuteA("", target, "", kShellFolder, 1), target);
}

} // namespace

std::string MainWindow::storedTarget(int Index) {
    if (Index == kHomeItem) return homeItemTarget(state().rootDir);
    return Index >= 0 && Index < static_cast<int>(toolButtonTarget.size()) ? toolButtonTarget[Index] : "";
}

void MainWindow::launchToolbarItem(int Index) {
    const ClickLaunch launch = resolveClick(storedTarget(Index), placesOfThisRun(), isNonEmptyFile);
    switch (launch.action) {
    case ClickAction::StartProgram: static_cast<void>(sys::startWithArguments(launch.target, {})); return;
    case ClickAction::StartMediaPlayer:
        static_cast<void>(startFromHome(mediaPlayerStart(state().homeDir, "?*"), state().homeDir));
        return;
    case ClickAction::Dial: static_cast<void>(sys::dialUp(Get_ISP_Name())); return;
    case ClickAction::ShowFolder: {
        if (inMinimalMode()) fly();
        const std::string here = sys::CurDir();
        if (sys::sameNameIgnoringCase(here, launch.target)) {
            // Clicked again: back to the folder shown before the first click.
            if (!playlistReturnDir.empty()) dirBoxGo(playlistReturnDir);
            return;
        }
        playlistReturnDir = here;
        // A folder that cannot be entered leaves the listing, drive and directory as they were.
        dirBoxGo(launch.target);
        return;
    }
    case ClickAction::OpenByType: {
        std::string item = launch.target;
        openitem(item);
        return;
    }
    case ClickAction::OpenAddress:
    case ClickAction::OpenProgramName: openWithShell(launch.target); return;
    case ClickAction::OfferDownload:
        if (forms::MsgBox(launch.target + " was not found on your computer, would you like to go online and "
                                          "download it?",
                          kQuestion, "Program not found") == forms::vbYes) {
            openWithShell(launch.page);
            return;
        }
        if (forms::MsgBox("Would you instead like to remove this button from the toolbar then?", kQuestion,
                          "Remove this link then?") == forms::vbYes)
            removeToolbarItemFile(Index == kHomeItem ? std::string() : toolButtonFile[Index]);
        return;
    case ClickAction::NotFound:
        if (forms::MsgBox(launch.target +
                              " was not found on your computer. Would you like to remove this button "
                              "from the toolbar?",
                          kQuestion, "Program or file not found") == forms::vbYes)
            removeToolbarItemFile(Index == kHomeItem ? std::string() : toolButtonFile[Index]);
        return;
    }
}

void MainWindow::removeToolbarItemFile(const std::string& file) {
    // Exactly the one item file named, inside the toolbar's folder; the home item names none.
    if (isSingleComponent(file) && !rt::removeFile(sys::joinPath(toolbarDir, file)))
        forms::MsgBox(failureText(sys::joinPath(toolbarDir, file)));
    colorbar();
}

std::string MainWindow::Get_ISP_Name() {
    sys::HKEY key = 0;
    if (sys::RegOpenKeyA(sys::HKEY_CURRENT_USER, "RemoteAccess", &key) != sys::ERROR_SUCCESS) return "";
    std::string name;
    // The registry file keeps the text itself, without the terminating NUL the system adds.
    const long read = sys::RegQueryValueExA(key, "Default", nullptr, &name);
    sys::RegCloseKey(key);
    return read == sys::ERROR_SUCCESS ? name : "";
}

} // namespace hub
