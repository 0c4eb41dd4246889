#pragma once
// Filling the playlist panel's music list (List9) with songs to play: the selection of the
// main window, or files dropped from another program.
#include <string>
#include <vector>

namespace hub {

class MainWindow;

// The selection's full paths go to the end of the music list; a selected folder instead gives
// every file it holds (not its subfolders), in place of what the list held. With
// emptyPlaylists the playlist names are cleared first when files are collected.
void collectSelectedMusic(MainWindow& f, bool emptyPlaylists);

// Whether a path names a folder (files dropped from another program may be folders).
bool isFolderPath(const std::string& path);

// Dropped files go to the end of the music list; a dropped folder gives the files it holds.
void addDroppedMusic(MainWindow& f, const std::vector<std::string>& paths);

} // namespace hub
