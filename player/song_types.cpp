#include "player/song_types.h"

#include <cctype>

namespace player {

const char* songDeviceType(const std::string& path) {
    std::string extension = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "mp3"                         ? "MPEGVideo"
           : extension == "wav"                       ? "waveaudio"
           : extension == "mid" || extension == "rmi" ? "sequencer"
           : extension == "wma"                       ? "MPEGVideo2"
                                                      : nullptr;
}

} // namespace player
