#pragma once
// Playlist files on the virtual drives: reading, the write-back of the current song and the
// editor's save. Every rewrite goes to a new file beside the playlist that then takes its place,
// so a failure leaves the playlist as it was.
#include "player/playlist.h"

#include <optional>
#include <string>
#include <vector>

namespace player {

inline constexpr const char* kPlaylistNameRefused =
    "    That name cannot be used as a file name. Please choose a name without \\ / : .. or control "
    "characters next time.";

inline constexpr const char* kNoPlaylistOpen =
    "    No playlist is open, so there is nothing to save the songs into. Choose a playlist from the list "
    "at the top of the player, or create a new Playlist, first.";

// A typed playlist name that can become one plain file name in the playlist folder: no
// separator, "..", drive colon or control character.
bool isUsablePlaylistName(const std::string& name);

// The file's bytes; none when it cannot be read.
std::optional<std::string> readPlaylistFile(const std::string& path);

// Creates the playlist empty when it is missing, then reads it; an unreadable file reads as
// an empty playlist.
PlaylistRead openPlaylistFile(const std::string& path);

enum class WriteBack { Written, NoPlaylist, Failed };

// Writes `number` into the playlist's "lastsong=" lines. A playlist that has vanished or cannot
// be read whole is left alone (NoPlaylist); one that was read but could not be replaced keeps
// its old contents (Failed, with errno saying why).
[[nodiscard]] WriteBack writeBackLastSong(const std::string& path, const std::string& number);

// Replaces the playlist by the songs and "lastsong=0", creating it when missing.
[[nodiscard]] bool savePlaylist(const std::string& path, const std::vector<std::string>& paths);

// Saves the songs into the playlist `path` (the open one, empty when none is); what to tell the
// user when that did not happen, empty when it did.
std::string savePlaylistOrSayWhy(const std::string& path, const std::vector<std::string>& paths);

// What to tell the user of a song whose name holds a line break (fitsOnALine).
std::string songNameRefused(const std::string& path);

// Why the last file operation failed, from errno, for a message.
std::string lastFailure();

} // namespace player
