/*
 * Moves files and a folder from the C: drive to the home trash, then looks for the moved data
 * under files and the matching record under info. A refused move must leave no record behind.
 */
#include "platform/system/drives.h"
#include "platform/system/trash.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class TrashTest : public suite_test::SuiteTest {};

TEST_F(TrashTest, FilesGoToTheHomeTrashWithTheirRecord) {
    std::string trash = sys::homeTrashFolder();
    // Checked before anything moves, so a wrong location stops the test first.
    ASSERT_EQ(trash.rfind(home, 0), 0u) << "the trash must lie in the test's own home";
    ASSERT_FALSE(fs::exists(trash)); // also when the trash folder does not exist yet

    writeFile(driveC + "/docs/a b%.txt", "one");
    writeFile(driveC + "/other/a b%.txt", "two");
    fs::create_directories(driveC + "/docs/folder/inner");
    // The case differs from the disk's; the record below must still show the disk's spelling.
    ASSERT_TRUE(sys::moveToTrash("C:\\DOCS\\A B%.TXT"));
    ASSERT_TRUE(sys::moveToTrash("C:\\other\\a b%.txt"));
    ASSERT_TRUE(sys::moveToTrash("C:\\docs\\folder"));

    EXPECT_FALSE(fs::exists(driveC + "/docs/a b%.txt"));
    EXPECT_EQ(readFile(trash + "/files/a b%.txt"), "one");
    // The name is taken, so a number goes before the extension.
    EXPECT_EQ(readFile(trash + "/files/a b%.2.txt"), "two");
    EXPECT_TRUE(fs::is_directory(trash + "/files/folder/inner"));

    std::string info = readFile(trash + "/info/a b%.txt.trashinfo");
    // The record percent-encodes the path: blank becomes %20, the percent sign %25.
    std::string expectedPath = fs::path(driveC).lexically_normal().string() + "/docs/a%20b%25.txt";
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + expectedPath + "\nDeletionDate=", 0), 0u) << info;
    EXPECT_TRUE(fs::exists(trash + "/info/a b%.2.txt.trashinfo"));
}

TEST_F(TrashTest, MissingItemIsRefused) {
    EXPECT_FALSE(sys::moveToTrash("C:\\not there.txt"));
    EXPECT_FALSE(fs::exists(sys::homeTrashFolder() + "/info/not there.txt.trashinfo"));
}

} // namespace
