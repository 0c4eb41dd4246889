#pragma once
// Sound files: a plain PCM WAVE file read straight from disk, anything else decoded by FFmpeg's
// libraries (WAV of every kind, MP3, WMA, a film's sound), played through the sound device.
#include "platform/media/device.h"
#include "platform/media/sample_source.h"

namespace media {

// Opens the file of `request` for its sound: CannotLoad for a file that is missing, no regular
// file, or holds no sound it can decode; then as openSoundDevice.
[[nodiscard]] Answer<std::unique_ptr<Device>> openSongDevice(const OpenRequest& request);

// The samples of the song file at the host path, from the decoder its kind goes to: a plain PCM
// WAVE file read as it stands, an MP3 by libmpg123, anything else by FFmpeg's libraries.
[[nodiscard]] Answer<std::unique_ptr<SampleSource>> openSongSource(const std::string& hostPath);

} // namespace media
