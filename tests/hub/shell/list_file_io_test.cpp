/*
 * Checks how the hub's settings and list files are read and written in its home folder. The
 * fixture makes that folder on the test's C: drive, and the tests come at the same files from two
 * sides: the hub functions take the Windows path in kHome, the checks use the host path in
 * homeHost. Both must name the same folder, so a change to one needs the same change to the other.
 */
#include "common/list_file.h"
#include "hub/shell/list_file_io.h"
#include "hub/shell/settings_file.h"

#include "tests/support/suite_test.h"

#include <filesystem>

namespace {

const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

class HubFilesTest : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        // The base set-up runs first, as the path below is built on its driveC.
        SuiteTest::SetUp();
        homeHost = driveC + "/Program Files/Torvane 2009/system";
        std::filesystem::create_directories(homeHost);
    }
    std::string homeHost;
};

TEST_F(HubFilesTest, MissingSettingsFileIsCreatedWithOneBlankLine) {
    hub::HubSettings settings;
    hub::SettingsEffects none;
    hub::readSettingsFile(kHome, settings, none);
    // The blank line is one space and a line end; read back, it leaves both modes at 1.
    EXPECT_EQ(readFile(homeHost + "/krvxxp.ini"), " \r\n");
    EXPECT_EQ(settings.viewMode, 1);
    EXPECT_EQ(settings.startDirMode, 1);
}

TEST_F(HubFilesTest, SettingsWrittenAtCloseAreReadAtTheNextStart) {
    hub::HubSettings written;
    written.viewMode = 3;
    written.backupDir = "E:\\backup";
    written.startDirMode = 3;
    // The last argument is the folder open at close. With start choice 3 it comes back as
    // previousDir, which `written` itself leaves unset.
    ASSERT_TRUE(hub::writeSettingsFile(kHome, written, "D:\\work"));

    hub::HubSettings read;
    hub::SettingsEffects none;
    hub::readSettingsFile(kHome, read, none);
    EXPECT_EQ(read.viewMode, 3);
    EXPECT_EQ(read.backupDir, "E:\\backup");
    EXPECT_EQ(read.previousDir, "D:\\work");
    EXPECT_EQ(read.startDirMode, 3);
}

TEST_F(HubFilesTest, StartChoiceOneGivesTheRootDirectoryNextTime) {
    hub::HubSettings written;
    written.previousDir = "D:\\old";
    written.startDirMode = 1;
    // With start choice 1 neither D:\old nor D:\work reaches the file: its last line stops right
    // after the equals sign, without a line end.
    ASSERT_TRUE(hub::writeSettingsFile(kHome, written, "D:\\work"));
    const std::string text = readFile(homeHost + "/krvxxp.ini");
    EXPECT_TRUE(text.ends_with("\r\nPrevious open directory =")) << text;

    // The blank the reader appends lands on the last line and reads as an empty folder.
    hub::HubSettings read;
    hub::SettingsEffects none;
    hub::readSettingsFile(kHome, read, none);
    EXPECT_EQ(read.previousDir, "");
    EXPECT_EQ(read.startDirMode, 1);
}

TEST_F(HubFilesTest, NothingIsWrittenWhenHomeIsMissing) {
    // Program Files goes as a whole, so the last check also shows that no parent folder is made
    // again.
    std::filesystem::remove_all(driveC + "/Program Files");
    EXPECT_FALSE(hub::writeSettingsFile(kHome, hub::HubSettings{}, "C:\\"));
    hub::recordRecentFile(kHome, "C:\\a.txt", "C:\\");
    EXPECT_FALSE(std::filesystem::exists(driveC + "/Program Files"));
}

TEST_F(HubFilesTest, CommaCutsASettingsValue) {
    writeFile(homeHost + "/krvxxp.ini", "Background(skin) picture=C:\\my,skins\\a.jpg\r\n");
    hub::HubSettings read;
    hub::SettingsEffects none;
    hub::readSettingsFile(kHome, read, none);
    // The value is cut at its first comma, so "C:\my,skins\a.jpg" reads as "C:\my".
    EXPECT_EQ(read.skinPicture, "C:\\my");
}

TEST_F(HubFilesTest, RecentFilesListKeepsTwentyOneLines) {
    std::string lines;
    for (int i = 1; i <= 25; ++i) lines += "C:\\f" + std::to_string(i) + ".txt\r\n";
    writeFile(homeHost + "/lastload.ini", lines);

    // A bare name is joined to the folder given with it. The new entry goes first and is followed
    // by f1 to f20, which makes 21; f21 to f25 drop off the end.
    hub::recordRecentFile(kHome, "new.txt", "C:\\docs");
    const auto items = common::readListItems(kHome + "\\lastload.ini");
    ASSERT_EQ(items.size(), 21u);
    EXPECT_EQ(items.front(), "C:\\docs\\new.txt");
    EXPECT_EQ(items.back(), "C:\\f20.txt");
}

TEST_F(HubFilesTest, RecentListIsNotRecordedForItself) {
    // Opening the list file itself leaves its folder out of the list, while a.txt from the same
    // folder puts it in.
    hub::recordRecentFolder(kHome, "lastdirs.ini", "C:\\docs");
    EXPECT_EQ(readFile(homeHost + "/lastdirs.ini"), "");
    hub::recordRecentFolder(kHome, "a.txt", "C:\\docs");
    EXPECT_EQ(readFile(homeHost + "/lastdirs.ini"), "C:\\docs\r\n");
}

TEST_F(HubFilesTest, RecentFoldersSplitAtCommasAndSkipEmptyLines) {
    writeFile(homeHost + "/lastdirs.ini", "C:\\a,b\r\n\r\nD:\\c\r\n");
    // Three lines give three entries: the first splits in two, the empty one gives none, and D:\c
    // stays whole.
    EXPECT_EQ(hub::readRecentFolders(kHome), (std::vector<std::string>{"C:\\a", "b", "D:\\c"}));
    // A missing list is created empty.
    std::filesystem::remove(homeHost + "/newmenu.ini");
    EXPECT_TRUE(hub::readNewMenuItems(kHome).empty());
    EXPECT_TRUE(std::filesystem::exists(homeHost + "/newmenu.ini"));
}

} // namespace
