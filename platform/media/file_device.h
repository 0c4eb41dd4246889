#pragma once
// Files played by the desktop's multimedia framework: sound files, and videos shown in a child
// of a program window.
#include "platform/media/device.h"

#include <chrono>

namespace media {

// Opens the file of `request`; with a parent window its picture shows in a child of it, and the
// open waits for the file to load. A sound file is handed over at once and loads behind it: its
// mode is NotReady meanwhile, its position 0 and its length 0 (an MP3's counted length), and
// commands given meanwhile succeed and take effect once it has loaded. A load that fails or
// outlasts its bound makes later commands fail as it did (Timeout for the bound).
[[nodiscard]] Answer<std::unique_ptr<Device>> openFileDevice(const OpenRequest& request);

// How long a sound file may take to load (30 s); tests shorten it.
void setSongLoadBound(std::chrono::milliseconds bound);

} // namespace media
