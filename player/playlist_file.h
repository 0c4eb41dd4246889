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

// A typed playlist name that can become one plain file name in the playlist folder: no
// separator, "..", drive colon or control character.
bool isUsablePlaylistName(const std::string& name);

// The file's bytes; none when it cannot be read.
std::optional<std::string> readPlaylistFile(const std::string& path);

// Creates the playlist empty when it is missing, then reads it; an unreadable file reads as
// an empty playlist.
PlaylistRead openPlaylistFile(const std::string& path);

// Writes `number` into the playlist's "lastsong=" lines. A playlist that has vanished or cannot
// be read whole is left alone (false).
[[nodiscard]] bool writeBackLastSong(const std::string& path, const std::string& number);

// Replaces the playlist by the songs and "lastsong=0", creating it when missing.
[[nodiscard]] bool savePlaylist(const std::string& path, const std::vector<std::string>& paths);

} // namespace player
