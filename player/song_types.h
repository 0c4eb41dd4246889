#pragma once
// How the player opens a song: the device type by the file's extension, and the volume.
#include <string>

namespace player {

// The volume every song is played at.
inline constexpr short kSongVolume = 996;

// The device type a song opens as, by its path's last three letters in any case ("MPEGVideo",
// "waveaudio", "sequencer", "MPEGVideo2"); nullptr for a file that is not opened at all.
const char* songDeviceType(const std::string& path);

// A film, which the video window plays: a path ending "avi", "mov", "mpg" or "mpeg" in any case,
// as the hub tells the films it hands to the player.
bool isFilm(const std::string& path);

} // namespace player
