#pragma once
// A film: its pictures shown in a child of a program window (file_device.h), its sound played
// through the sound device like any song's. The pictures keep to the sound heard: while the
// sound server stalls they wait for it, and the film's place is the place heard.
#include "platform/media/device.h"

namespace media {

// Opens the film of `request` (which names its parent window). A film without sound shows its
// pictures alone; one whose sound cannot reach a server fails as a song does (NoSoundOutput,
// ServerRefused).
[[nodiscard]] Answer<std::unique_ptr<Device>> openFilmDevice(const OpenRequest& request);

} // namespace media
