#pragma once
// Films shown in a child of a program window (AviVideo and MPEGVideo with a parent): their
// pictures are the program's own (film_pictures.h), shown at the film's clock, which is its
// sound as heard, or for a film without sound a clock of its own (film_clock.h).
#include "platform/media/device.h"

namespace media {

// Opens the film of `request` (which names a parent window). A missing file and a parent that
// is no window (NoWindow) are told at once; the rest of the open runs on the opener's thread
// (opening_device.h), the film reading "not ready" meanwhile. Once open, its child window takes
// the film's natural size, unless a "put window" placed it already, and shows the first frame.
// A file that is no film, or holds sound and no picture (NoPicture), or whose sound fails
// (NoSoundOutput, ServerRefused) ends as a stopped device that answers with why, and leaves no
// child window; a film whose sound cannot be decoded shows its pictures alone.
[[nodiscard]] Answer<std::unique_ptr<Device>> openFilmDevice(const OpenRequest& request);

} // namespace media
