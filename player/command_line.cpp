/*
 * Sorts the start argument into a kind by its first characters, then tells from that which folder
 * to start in and whether the named file can be played. classifyCommandLine comes first;
 * startFolder and startFileTrouble read the request it returns, both its kind and the unchanged
 * text. Nothing is kept between calls.
 */
#include "player/command_line.h"

#include "common/missing_file.h"
#include "platform/system/drives.h"
#include "platform/system/host_path_advice.h"

#include <sys/stat.h>

#include <cctype>

namespace player {

bool endsWithPlaylist(const std::string& commandLine) {
    if (commandLine.size() < 3) return false;
    // Only the three letters count, not a dot before them: "C:\xplt" passes too.
    std::string tail = commandLine.substr(commandLine.size() - 3);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == "plt";
}

StartRequest classifyCommandLine(const std::string& commandLine) {
    StartRequest request;
    request.commandLine = commandLine;
    if (commandLine == "?$") {
        request.kind = StartKind::MusicCd;
    } else if (!commandLine.empty() && commandLine[0] == '*') {
        request.kind = StartKind::FixedFolder;
    } else if (commandLine.size() > 2 && commandLine[1] == ':') {
        request.kind = endsWithPlaylist(commandLine) ? StartKind::Playlist : StartKind::MediaFile;
        // The last character never counts as the cut, as the start-up's search begins one
        // character before the end.
        const size_t cut = commandLine.find_last_of('\\', commandLine.size() - 2);
        if (cut == std::string::npos) {
            request.name = commandLine;
        } else {
            request.folder = commandLine.substr(0, cut);
            request.name = commandLine.substr(cut + 1);
        }
    }
    return request;
}

std::string startFolder(const StartRequest& request, const std::string& currentFolder) {
    if (request.kind == StartKind::FixedFolder) return kFixedProgramFolder;
    // The length test leaves "?$" out. With "?ab", a current folder "D:\Songs^1" becomes
    // "D:\Songs".
    if (request.commandLine.size() > 2 && request.commandLine[0] == '?') {
        const size_t caret = currentFolder.find('^');
        if (caret != std::string::npos) return currentFolder.substr(0, caret);
    }
    return currentFolder;
}

std::string startFileTrouble(const StartRequest& request) {
    // Asked before the kind is looked at: a path such as "/home/a.mp3" has no colon in second
    // place, so it is classed Normal and the next test would return no trouble.
    if (std::string advice = sys::hostPathAdvice(request.commandLine); !advice.empty()) return advice;
    if (request.kind != StartKind::MediaFile && request.kind != StartKind::Playlist) return "";
    const std::string host = sys::toHostPath(request.commandLine);
    if (common::isMissing(host)) return request.commandLine + " cannot be found, so it cannot be played.";
    struct stat st {};
    if (::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return request.commandLine + " is a folder: name a song, a film or a playlist in it to play.";
    return "";
}

} // namespace player
