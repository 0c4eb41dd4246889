// Entries dropped on a toolbar item go to its target: a folder takes them through the copy/move
// window, a program is started once for each, the media player's item puts them on a playlist,
// and any other item opens them by their type. A drag inside the window brings the selection;
// files dragged from another program bring themselves.
#include "hub/launch/launch_target.h"
#include "hub/launch/music_list.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/pending_windows.h"

#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"
#include "platform/system/shell.h"

namespace hub {

namespace {

constexpr int kHomeItem = 99;

TargetPlaces placesOfThisRun() {
    const HubState& s = state();
    return {s.rootDir, s.profileRoot, s.userName};
}

std::string withoutLeadingBackslash(const std::string& name) {
    return !name.empty() && name[0] == '\\' ? name.substr(1) : name;
}

// The copy/move window for the item's folder, its list already filled.
void showCopyMoveTo(MainWindow& f, int Index, const std::string& folder) {
    CopyMoveSetup setup;
    // The home item has no caption: the window keeps the one it has.
    if (Index != kHomeItem) setup.caption = "..to " + f.toolButtonName[Index];
    setup.sourceFolder = sys::CurDir();
    setup.destination = folder;
    setup.modal = true;
    copyMoveShow(setup);
}

// The paths a program target is started with, for a drop of the window's own.
std::vector<std::string> programEntries(MainWindow& f, DropEntries which) {
    std::vector<std::string> paths;
    switch (which) {
    case DropEntries::None: break;
    case DropEntries::MarkedLabels:
    case DropEntries::SelectedRows:
        for (const std::string& name : f.selectedEntries())
            paths.push_back(f.ShortFileName(sys::joinPath(sys::CurDir(), withoutLeadingBackslash(name))));
        break;
    case DropEntries::PressedShort:
    case DropEntries::PressedLong: paths.push_back(withoutLeadingBackslash(f.clickedPath)); break;
    }
    return paths;
}

void startEach(const std::string& program, const std::vector<std::string>& paths) {
    // Each path is one argument, also when it is empty (an entry that is gone); a program of the
    // host gets the host's path of the entry.
    for (const std::string& path : paths) static_cast<void>(sys::startWithPathArguments(program, {path}));
}

} // namespace

void MainWindow::dropOnToolbarItem(int Index, DragKind kind) {
    // A label's drag hands on the pressed entry by its short name, whatever the target.
    if (kind == DragKind::Control) clickedPath = ShortFileName(clickedPath);
    const DropLaunch drop = resolveDrop(storedTarget(Index), placesOfThisRun());
    switch (drop.action) {
    case DropAction::PlaylistFace:
        collectSelectedMusic(*this, false);
        openPlaylistFace(true);
        return;
    case DropAction::CopyMoveTo:
        if (selectionToCopyMove()) showCopyMoveTo(*this, Index, drop.target);
        return;
    case DropAction::OpenEach: aload(SelectionAction::Open); return;
    case DropAction::StartProgram:
        startEach(drop.target, programEntries(*this, entriesForDrop(state().settings.viewMode, kind)));
        return;
    }
}

void MainWindow::dropFilesOnToolbarItem(int Index, const std::vector<std::string>& files) {
    const DropLaunch drop = resolveDrop(storedTarget(Index), placesOfThisRun());
    switch (drop.action) {
    case DropAction::PlaylistFace:
        addDroppedMusic(*this, files);
        openPlaylistFace(true);
        return;
    case DropAction::CopyMoveTo:
        // The window takes a file by its full path and a folder as "\" and its full path.
        {
            std::vector<std::string> items;
            for (const std::string& file : files) items.push_back(isFolderPath(file) ? "\\" + file : file);
            if (copyMoveSetItems(items)) showCopyMoveTo(*this, Index, drop.target);
            return;
        }
    case DropAction::OpenEach:
        for (std::string file : files) openitem(file);
        return;
    case DropAction::StartProgram: {
        std::vector<std::string> paths;
        for (const std::string& file : files) paths.push_back(ShortFileName(file));
        startEach(drop.target, paths);
        return;
    }
    }
}

void MainWindow::Image6_DragDrop(int Index, forms::Control*, float, float) {
    dropOnToolbarItem(Index, DragKind::Control);
}

void MainWindow::Image6_OLEDragDrop(int Index, forms::DataObject& Data, int&, int, int, float, float) {
    if (Data.fromOutside())
        dropFilesOnToolbarItem(Index, Data.Files());
    else
        dropOnToolbarItem(Index, DragKind::Data);
}

void MainWindow::Image6_DragOver(int Index, forms::Control*, float, float, int State) {
    showDropIcon(State);
    const bool home = Index == kHomeItem;
    const bool shownAlready = isShownFolderTarget(storedTarget(Index), sys::CurDir());
    Label13.Caption(shownAlready ? "Previous directory" : home ? "Home directory" : toolButtonName[Index]);
    if (toolHover != Index) {
        hoverenter(Index);
        toolHover = Index;
    }
}

} // namespace hub
