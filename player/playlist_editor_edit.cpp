// The playlist editor's add and open modes and its file list.
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/playlist_file.h"

#include "common/list_file.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"

namespace player {

namespace {

std::string withBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += "\\";
    return folder;
}

ListedFile describe(const std::string& folder, const std::string& name) {
    const std::string path = withBackslash(folder) + name;
    ListedFile file{name, rt::fileDateTime(path), std::nullopt};
    if (file.when) file.size = rt::fileLen(path);
    return file;
}

} // namespace

void PlaylistEditor::fillFrom(const std::string& playlistRow, const std::vector<std::string>& shown,
                              const std::vector<std::string>& paths, bool listSongs) {
    Frame1.Visible(true);
    Label2.Caption(playlistRow);
    for (const std::string& row : shown) {
        if (listSongs) List3.AddItem(row);
        List6.AddItem(row);
    }
    for (const std::string& path : paths) List5.AddItem(path);
    const std::string count = std::to_string(listSongs ? List3.ListCount() : List6.ListCount());
    if (listSongs) Label3.Caption(count);
    Label5.Caption(count);
    newOrder_ = std::make_unique<NewOrder>(shown, paths);
}

void PlaylistEditor::showNewPlaylist(const std::string& playlistRow) {
    const bool listSongs = List3.Visible();
    List3.Clear();
    List6.Clear();
    List5.Clear();
    fillFrom(playlistRow, {}, {}, listSongs);
    enableSave();
}

void PlaylistEditor::afterShow() {
    List3.Top(3840);
    Width(Width() - 20);
}

void PlaylistEditor::enableSave() {
    // Nothing can be saved while no playlist is open.
    Command5.Enabled(!playerWindow->currentPlaylist.empty());
}

void PlaylistEditor::List1_Click() {
    const int index = List1.ListIndex();
    if (index >= 0 && !List1.List(index).empty()) Command2.Enabled(true);
}

void PlaylistEditor::Command2_Click() {
    if (Caption() == kOpenCaption) {
        bload();
        return;
    }
    if (Caption() == kReorderCaption) return;
    enableSave();
    aload();
}

void PlaylistEditor::Command14_Click() {
    for (int i = 0; i < List1.ListCount(); ++i) List1.Selected(i, true);
    Command2_Click();
}

void PlaylistEditor::aload() {
    // The songs are in the folder the file list shows, whichever route led there.
    const std::string folder = withBackslash(File1.Path());
    for (int i = 0; i < List1.ListCount(); ++i) {
        if (!List1.Selected(i)) continue;
        const std::string name = List4.List(i);
        if (!fitsOnALine(folder + name)) {
            forms::MsgBox(songNameRefused(folder + name), forms::vbOKOnly);
            continue;
        }
        List3.AddItem(" " + std::to_string(List3.ListCount() + 1) + "   " + name);
        List5.AddItem(folder + name);
    }
    for (int i = 0; i < List1.ListCount(); ++i) List1.Selected(i, false);
    Label3.Caption(std::to_string(List3.ListCount()));
}

void PlaylistEditor::List3_Click() {
    const int index = List3.ListIndex();
    if (index >= 0 && !List3.List(index).empty()) Command6.Enabled(true);
}

void PlaylistEditor::Command6_Click() {
    for (int i = List3.ListCount() - 1; i >= 0; --i)
        if (List3.Selected(i) && i < List5.ListCount()) List5.RemoveItem(i);
    Label3.Caption(std::to_string(List5.ListCount()));
    List3.Clear();
    for (int i = 0; i < List5.ListCount(); ++i) List3.AddItem(songRow(i + 1, List5.List(i), SongName::Whole));
    enableSave();
}

void PlaylistEditor::Command7_Click() {
    Command5.Enabled(false);
    List3.Clear();
    List5.Clear();
    Command7.Enabled(false);
    Command6.Enabled(false);
    Label3.Caption("0");
}

void PlaylistEditor::Command5_Click() {
    std::vector<std::string> paths, shown;
    for (int i = 0; i < List5.ListCount(); ++i) paths.push_back(List5.List(i));
    for (int i = 0; i < List3.ListCount(); ++i) shown.push_back(List3.List(i));
    if (const std::string why = savePlaylistOrSayWhy(playerWindow->currentPlaylist, paths); !why.empty()) {
        // The editor stays open with its lists, and the main window keeps its own.
        forms::MsgBox(why, forms::vbOKOnly);
        return;
    }
    playerWindow->replaceSongs(std::move(shown), std::move(paths));
    // While nothing plays, no row of the saved list has played yet: choosing any starts it, its
    // first row too.
    if (!playerWindow->engine.playing) playerWindow->engine.listFilledAnew = true;
    forms::Unload(*this);
}

void PlaylistEditor::Command4_Click() { forms::Unload(*this); }

void PlaylistEditor::bload() {
    PlayerWindow& main = *playerWindow;
    std::vector<std::string> shown, paths;
    main.engine.singleFileMode = 1;
    std::string folder = File1.Path();
    // The folder goes first in the recent list; older lines naming it in any case are dropped.
    std::vector<std::string> recent{folder};
    List9.Clear();
    for (const std::string& line : readRecentFolders()) {
        List9.AddItem(line);
        if (sys::lowerAscii(line) != sys::lowerAscii(folder)) recent.push_back(line);
    }
    (void)common::writeListLines(recentListPath(), recent);
    folder = withBackslash(folder);
    for (int i = 0; i < List1.ListCount(); ++i) {
        if (!List1.Selected(i)) continue;
        const std::string name = List4.List(i);
        const std::string ending = sys::lowerAscii(name.size() >= 3 ? name.substr(name.size() - 3) : name);
        if (ending == "avi" || ending == "mpg") {
            main.replaceSongs(std::move(shown), std::move(paths));
            main.videoFile = folder + name;
            // The main window hides only behind a video window that really opened.
            if (openVideoWindow(main.videoFile)) main.Hide();
            forms::Unload(*this);
            return;
        }
        paths.push_back(folder + name);
        shown.push_back(std::to_string(shown.size() + 1) + "   " + name);
    }
    main.replaceSongs(std::move(shown), std::move(paths));
    main.engine.listFilledAnew = true;
    forms::Unload(*this);
}

void PlaylistEditor::Command3_Click(int Index) {
    editorMemory().sortMode = static_cast<SortMode>(Index);
    preiconize();
}

void PlaylistEditor::preiconize() {
    List2.Clear();
    List4.Clear();
    List1.Clear();
    File1.Refresh();
    const std::string folder = File1.Path();
    std::vector<ListedFile> files;
    files.reserve(static_cast<std::size_t>(File1.ListCount()));
    for (int i = 0; i < File1.ListCount(); ++i) files.push_back(describe(folder, File1.List(i)));
    const SortMode mode = editorMemory().sortMode;
    // Names go on exactly as the folder gives them: a changed case would name another file, or
    // none, and make every later look-up of it search the folder.
    for (const ListedFile& file : orderedFiles(files, mode)) List4.AddItem(file.name);
    iconize();
    needsListing_ = false;
}

void PlaylistEditor::iconize() {
    const std::string folder = File1.Path();
    for (int i = 0; i < List4.ListCount(); ++i) List1.AddItem(fileLine(describe(folder, List4.List(i))));
}

} // namespace player
