#pragma once
// Playlists (.plt): the full paths of the songs, one a line, and a "lastsong=" line holding the
// row that was playing when the list was left. Lines under 10 characters are neither songs nor
// that line; the write-back keeps every line of the file, in its order, and changes only the
// number after "lastsong=".
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// The lines of a text: a line ends at CR LF, CR or LF (files written elsewhere end their lines
// in LF alone); nothing follows a final line end.
std::vector<std::string> textLines(std::string_view text);

struct PlaylistRead {
    std::vector<std::string> paths; // the song lines, in file order
    std::optional<double> lastSong; // the last "lastsong=" line's number, if any
    std::size_t tooLong = 0;        // lines left out: longer than any song's path can be
};

// The longest line that can name a song: a host path of the longest length, each of its bytes
// written as the programs' text may write it.
inline constexpr std::size_t kLongestSongLine = 4 * 4096;

// The message for lines left out of the playlist at `path`.
std::string tooLongLinesText(const std::string& path, std::size_t count);

PlaylistRead readPlaylist(std::string_view text);

// How a song's name shows in the song list.
enum class SongName { Whole, WithoutExtension };

// " 3   Song.mp3" (or " 3   Song"): a blank, the 1-based number, three blanks and what follows
// the path's last backslash.
std::string songRow(int number, const std::string& path, SongName form);

// The part of a path after its last backslash (the whole path when it has none).
std::string fileNameOf(const std::string& path);

// The playlist text with its "lastsong=" lines carrying `number`; every line ends in CR LF.
std::string writtenBack(std::string_view text, const std::string& number);

// Whether a song's path can stand as one playlist line: one holding a line break cannot (the
// format has no way to escape one), and is refused rather than split into broken lines.
bool fitsOnALine(const std::string& path);

// A playlist as the editor writes it: each path a line, then "lastsong=0".
std::string playlistText(const std::vector<std::string>& paths);

// "2  My songs" for the playlist file "my SONGS.plt" listed second.
std::string playlistRow(int number, const std::string& fileName);

// The name in a song-list row: what follows the first blank found from the row's second
// character ("1   Song" and " 1   Song" both give "Song").
std::string nameOfSongRow(const std::string& row);

// A random order of n songs (numbers 1 to n), drawn from a pool as the shuffle button does;
// `next` gives numbers in [0, 1).
std::vector<int> shuffledOrder(int n, const std::function<double()>& next);

} // namespace player
