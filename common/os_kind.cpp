/*
 * Reduces the system's version record to one small number for callers to branch on.
 */
#include "common/os_kind.h"

#include "platform/system/windows_info.h"

namespace common {

std::int16_t osKindFor(long platformId, long majorVersion, long minorVersion) {
    // Minor version 10 gives 2; any other, such as 0 or 90, gives 1.
    if (platformId == 1) return minorVersion == 10 ? 2 : 1;
    if (platformId == 2) return static_cast<std::int16_t>(majorVersion);
    return static_cast<std::int16_t>(platformId);
}

std::int16_t oskind() {
    const sys::OsVersionInfo v = sys::GetVersionExA();
    return osKindFor(v.platformId, v.majorVersion, v.minorVersion);
}

} // namespace common
