/*
 * Runs the skin installer three times over one scratch folder, so a later call meets what an
 * earlier one left behind. A picture the user already has, a copy the user deleted and an absent
 * source folder are the cases it must handle.
 */
#include "platform/system/drives.h"
#include "platform/system/home_skins.h"
#include "platform/system/suite_programs.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class HomeSkinsTest : public suite_test::SuiteTest {};

TEST_F(HomeSkinsTest, CopiedOnceNeverOverAUsersFileAndNotBackAfterADelete) {
    const std::string skins = scratch + "/bin/skins";
    writeFile(skins + "/dusk.jpg", "dusk");
    writeFile(skins + "/meadow.jpg", "meadow");
    const std::string home = sys::toHostPath(sys::suiteHomeDir());
    writeFile(home + "/meadow.jpg", "the user's own");

    sys::HomeSkinsResult result = sys::installHomeSkins(skins);
    EXPECT_TRUE(result.ok);
    // meadow.jpg already stands in home, so it is skipped and left out of the copied list.
    EXPECT_EQ(result.copied, std::vector<std::string>{"dusk.jpg"});
    EXPECT_EQ(readFile(home + "/dusk.jpg"), "dusk");
    EXPECT_FALSE(fs::is_symlink(home + "/dusk.jpg")) << "a copy the user may change";
    EXPECT_EQ(readFile(home + "/meadow.jpg"), "the user's own");

    // Deleted by the user: the next install leaves it deleted; a new skin still arrives.
    fs::remove(home + "/dusk.jpg");
    writeFile(skins + "/tiles.jpg", "tiles");
    result = sys::installHomeSkins(skins);
    EXPECT_EQ(result.copied, std::vector<std::string>{"tiles.jpg"});
    // dusk.jpg still lies in the source folder, so the installer has to remember it was delivered
    // once; its absence from home alone would look like a new skin.
    EXPECT_FALSE(fs::exists(home + "/dusk.jpg"));

    EXPECT_TRUE(sys::installHomeSkins(scratch + "/no such folder").copied.empty());
}

} // namespace
