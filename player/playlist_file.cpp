/*
 * Reads playlist files as raw bytes, leaves their format to the functions of playlist.h, and turns
 * failures into sentences for the user. Both readers share one function that maps the virtual path
 * to a host path, and both writers go through common::replaceTextFile. Where a reason may be
 * reported, errno is zeroed just before the write, so lastFailure has to be asked before another
 * call changes it.
 */
#include "player/playlist_file.h"

#include "common/list_file.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/save_records.h"

#include <cerrno>
#include <cstring>

namespace player {

bool isUsablePlaylistName(const std::string& name) {
    if (!common::isPlainTypedName(name)) return false;
    // Without the cast, a signed char would make bytes from 0x80 up negative, and accented names
    // would be refused as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

std::optional<std::string> readPlaylistFile(const std::string& path) {
    const std::string host = sys::toHostPath(sys::absolutePath(path));
    if (host.empty()) return std::nullopt;
    return sys::readRegularHostFile(host);
}

PlaylistRead openPlaylistFile(const std::string& path) {
    common::touchFile(path);
    const std::optional<std::string> bytes = readPlaylistFile(path);
    return bytes ? readPlaylist(*bytes) : PlaylistRead{};
}

WriteBack writeBackLastSong(const std::string& path, const std::string& number) {
    const std::optional<std::string> bytes = readPlaylistFile(path);
    if (!bytes) return WriteBack::NoPlaylist;
    errno = 0;
    return common::replaceTextFile(path, writtenBack(*bytes, number)) ? WriteBack::Written
                                                                      : WriteBack::Failed;
}

bool savePlaylist(const std::string& path, const std::vector<std::string>& paths) {
    return common::replaceTextFile(path, playlistText(paths));
}

std::string songNameRefused(const std::string& path) {
    std::string shown = path;
    for (char& c : shown)
        if (c == '\r' || c == '\n') c = ' ';
    return "    The song " + shown +
           " cannot be kept in a playlist: its name holds a line break, which a playlist cannot hold. "
           "Rename the file to add it.";
}

std::string lastFailure() {
    return errno != 0 ? sys::saveFailureText(errno) : "its folder cannot be written";
}

std::string savePlaylistOrSayWhy(const std::string& path, const std::vector<std::string>& paths) {
    if (path.empty()) return kNoPlaylistOpen;
    // All songs are checked before anything is written, so one unusable name leaves the playlist
    // file untouched.
    for (const std::string& song : paths)
        if (!fitsOnALine(song)) return songNameRefused(song);
    errno = 0;
    if (savePlaylist(path, paths)) return {};
    return "The playlist " + path + " could not be saved: " + lastFailure();
}

} // namespace player
