#pragma once
// Kind of operating system, as the programs branch on it: 1 for the 95 family, 2 for 98,
// the major version on the NT family (4, 5, 6 ...), otherwise the platform number itself.
#include <cstdint>

namespace common {

// The kind for a version record's platform id (1 = 95/98/ME, 2 = NT family, 0 = Win32s)
// and its major and minor versions.
std::int16_t osKindFor(long platformId, long majorVersion, long minorVersion);

// The kind of the system the program runs on.
std::int16_t oskind();

} // namespace common
