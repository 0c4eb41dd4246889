#pragma once
// The true length of an MPEG audio file (MP3), counted frame by frame: a file whose bit rate
// varies and that carries no header of its frame count would otherwise be timed by its first
// frame's bit rate, and shown longer or shorter than it plays.
#include <cstdint>
#include <optional>
#include <string>

namespace media {

// The length in milliseconds of the frames the bytes hold; nullopt when they hold none.
std::optional<std::int64_t> mpegAudioLengthMs(const std::string& bytes);

// The same for a host file (read whole; files past 64 MiB are not counted).
std::optional<std::int64_t> mpegAudioFileLengthMs(const std::string& hostPath);

} // namespace media
