#pragma once
// The host file an open command's element names, and opening it as a song.
#include <cstdint>
#include <string>

namespace media {

// Windows paths go through the drive table; a host path is taken as it stands.
std::string hostPathOf(const std::string& element);

// Opens a song for reading, only when it is a regular file and without waiting: a FIFO would
// hold the open until a writer came. The descriptor is blocking again once open; -1 for
// anything else (a FIFO, a device, a folder, a missing file).
int openSongFile(const std::string& hostPath);

// The length in bytes of the file at the path now; -1 when there is none.
std::int64_t fileLengthOf(const std::string& hostPath);

// Whether the path names something that is there but no regular file (a FIFO, a device, a
// folder, a socket), which no device may open.
bool isOtherThanFile(const std::string& hostPath);

} // namespace media
