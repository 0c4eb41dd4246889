// Favourite-folder links: written by name, read back as the chooser's two lists.
#include "common/favourite_folders.h"

#include "platform/system/drives.h"
#include "tests/support/suite_test.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty favorites folder on C: and a second drive D:, so that links can point
// at a drive root as well as at ordinary folders.
class FavouriteFolders : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        fs::create_directories(driveC + "/suite/favorites");
        fs::create_directories(scratch + "/d");
        // D: is mapped through the environment, and the drive table has to be reloaded before
        // paths on D: resolve.
        setenv("TORVANE_DRIVES", ("D=" + scratch + "/d").c_str(), 1);
        sys::reloadDrives();
    }
    // The reload comes after the base teardown, so the drive table is read from the state which
    // that leaves behind.
    void TearDown() override {
        SuiteTest::TearDown();
        sys::reloadDrives();
    }
    // Writes a raw link line, bypassing writeFolderLink, so a test can hold targets and file names
    // which that function does not produce.
    void link(const std::string& file, const std::string& line) {
        writeFile(driveC + "/suite/favorites/" + file, line);
    }
    const std::string favorites = "C:\\suite\\favorites";
    const std::string profile = "C:\\users\\anna";
};

TEST_F(FavouriteFolders, WritesTheFolderAndReadsItBack) {
    fs::create_directories(driveC + "/Downloads");
    ASSERT_TRUE(common::writeFolderLink(favorites, "C:\\Downloads", "Downloads"));
    EXPECT_EQ(readFile(driveC + "/suite/favorites/Downloads.hyp"), "C:\\Downloads\\^Downloads\r\n");
    ASSERT_TRUE(common::writeFolderLink(favorites, "D:\\", "Data"));
    // A backslash is added even to a root that already ends in one, and reading back takes one
    // off: "D:\\" becomes "D:\" again.
    EXPECT_EQ(readFile(driveC + "/suite/favorites/Data.hyp"), "D:\\\\^Data\r\n");

    // A link's line is read whole: commas and carets in a name come back as they were.
    fs::create_directories(driveC + "/Music, old");
    ASSERT_TRUE(common::writeFolderLink(favorites, "C:\\Music, old", "Music, old ^1"));

    const common::FavouriteFolders lists = common::readFavouriteFolders(favorites, profile);
    // Data was written after Downloads but is listed first, so the order does not follow the
    // writing.
    EXPECT_EQ(lists.names, (std::vector<std::string>{"Data", "Downloads", "Music, old ^1"}));
    EXPECT_EQ(lists.paths, (std::vector<std::string>{"D:\\", "C:\\Downloads", "C:\\Music, old"}));
}

TEST_F(FavouriteFolders, RefusesNamesThatAreNotPlain) {
    for (const char* name : {"a\\b", "a/b", "..", "c:x", ""})
        EXPECT_FALSE(common::writeFolderLink(favorites, "C:\\", name)) << name;
    // A refused name must leave no file behind.
    EXPECT_TRUE(fs::is_empty(driveC + "/suite/favorites"));
    EXPECT_FALSE(common::writeFolderLink("C:\\no favorites", "C:\\", "Root"));
}

TEST_F(FavouriteFolders, ListsOnlyFoldersThatExist) {
    fs::create_directories(driveC + "/users/anna/Music");
    fs::create_directories(driveC + "/kept");
    link("a.hyp", "!\\Music\\^Music\r\n");
    link("b.hyp", "C:\\kept\\notes.txt^A document\r\n");
    link("c.hyp", "C:\\vanished\\^Gone\r\n");
    link("d.hyp", "C:\\kept\\^Kept\r\n");
    link("e.txt", "C:\\kept\\^Not a link\r\n");
    const common::FavouriteFolders lists = common::readFavouriteFolders(favorites, profile);
    // Music precedes Kept because a.hyp sorts before d.hyp; the captions do not set the order.
    EXPECT_EQ(lists.names, (std::vector<std::string>{"Music", "Kept"}));
    EXPECT_EQ(lists.paths, (std::vector<std::string>{"C:\\users\\anna\\Music", "C:\\kept"}));
    EXPECT_TRUE(fs::exists(driveC + "/suite/favorites/c.hyp")); // a link to a vanished folder stays
}

} // namespace
