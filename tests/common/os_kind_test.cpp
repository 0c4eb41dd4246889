/*
 * Checks osKindFor with a table of platform and version numbers; on platform 2 the kind is the
 * major version, so 10.0 gives 10.
 */
#include "common/os_kind.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    long platform, major, minor;
    int kind;
};

// On platform 1 the minor version decides: 10 gives 2, while 0 and 90 give 1.
TEST(OsKind, FollowsPlatformAndVersion) {
    const VersionCase cases[] = {
        {1, 4, 0, 1},                  // 95
        {1, 4, 10, 2},                 // 98
        {1, 4, 90, 1},                 // ME counts as 95
        {2, 4, 0, 4},                  // NT 4
        {2, 5, 1, 5},                  // XP
        {2, 6, 0, 6},                  // Vista
        {2, 10, 0, 10}, {0, 3, 10, 0}, // Win32s: the platform number itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::osKindFor(c.platform, c.major, c.minor), c.kind)
            << c.platform << " " << c.major << "." << c.minor;
}

} // namespace
