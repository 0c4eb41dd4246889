#pragma once
// A device whose open runs on the opener's thread, not the caller's: reading a long MP3's
// frames, a long film's index or loading a sound font takes seconds, and the window that sent the
// open goes on meanwhile. The command answers at once; the device reads "not ready" (length 0,
// position where it was sent, a film's size 0 by 0 and no frame rate) until the open is done. A
// play, pause, stop, seek, volume, speed or film's place sent meanwhile is kept and given to the
// device once it is open, so the song starts by itself; a close drops
// the open, whose device goes as soon as it is made. An open that fails ends as a stopped device
// whose play, length and position answer with why.
#include "platform/media/device.h"

#include <functional>
#include <memory>

namespace media {

using DeviceOpener = std::function<Answer<std::unique_ptr<Device>>()>;

// Runs `opener` on the opener's one thread (opens wait their turn there, so a dropped open still
// running never stands beside the next one's) and hands back its device at once.
[[nodiscard]] std::unique_ptr<Device> openInBackground(DeviceOpener opener);

} // namespace media
