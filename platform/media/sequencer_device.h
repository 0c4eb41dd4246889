#pragma once
// MIDI files played by a software synthesizer with the system's General MIDI sound font.
#include "platform/media/device.h"

namespace media {

[[nodiscard]] Answer<std::unique_ptr<Device>> openSequencerDevice(const OpenRequest& request);

} // namespace media
