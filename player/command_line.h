#pragma once
// What the player's command line asks for at start: a normal start, the music CD in the play
// bar, the fixed program folder, a playlist to open and play, or one file to play alone.
#include <string>

namespace player {

enum class StartKind {
    Normal,      // nothing, "?" and anything after it, or text that is not a full path
    MusicCd,     // exactly "?$"
    FixedFolder, // "*" first: the program folder is a fixed one
    Playlist,    // a full path ending "plt" in any case
    MediaFile,   // any other full path
};

struct StartRequest {
    StartKind kind = StartKind::Normal;
    std::string commandLine;
    std::string folder; // Playlist and MediaFile: the path up to its last backslash, without it
    std::string name;   // Playlist and MediaFile: what follows that backslash
};

// The folder the "*" start uses, whether it exists or not.
inline constexpr const char* kFixedProgramFolder = "C:\\Program Files\\KRVX strov2 2006\\System";

StartRequest classifyCommandLine(const std::string& commandLine);

// The program folder before a playlist argument moves it: the fixed folder for "*", otherwise
// the current folder; a "?" argument longer than two characters cuts the current folder at its
// first "^" (a folder without one stays whole).
std::string startFolder(const StartRequest& request, const std::string& currentFolder);

// True when the command line, in lower case, ends with "plt": the saved last playlist is then
// not applied and the named playlist plays once it is open.
bool endsWithPlaylist(const std::string& commandLine);

// Why the file the command line names cannot be played, said in the window at start: a path given
// the host's way (told how to give it), a file that is not there, a folder. "" when there is no
// such trouble (or no file is named).
std::string startFileTrouble(const StartRequest& request);

} // namespace player
