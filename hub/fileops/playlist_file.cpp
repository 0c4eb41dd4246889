/*
 * Rebuilds a playlist's text by splitting the old bytes into lines and joining them again behind
 * the new songs.
 */
#include "hub/fileops/playlist_file.h"

namespace hub {

std::vector<std::string> playlistLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A lone LF does not end a line; it stays inside it.
        if (bytes[i] != '\r') {
            line += bytes[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    // Keeps a last line that has no CR, while text ending in CR LF gains no empty line.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string playlistWithSongs(const std::vector<std::string>& songs, const std::string& oldBytes) {
    std::string text;
    for (const std::string& song : songs) text += song + "\r\n";
    for (const std::string& line : playlistLines(oldBytes)) text += line + "\r\n";
    return text;
}

bool isPlainPlaylistName(const std::string& name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace hub
