#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/support/suite_test.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class DrivesTest : public suite_test::SuiteTest {};

TEST_F(DrivesTest, SuiteDriveAndHostRootAreMapped) {
    ASSERT_NE(sys::findDrive('c'), nullptr);
    EXPECT_EQ(sys::findDrive('C')->hostRoot, fs::path(driveC).lexically_normal().string());
    ASSERT_NE(sys::findDrive('Z'), nullptr);
    EXPECT_EQ(sys::findDrive('Z')->hostRoot, "/");
    EXPECT_EQ(sys::toHostPath("z:\\etc\\passwd"), "/etc/passwd");
    EXPECT_EQ(sys::toHostPath("C:\\a\\b.txt"), driveC + "/a/b.txt");
    EXPECT_EQ(sys::toWindowsPath(driveC + "/a/b.txt"), "C:\\a\\b.txt");
    EXPECT_EQ(sys::toWindowsPath("/etc/passwd"), "Z:\\etc\\passwd");
    EXPECT_EQ(sys::toHostPath("Q:\\x"), "");
}

TEST_F(DrivesTest, AbsolutePathFoldsRelativeForms) {
    fs::create_directories(driveC + "/Work/Sub");
    ASSERT_TRUE(sys::ChDrive("c"));
    ASSERT_TRUE(sys::ChDir("C:\\Work"));
    struct Case { const char* in; const char* out; } cases[] = {
        {"x.txt", "C:\\Work\\x.txt"},
        {"c:x.txt", "C:\\Work\\x.txt"},
        {"\\x.txt", "C:\\x.txt"},
        {"Sub\\..\\..\\..\\y", "C:\\y"},
        {"c:\\a\\.\\b\\", "C:\\a\\b"},
        {"c:/a/b", "C:\\a\\b"},
        {"z:\\", "Z:\\"},
        {"C:\\", "C:\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::absolutePath(c.in), c.out) << c.in;
}

TEST_F(DrivesTest, MissingComponentsMatchWithoutCase) {
    fs::create_directories(driveC + "/Program Files/Torvane 2009");
    writeFile(driveC + "/Program Files/Torvane 2009/ReadMe.TXT", "x");
    EXPECT_EQ(sys::toHostPath("c:\\PROGRAM FILES\\torvane 2009\\readme.txt"),
              driveC + "/Program Files/Torvane 2009/ReadMe.TXT");
    EXPECT_EQ(sys::toHostPath("c:\\program files\\New Name.txt"), driveC + "/Program Files/New Name.txt");
}

TEST_F(DrivesTest, HostNameWithBackslashIsNotSplit) {
    writeFile(driveC + "/dir/odd\\name.txt", "x");
    EXPECT_EQ(sys::toHostPath("C:\\dir\\odd\\name.txt"), driveC + "/dir/odd\\name.txt");
    EXPECT_EQ(sys::toHostPath("C:\\DIR\\ODD\\NAME.TXT"), driveC + "/dir/odd\\name.txt");
}

} // namespace
