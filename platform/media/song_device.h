#pragma once
// Sound files: a plain PCM WAVE file read straight from disk, anything else decoded by FFmpeg's
// libraries (WAV of every kind, MP3, WMA, a film's sound), played through the sound device.
#include "platform/media/device.h"

namespace media {

// Opens the file of `request` for its sound: CannotLoad for a file that is missing, no regular
// file, or holds no sound it can decode; then as openSoundDevice.
[[nodiscard]] Answer<std::unique_ptr<Device>> openSongDevice(const OpenRequest& request);

} // namespace media
