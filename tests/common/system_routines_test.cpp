/*
 * Checks the user's folder name and the short and long forms of file names against the suite's C:
 * drive. Expected values come from the platform layer or from files written by the test.
 */
#include "common/os_kind.h"
#include "common/profile_root.h"
#include "common/short_path.h"
#include "common/user_name.h"

#include "platform/system/current_dir.h"
#include "platform/system/name_case.h"
#include "platform/system/windows_info.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace {

class SystemRoutinesTest : public suite_test::SuiteTest {};

TEST_F(SystemRoutinesTest, ProfileRootNamesTheUsersFolderOnTheSuiteDrive) {
    const std::string root =
        common::profileRootFor(common::oskind(), sys::GetWindowsDirectoryA() + "\\", common::username());
    EXPECT_FALSE(common::username().empty());
    EXPECT_TRUE(sys::sameNameIgnoringCase(root, sys::profileRoot())) << root << " vs " << sys::profileRoot();
}

TEST_F(SystemRoutinesTest, ShortFormOfExistingAndMissingNames) {
    writeFile(driveC + "/docs/song.mp3", "x");
    // The names below carry no folder, so the current drive and folder must be set first: song.mp3
    // then becomes C:\docs\song.mp3.
    ASSERT_TRUE(sys::ChDrive("C"));
    ASSERT_TRUE(sys::ChDir("C:\\docs"));
    EXPECT_FALSE(common::ShortFileName("song.mp3").empty());
    EXPECT_EQ(common::ShortFileName("missing.mp3"), "");
    EXPECT_EQ(common::LongFileName("song.mp3"), "C:\\docs\\song.mp3");
}

} // namespace
