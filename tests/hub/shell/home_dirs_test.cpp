/*
 * Gives homeDirsFor a reported Windows directory and compares the three folders that come back.
 * The first ends in exactly one backslash whether or not the report did, and the other two begin
 * with its first character as the drive, so an empty report yields "\" and then "\:\Program
 * Files".
 */
#include "hub/shell/home_dirs.h"

#include <gtest/gtest.h>

namespace {

TEST(HomeDirs, FromTheWindowsDirectory) {
    struct Case {
        const char* reported;
        const char* windowsDir;
        const char* homeDir;
        const char* rootDir;
    } const cases[] = {
        {"C:\\WINDOWS", "C:\\WINDOWS\\", "C:\\Program Files\\Torvane 2009\\system",
         "C:\\Program Files\\Torvane 2009"},
        {"D:\\WINNT\\", "D:\\WINNT\\", "D:\\Program Files\\Torvane 2009\\system",
         "D:\\Program Files\\Torvane 2009"},
        {"e:\\", "e:\\", "e:\\Program Files\\Torvane 2009\\system", "e:\\Program Files\\Torvane 2009"},
        // A failed call: a lone backslash, and a home that cannot exist.
        {"", "\\", "\\:\\Program Files\\Torvane 2009\\system", "\\:\\Program Files\\Torvane 2009"},
    };
    for (const auto& c : cases) {
        const hub::HomeDirs d = hub::homeDirsFor(c.reported);
        EXPECT_EQ(d.windowsDir, c.windowsDir) << c.reported;
        EXPECT_EQ(d.homeDir, c.homeDir) << c.reported;
        EXPECT_EQ(d.rootDir, c.rootDir) << c.reported;
    }
}

} // namespace
