#pragma once
// Music CDs: the disc's tracks read digitally and played through the audio output. The disc is
// the one in the first optical drive of the drive table, or the device or CUE sheet that the
// environment variable TORVANE_CDAUDIO names.
#include "platform/media/device.h"

namespace media {

[[nodiscard]] Answer<std::unique_ptr<Device>> openCdDevice();

} // namespace media
