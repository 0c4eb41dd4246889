#include "platform/media/host_path.h"

#include "platform/system/drives.h"

namespace media {

std::string hostPathOf(const std::string& element) {
    if (!element.empty() && element[0] == '/') return element;
    return sys::toHostPath(element);
}

} // namespace media
