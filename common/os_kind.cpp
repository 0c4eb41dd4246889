#include "common/os_kind.h"

namespace common {

std::int16_t osKindFor(long platformId, long majorVersion, long minorVersion) {
    if (platformId == 1)
        return minorVersion == 10 ? 2 : 1;
    if (platformId == 2)
        return static_cast<std::int16_t>(majorVersion);
    return static_cast<std::int16_t>(platformId);
}

} // namespace common
