#pragma once
// What a toolbar item's target means, apart from the window: the fixed Windows paths old item
// files hold, the "*" and "?" forms, folders, files, web addresses and bare program names, read
// once for a click on the item and once for entries dropped on it.
#include <functional>
#include <string>

namespace hub {

// The run's folders that targets are resolved against.
struct TargetPlaces {
    std::string rootDir;     // no final backslash
    std::string profileRoot; // "" on systems without user profiles
    std::string userName;
};

// The home item's target: the root directory as a folder.
std::string homeItemTarget(const std::string& rootDir);

// What a click on an item does.
enum class ClickAction {
    StartProgram,     // `target` replaces a fixed Windows program: it is started, nothing else
    StartMediaPlayer, // the suite's media player, started from home
    Dial,             // the default dial-up connection
    ShowFolder,       // `target` is the folder, without its final backslash
    OpenByType,       // `target` is a file that is not empty
    OpenAddress,      // `target` is a web address, handed to the desktop
    OpenProgramName,  // `target` is a bare name of one of Windows's own programs
    OfferDownload,    // `target` is a browser that is not installed; `page` is where to get one
    NotFound,         // nothing answers to `target`
};
struct ClickLaunch {
    ClickAction action;
    std::string target;
    std::string page = {};
};

// Whether a path names a file whose length is not 0.
using NonEmptyFileProbe = std::function<bool(const std::string& path)>;

ClickLaunch resolveClick(const std::string& stored, const TargetPlaces& places,
                         const NonEmptyFileProbe& nonEmptyFile);

// What entries dropped on an item go to.
enum class DropAction {
    PlaylistFace, // the media player's item: the songs go to a playlist
    CopyMoveTo,   // `target` is a folder: the copy/move window with it as destination
    OpenEach,     // each entry is opened by its type
    StartProgram, // `target` is a program, started once for each entry
};
struct DropLaunch {
    DropAction action;
    std::string target;
};

DropLaunch resolveDrop(const std::string& stored, const TargetPlaces& places);

// Which entries a program target receives from a drop of the window's own, by the view shown
// (1 label list, 2 picture grid, 3 details, 4 small icons, 5 pictures only) and by how they
// were dragged.
enum class DropEntries {
    None,         // nothing is started
    MarkedLabels, // the highlighted labels, as full short paths
    PressedShort, // the entry last pressed, short, relative to the shown folder
    PressedLong,  // the entry last pressed, relative to the shown folder
    SelectedRows, // the list view's selected rows, as full short paths
};
enum class DragKind {
    Control, // a label dragged inside the window
    Data,    // a data drag of the window's own
};
DropEntries entriesForDrop(int view, DragKind kind);

// Whether an item's folder is the one shown, so a click would go back: its stored target
// equals the shown folder with a backslash added, letters compared without regard to case.
bool isShownFolderTarget(const std::string& stored, const std::string& currentDir);

} // namespace hub
