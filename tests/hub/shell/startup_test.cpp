/*
 * Checks that hub::prepareHome finds the Windows, home and root directories on C:, puts the marker
 * configvx.dat in the home directory and leaves the current directory alone. The tests prepare and
 * inspect host folders through driveC and scratch, while the hub sees the same folders as C: and
 * D: paths.
 */
#include "hub/shell/startup.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class StartupTest : public suite_test::SuiteTest {
protected:
    std::string homeHost() const { return driveC + "/Program Files/Torvane 2009/system"; }
};

TEST_F(StartupTest, HomeIsOnTheWindowsDriveAndTheStartDirectoryStays) {
    fs::create_directories(scratch + "/work");
    // Set before reloadDrives, so that D: stands for the scratch folder when ChDrive and ChDir
    // run.
    setenv("TORVANE_DRIVES", ("D=" + scratch).c_str(), 1);
    sys::reloadDrives();
    fs::create_directories(homeHost());
    ASSERT_TRUE(sys::ChDrive("D"));
    ASSERT_TRUE(sys::ChDir("D:\\work"));

    const hub::HomeDirs dirs = hub::prepareHome();
    EXPECT_EQ(dirs.windowsDir, "C:\\WINDOWS\\");
    EXPECT_EQ(dirs.homeDir, "C:\\Program Files\\Torvane 2009\\system");
    EXPECT_EQ(dirs.rootDir, "C:\\Program Files\\Torvane 2009");
    EXPECT_EQ(sys::CurDir(), "D:\\work");
    EXPECT_TRUE(fs::exists(homeHost() + "/configvx.dat"));
    EXPECT_FALSE(fs::exists(scratch + "/work/configvx.dat"));
}

TEST_F(StartupTest, ExistingMarkerIsLeftAlone) {
    writeFile(homeHost() + "/configvx.dat", "done,1\r\n");
    hub::prepareHome();
    EXPECT_EQ(readFile(homeHost() + "/configvx.dat"), "done,1\r\n");
}

TEST_F(StartupTest, MissingHomeCreatesNoMarkerElsewhere) {
    fs::create_directories(driveC + "/work");
    sys::reloadDrives();
    fs::remove_all(driveC + "/Program Files");
    // The current directory is a folder other than home, so a marker written by a relative name
    // would appear in C:\work.
    ASSERT_TRUE(sys::ChDrive("C"));
    ASSERT_TRUE(sys::ChDir("C:\\work"));
    hub::prepareHome();
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    EXPECT_FALSE(fs::exists(driveC + "/work/configvx.dat"));
    EXPECT_FALSE(fs::exists(homeHost() + "/configvx.dat"));
}

} // namespace
