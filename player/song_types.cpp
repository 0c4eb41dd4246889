/*
 * Sorts paths by their last letters alone, without opening the file or looking for a dot.
 */
#include "player/song_types.h"

#include <cctype>

namespace player {

const char* songDeviceType(const std::string& path) {
    // The size test matters: on a two-character path, size() - 3 would wrap round and substr would
    // throw.
    std::string extension = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "mp3"                         ? "MPEGVideo"
           : extension == "wav"                       ? "waveaudio"
           : extension == "mid" || extension == "rmi" ? "sequencer"
           : extension == "wma"                       ? "MPEGVideo2"
                                                      : nullptr;
}

bool isFilm(const std::string& path) {
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Four characters are kept for "mpeg", whose last three, "peg", match no other film ending.
    const std::string three = tail.size() >= 3 ? tail.substr(tail.size() - 3) : "";
    return three == "avi" || three == "mov" || three == "mpg" || tail == "mpeg";
}

} // namespace player
