#pragma once
// Films shown in a child of a program window (AviVideo and MPEGVideo with a parent): their
// pictures are the program's own (film_pictures.h), shown at the film's clock, which is its
// sound as heard, or for a film without sound a clock of its own (film_clock.h).
#include "platform/media/device.h"

namespace media {

// Opens the film of `request` (which names a parent window): its child window takes the film's
// natural size and shows the first frame. NoWindow for a parent that is no window, NoPicture for
// a file with sound and no picture; a film with sound fails as its sound does (NoSoundOutput,
// ServerRefused), and one whose sound cannot be decoded shows its pictures alone.
[[nodiscard]] Answer<std::unique_ptr<Device>> openFilmDevice(const OpenRequest& request);

} // namespace media
