/*
 * Checks which profile folder is derived from a system kind, a Windows folder and a user name.
 */
#include "common/profile_root.h"

#include <gtest/gtest.h>

namespace {

// Kind 5 takes only the drive from the Windows folder and leaves out the user, kind 4 builds below
// that folder, and the kinds without profiles give an empty root.
TEST(ProfileRoot, ByKindOfSystem) {
    struct Case {
        int kind;
        const char* windowsDir;
        const char* root;
    } const cases[] = {
        {1, "C:\\WINDOWS\\", ""},
        {2, "C:\\WINDOWS\\", ""},
        {4, "C:\\WINNT\\", "C:\\WINNT\\profiles\\anna\\"},
        {5, "D:\\WINDOWS\\", "D:\\documents and settings\\"},
        {6, "C:\\WINDOWS\\", "C:\\users\\anna"},
        {10, "C:\\WINDOWS\\", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::profileRootFor(c.kind, c.windowsDir, "anna"), c.root) << c.kind;
}

// The user is appended only if the root does not already end in that name, whatever its case.
TEST(ProfileRoot, UserFolderNamesTheUserOnce) {
    EXPECT_EQ(common::userProfileFolder("C:\\documents and settings\\", "anna"),
              "C:\\documents and settings\\anna");
    EXPECT_EQ(common::userProfileFolder("C:\\WINNT\\profiles\\anna\\", "anna"), "C:\\WINNT\\profiles\\anna");
    EXPECT_EQ(common::userProfileFolder("C:\\users\\Anna", "anna"), "C:\\users\\Anna");
    EXPECT_EQ(common::userProfileFolder("", "anna"), "");
}

} // namespace
