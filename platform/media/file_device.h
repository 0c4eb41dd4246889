#pragma once
// Files played by the desktop's multimedia framework: sound files, and videos shown in a child
// of a program window.
#include "platform/media/device.h"

namespace media {

// Opens the file of `request`; with a parent window its picture shows in a child of it.
[[nodiscard]] Answer<std::unique_ptr<Device>> openFileDevice(const OpenRequest& request);

} // namespace media
