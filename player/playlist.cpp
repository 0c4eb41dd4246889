/*
 * Turns playlist text into song paths and back, and builds and takes apart the numbered rows that
 * the lists show. Reading and writing back share textLines and isLastSongLine, so both agree on
 * where a line ends and which line holds the remembered row. The functions work on strings alone
 * and keep no state between calls; files are left to the callers.
 */
#include "player/playlist.h"

#include "platform/runtime/numbers.h"

#include <cctype>
#include <cmath>

namespace player {

namespace {

constexpr std::string_view kLastSong = "lastsong=";
// The prefix has 9 characters, so this minimum asks for at least one more after it: "lastsong="
// alone is not taken as the line.
constexpr std::size_t kShortestLine = 10;

bool isLastSongLine(const std::string& line) {
    return line.size() >= kShortestLine && line.compare(0, kLastSong.size(), kLastSong) == 0;
}

} // namespace

std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one line end; without this step each such pair would add an empty line.
        // "a\n\nb" still gives "a", "" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

PlaylistRead readPlaylist(std::string_view text) {
    PlaylistRead read;
    for (std::string& line : textLines(text)) {
        if (line.size() < kShortestLine) continue;
        if (line.size() > kLongestSongLine) {
            ++read.tooLong; // a row that long would hold the song list for many seconds
            continue;
        }
        if (isLastSongLine(line))
            read.lastSong = rt::val(line.substr(kLastSong.size()));
        else
            read.paths.push_back(std::move(line));
    }
    return read;
}

std::string tooLongLinesText(const std::string& path, std::size_t count) {
    return "    " + std::to_string(count) + (count == 1 ? " line" : " lines") + " of the playlist " + path +
           (count == 1 ? " is" : " are") + " longer than the path of a song can be (" +
           std::to_string(kLongestSongLine) + " characters), so " + (count == 1 ? "it was" : "they were") +
           " left out.";
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string songRow(int number, const std::string& path, SongName form) {
    std::string name = fileNameOf(path);
    // Cuts a fixed four characters, not at the last dot: "Song.mp3" gives "Song", and a name under
    // four characters becomes empty.
    if (form == SongName::WithoutExtension) name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    return " " + std::to_string(number) + "   " + name;
}

// A text without a "lastsong=" line gets none added.
std::string writtenBack(std::string_view text, const std::string& number) {
    std::string out;
    out.reserve(text.size() + 16);
    for (const std::string& line : textLines(text)) {
        out += isLastSongLine(line) ? std::string(kLastSong) + number : line;
        out += "\r\n";
    }
    return out;
}

std::string playlistText(const std::vector<std::string>& paths) {
    std::string out;
    for (const std::string& path : paths) out += path + "\r\n";
    return out + "lastsong=0\r\n";
}

bool fitsOnALine(const std::string& path) { return path.find_first_of("\r\n") == std::string::npos; }

std::string playlistRow(int number, const std::string& fileName) {
    std::string name = fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
    // The cast keeps bytes above 127 from reaching tolower as negative values, for which its
    // behaviour is undefined.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return std::to_string(number) + "  " + name;
}

std::string nameOfSongRow(const std::string& row) {
    // The first blank from the second character on ends the number; three blanks follow it.
    for (std::size_t k = 2; k + 2 <= row.size(); ++k)
        if (row[k - 1] == ' ') return row.substr(std::min(row.size(), k + 2));
    // Reached when no blank is found, or when the row ends too soon after it.
    return {};
}

std::vector<int> shuffledOrder(int n, const std::function<double()>& next) {
    std::vector<int> pool;
    for (int i = 1; i <= n; ++i) pool.push_back(i);
    std::vector<int> drawn;
    while (!pool.empty()) {
        const int size = static_cast<int>(pool.size());
        int r = static_cast<int>(std::floor(size * next() + 1));
        // Keeps the draw inside the pool even if next gives 1: with 5 songs left, floor(5 * 1 + 1)
        // is 6, which becomes 5. Erasing the drawn number is what prevents repeats.
        r = std::clamp(r, 1, size);
        drawn.push_back(pool[static_cast<std::size_t>(r - 1)]);
        pool.erase(pool.begin() + (r - 1));
    }
    return drawn;
}

} // namespace player
