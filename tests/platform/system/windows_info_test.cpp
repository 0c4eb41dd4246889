/*
 * Checks the Windows-style answers that sys gives about its directory, version, user and paths.
 * The expected profile path is built from userName, so the test holds for whoever runs it. Short
 * paths are never shortened: an existing path comes back as given, and a missing one gives an
 * empty string.
 */
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/windows_info.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class WindowsInfoTest : public suite_test::SuiteTest {};

TEST_F(WindowsInfoTest, WindowsDirectoryVersionAndProfile) {
    EXPECT_EQ(sys::GetWindowsDirectoryA(), "C:\\WINDOWS");
    EXPECT_TRUE(fs::is_directory(sys::toHostPath("C:\\WINDOWS")));
    sys::OsVersionInfo version = sys::GetVersionExA();
    EXPECT_EQ(version.platformId, 2);
    EXPECT_EQ(version.majorVersion, 6);
    ASSERT_FALSE(sys::userName().empty());
    EXPECT_EQ(sys::profileRoot(), "C:\\users\\" + sys::userName());
    EXPECT_TRUE(fs::is_directory(sys::toHostPath(sys::profileRoot())));
}

TEST_F(WindowsInfoTest, UserNameBufferMustHoldNameAndNul) {
    std::string name = sys::userName();
    // The size of the string is the capacity offered, and the terminating NUL counts towards it.
    std::string exact(name.size() + 1, ' ');
    ASSERT_TRUE(sys::GetUserNameA(exact));
    EXPECT_EQ(exact, name + '\0');
    // One byte short: the call fails and must leave the buffer as it was.
    std::string tooSmall(name.size(), ' ');
    EXPECT_FALSE(sys::GetUserNameA(tooSmall));
    EXPECT_EQ(tooSmall, std::string(name.size(), ' '));
}

TEST_F(WindowsInfoTest, ShortPathIsThePathItselfOrEmpty) {
    writeFile(driveC + "/Long Folder Name/Some Long File.txt", "x");
    EXPECT_EQ(sys::GetShortPathNameA("C:\\Long Folder Name\\Some Long File.txt"),
              "C:\\Long Folder Name\\Some Long File.txt");
    EXPECT_EQ(sys::GetShortPathNameA("C:\\Long Folder Name\\missing.txt"), "");
    EXPECT_EQ(sys::GetShortPathNameA(""), "");
    // Drive and folder are both set so that the bare names below resolve inside Long Folder Name.
    ASSERT_TRUE(sys::ChDrive("C"));
    ASSERT_TRUE(sys::ChDir("C:\\Long Folder Name"));
    EXPECT_EQ(sys::GetShortPathNameA("Some Long File.txt"), "Some Long File.txt");
    EXPECT_EQ(sys::GetShortPathNameA("missing.txt"), "");
}

} // namespace
