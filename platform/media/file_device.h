#pragma once
// Sound files played by the desktop's multimedia framework (a film's sound among them; its
// pictures are film_device.h's).
#include "platform/media/device.h"

#include <chrono>

namespace media {

// Opens the file of `request` for its sound. It is handed over at once and loads behind it: its
// mode is NotReady meanwhile, its position 0 and its length 0 (an MP3's counted length), and
// commands given meanwhile succeed and take effect once it has loaded. A load that fails or
// outlasts its bound makes later commands fail as it did (Timeout for the bound).
[[nodiscard]] Answer<std::unique_ptr<Device>> openFileDevice(const OpenRequest& request);

// How long a sound file may take to load (30 s); tests shorten it.
void setSongLoadBound(std::chrono::milliseconds bound);

} // namespace media
