// The recent-directories list as the viewer's File menus read and write it.
#include "decoder/viewer/recent_directories.h"

#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace decoder::viewer;

namespace {

TEST(RecentMenuCaption, FromTheDriveLetterBeforeTheLastColon) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Pictures\\Holiday", "C:\\Pictures\\Holiday"},
        {"junk D:\\photos", "D:\\photos"}, // text before the drive letter is not shown
        {"C:\\a:b\\c", "a:b\\c"},          // the last colon counts
        {"E:\\x:", "E:\\x:"},              // a colon in the last place is not looked at
        {"C:", ""},                        // ... so a bare drive has none
        {"no drive here", ""},
        {":\\odd", ""}, // nothing before the colon
        {"", ""},
    };
    for (const auto& [item, caption] : cases) EXPECT_EQ(recentMenuCaption(item), caption) << item;
}

class RecentList : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        fs::create_directories(driveC + "/home");
        list = driveC + "/home/lastdirs.ini";
    }
    std::string list;
    RecentDirectories recent{"C:\\home"};
};

TEST_F(RecentList, ShowsTheFirstFifteenAndPadsWithEmptyItems) {
    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += "C:\\dir" + std::to_string(i) + "\r\n";
    writeFile(list, thirty);
    const std::vector<std::string> captions = recent.menuCaptions();
    ASSERT_EQ(captions.size(), 15u);
    EXPECT_EQ(captions.front(), "C:\\dir1");
    EXPECT_EQ(captions.back(), "C:\\dir15");

    // An item with a comma is two items; quotes go; a line without a drive stays empty.
    writeFile(list, "\"C:\\quoted\"\r\nC:\\a,D:\\b\r\nnothing\r\n");
    EXPECT_EQ(recent.menuCaptions(), (std::vector<std::string>{"C:\\quoted", "C:\\a", "D:\\b", "", "", "", "",
                                                               "", "", "", "", "", "", "", ""}));

    fs::remove(list);
    EXPECT_EQ(recent.menuCaptions(), std::vector<std::string>(15));
}

TEST_F(RecentList, RecordingPutsTheFolderFirstAsSpelledAndKeepsAtMostTwentyOthers) {
    std::string thirty = "c:\\PICTURES\\holiday\r\n";
    for (int i = 1; i <= 29; ++i) thirty += "C:\\dir" + std::to_string(i) + "\r\n";
    writeFile(list, thirty);
    recent.record("C:\\Pictures\\Holiday");
    std::string expected = "C:\\Pictures\\Holiday\r\n";
    for (int i = 1; i <= 19; ++i) expected += "C:\\dir" + std::to_string(i) + "\r\n";
    EXPECT_EQ(readFile(list), expected); // 20 lines: the old spelling of it gave way

    recent.clear();
    EXPECT_FALSE(fs::exists(list));
    recent.clear(); // nothing to delete: nothing happens
    recent.record("C:\\new");
    EXPECT_EQ(readFile(list), "C:\\new\r\n");
}

} // namespace
