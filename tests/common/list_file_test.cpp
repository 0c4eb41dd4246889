/*
 * Checks isPlainTypedName, which refuses empty names, "..", and names holding a backslash, slash,
 * colon, caret or comma.
 */
#include "common/list_file.h"

#include <gtest/gtest.h>

namespace {

TEST(ListFile, TypedNamesThatStayInTheFolder) {
    for (const char* good : {"notes", "My link", "a.b", "x-y_z"})
        EXPECT_TRUE(common::isPlainTypedName(good)) << good;
    for (const char* bad : {"", "..", "a\\b", "a/b", "..\\up", "c:x", "a^b", "a,b"})
        EXPECT_FALSE(common::isPlainTypedName(bad)) << bad;
}

} // namespace
