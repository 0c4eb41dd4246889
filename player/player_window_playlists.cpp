// The main window's playlists: the playlist list and box, opening a playlist into the song
// list, the write-back of the current song and the switch to the playlist view.
#include "player/player_window.h"
#include "player/playlist_file.h"

namespace player {

void PlayerWindow::getmp3s() {
    Command2.Visible(true);
    Command3.Visible(true);
    engine.controls.totalTimeShown = false;
    Label1.Visible(false);
    listPlaylists();
    if (!engine.playing) {
        engine.songs.clear();
        showEngine();
        if (loadDone == 1 && List1.ListCount() > 0) List1.ListIndex(static_cast<int>(settings.lastPlaylist));
    }
    settings.listMode = 1;
}

void PlayerWindow::listPlaylists() {
    File1.Pattern("*.plt");
    List1.Clear();
    Combo1.Clear();
    List5.Clear();
    File1.Refresh();
    for (int i = 0; i < File1.ListCount(); ++i) {
        const std::string name = File1.List(i);
        const std::string row = playlistRow(i + 1, name);
        List1.AddItem(row);
        Combo1.AddItem(row);
        List5.AddItem(name);
    }
}

void PlayerWindow::showplaylists() {
    Command11.Visible(false);
    Picture3.Visible(false);
    engine.controls.effectsPaneShown = false;
    if (Timer3.Enabled()) {
        Timer3.Enabled(false);
        Timer3.Enabled(true);
    }
    engine.listCategory = 1;
    if (!engine.playing) Command11.Visible(true);
    if (settings.listMode != 1.0) getmp3s();
}

void PlayerWindow::unplaylist() {
    if (loadedPlaylist.empty()) return;
    // A playlist that vanished or cannot be read is left alone; one that cannot be replaced
    // keeps its old contents, and the user hears that the place in it was not kept.
    if (writeBackLastSong(loadedPlaylist, engine.controls.songNumber) == WriteBack::Failed)
        forms::MsgBox("The place in the playlist " + loadedPlaylist + " could not be saved: " + lastFailure(),
                      forms::vbOKOnly);
    engine.controls.songNumber.clear();
    engine.songs.clear();
    engine.currentSong = 0;
    showEngine();
}

void PlayerWindow::readIntoSongList(const std::string& path, SongName form) {
    PlaylistRead read = openPlaylistFile(path);
    if (read.lastSong) {
        engine.currentSong = static_cast<int>(*read.lastSong);
        engine.controls.songNumber = std::to_string(engine.currentSong);
    }
    std::vector<std::string> shown;
    shown.reserve(read.paths.size());
    for (std::size_t i = 0; i < read.paths.size(); ++i)
        shown.push_back(songRow(static_cast<int>(i) + 1, read.paths[i], form));
    engine.songs.replace(std::move(shown), std::move(read.paths));
    if (read.tooLong > 0) forms::MsgBox(tooLongLinesText(path, read.tooLong), forms::vbOKOnly);
}

std::string PlayerWindow::currentPlaylistRow() {
    // The playlist list's row of the open playlist: the list's selection may name another one
    // (a playlist chosen in the playlist box leaves it as it was).
    for (int i = 0; i < List5.ListCount() && i < List1.ListCount(); ++i)
        if (!currentPlaylist.empty() && playlistDir + List5.List(i) == currentPlaylist) return List1.List(i);
    return {};
}

void PlayerWindow::openPlaylist(const std::string& path, int row) {
    engine.controls.songNumber.clear();
    engine.songs.clear();
    settings.lastPlaylist = row;
    currentPlaylist = path;
    Command11.Visible(true);
    engine.controls.playButtonShown = true;
    loadedPlaylist = path;
}

void PlayerWindow::stopForAnotherPlaylist() {
    engine.controls.pollOn = false;
    engine.controls.cdIconTimerOn = false;
    engine.controls.cdIconResting = true;
    engine.controls.title.clear();
    engine.controls.titleIsFailure = false;
    engine.controls.trackListShown = false;
    engine.playSource = PlaySource::Songs;
    engine.astop();
}

void PlayerWindow::Combo1_Click() {
    if (syncing_) return;
    stopForAnotherPlaylist();
    const std::string chosen = Combo1.Text();
    for (int i = 0; i < List1.ListCount(); ++i) {
        if (List1.List(i) != chosen) continue;
        openPlaylistRow(i);
        break;
    }
    showEngine();
}

void PlayerWindow::openPlaylistRow(int i) {
    engine.controls.caption = kPlayerTitle;
    // The lists show playlists once one is open: a list made or chosen on a first start, before
    // any settings file switched them, plays as one named on the command line does.
    engine.listCategory = 1;
    if (loadDone == 1) {
        engine.controls.songNumber = std::to_string(engine.currentSong);
        unplaylist();
    }
    const std::string path = playlistDir + List5.List(i);
    openPlaylist(path, i);
    if (path.empty() || path.back() != '\\') readIntoSongList(path, SongName::Whole);
    engine.songStarted = 0;
    showEngine();
    if (engine.songs.count() > 0) engine.songs.select(engine.currentSong);
}

void PlayerWindow::openNewPlaylist(const std::string& fileName, const std::string& shownName) {
    // The new list's songs take the old list's place (the old one keeps its place first), so
    // that neither the song list nor a save of the editor carries the old songs into it.
    stopForAnotherPlaylist();
    for (int i = 0; i < List5.ListCount(); ++i) {
        if (List5.List(i) != fileName) continue;
        syncing_ = true;
        List1.ListIndex(i);
        syncing_ = false;
        openPlaylistRow(i);
        break;
    }
    syncing_ = true;
    Combo1.Text(shownName);
    syncing_ = false;
    showEngine();
}

void PlayerWindow::list1_Click() {
    if (syncing_) return;
    engine.controls.caption = kPlayerTitle;
    if (engine.listCategory != 1) {
        showEngine();
        return;
    }
    if (loadDone == 1) {
        engine.controls.songNumber = std::to_string(engine.currentSong);
        unplaylist();
    }
    const int row = List1.ListIndex();
    if (row < 0) return;
    const std::string path = playlistDir + List5.List(row);
    openPlaylist(path, row);
    syncing_ = true;
    Combo1.Text("Playlist: " + List1.List(row));
    syncing_ = false;
    readIntoSongList(path, SongName::WithoutExtension);
    engine.songStarted = 0;
    showEngine();
    engine.songs.select(engine.currentSong);
    showEngine();
}

void PlayerWindow::replaceSongs(std::vector<std::string> shown, std::vector<std::string> paths) {
    // Songs the user put in the list are songs to play, whatever the settings file said so far.
    engine.listCategory = 1;
    engine.songs.replace(std::move(shown), std::move(paths));
    showEngine();
}

void PlayerWindow::List3_MouseMove(int, int, float, float) { clearHighlight(); }

void PlayerWindow::Timer3_Timer() {
    engine.controls.effectsPaneShown = true;
    Picture3.Visible(true);
}

} // namespace player
