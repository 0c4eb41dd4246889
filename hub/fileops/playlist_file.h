#pragma once
// The media player's playlist files (".plt" in home) as the hub adds songs to them: the new
// songs first, then the file's old lines whole and in their order, the player's "lastsong="
// line wherever it stood; every line ended by CR LF.
#include <string>
#include <vector>

namespace hub {

// The old file's lines: a line ends at CR or CR LF; commas are part of the line.
std::vector<std::string> playlistLines(const std::string& bytes);

// The file's new contents.
std::string playlistWithSongs(const std::vector<std::string>& songs, const std::string& oldBytes);

// Whether a typed name can be a playlist in home: not empty, and no folder separator, drive
// colon or "..".
bool isPlainPlaylistName(const std::string& name);

} // namespace hub
