/*
 * Fills List9 from the main window's selection or from dropped paths. Both routes pass folders to
 * addFolderFiles, which points the window's File2 box at the folder and copies out its rows.
 */
#include "hub/launch/music_list.h"

#include "hub/shell/main_window.h"

#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"

namespace hub {

namespace {

// Every file of the folder, as the file box lists it, to the end of the music list.
void addFolderFiles(MainWindow& f, const std::string& folder) {
    f.File2.Pattern("*.*");
    // A folder the box refuses adds nothing.
    if (!f.File2.Path(folder)) return;
    f.File2.Refresh();
    for (int i = 0; i < f.File2.ListCount(); ++i)
        f.List9.AddItem(sys::joinPath(f.File2.Path(), f.File2.List(i)));
}

} // namespace

bool isFolderPath(const std::string& path) {
    const std::optional<int> attributes = rt::getAttr(path);
    // A path whose attributes can't be read counts as no folder, so addDroppedMusic adds it as a
    // file.
    return attributes && (*attributes & rt::AttrDirectory) != 0;
}

void collectSelectedMusic(MainWindow& f, bool emptyPlaylists) {
    const std::string selected = f.selectedName();
    // A leading backslash marks a folder under the current directory: with C:\Music current,
    // "\Rock" gives C:\Music\Rock. Other selections, an empty one included, go to aload.
    if (selected.empty() || selected[0] != '\\') {
        if (emptyPlaylists) f.List8.Clear();
        f.aload(SelectionAction::MusicList);
        return;
    }
    f.List9.Clear();
    addFolderFiles(f, sys::joinPath(sys::CurDir(), selected.substr(1)));
}

void addDroppedMusic(MainWindow& f, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (isFolderPath(path))
            addFolderFiles(f, path);
        else
            f.List9.AddItem(path);
    }
}

} // namespace hub
