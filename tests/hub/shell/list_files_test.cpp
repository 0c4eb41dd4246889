#include "hub/shell/list_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> numbered(int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i)
        items.push_back("C:\\f" + std::to_string(i) + ".txt");
    return items;
}

TEST(RecentList, NewEntryFirstThenTwentyOld) {
    const auto list = hub::updatedRecentList(numbered(25), "C:\\new.txt");
    ASSERT_EQ(list.size(), 21u);
    EXPECT_EQ(list.front(), "C:\\new.txt");
    EXPECT_EQ(list[1], "C:\\f1.txt");
    EXPECT_EQ(list.back(), "C:\\f20.txt");
}

TEST(RecentList, DropsTheEntryIgnoringCaseButKeepsOtherDuplicates) {
    std::vector<std::string> old = {"C:\\b", "c:\\A\\X.TXT", "C:\\b", "C:\\a\\x.txt"};
    const auto list = hub::updatedRecentList(old, "C:\\a\\x.txt");
    EXPECT_EQ(list, (std::vector<std::string>{"C:\\a\\x.txt", "C:\\b", "C:\\b"}));

    // A duplicate among the first 20 lines does not make the list grow.
    auto full = numbered(21);
    full[7] = "C:\\F5.TXT";
    const auto moved = hub::updatedRecentList(full, "c:\\f5.txt");
    EXPECT_EQ(moved.size(), 19u);
    EXPECT_EQ(moved.front(), "c:\\f5.txt");
}

TEST(RecentList, EmptyListGetsTheEntryAlone) {
    EXPECT_EQ(hub::updatedRecentList({}, "C:\\x"), std::vector<std::string>{"C:\\x"});
}

TEST(RecentList, EntryOfAnOpenedItem) {
    EXPECT_EQ(hub::recentFileEntry("D:\\x\\y.txt", "C:\\docs"), "D:\\x\\y.txt");
    EXPECT_EQ(hub::recentFileEntry("y.txt", "C:\\docs"), "C:\\docs\\y.txt");
    EXPECT_EQ(hub::recentFileEntry("y.txt", "C:\\"), "C:\\y.txt");
}

TEST(ListFiles, Load2MenuNames) {
    EXPECT_EQ(hub::load2MenuName("C:\\Tools\\viewer.exe"), "viewer");
    EXPECT_EQ(hub::load2MenuName("edit.com"), "edit");
    EXPECT_EQ(hub::load2MenuName("C:\\x\\abc"), "");
}

TEST(ListFiles, NewMenuItems) {
    EXPECT_EQ(hub::newMenuCaption("new.mmm^New ZizoZuzozIrezu file"), "New ZizoZuzozIrezu file");
    EXPECT_EQ(hub::newMenuExtension("new.mmm^New ZizoZuzozIrezu file"), ".mmm");
    EXPECT_EQ(hub::newMenuExtension("template.txt^Plain text"), ".txt");
    EXPECT_EQ(hub::newMenuCaption("a^b^c"), "c");

    std::vector<std::string> items(25, "t.txt^T");
    const auto entries = hub::newMenuEntries(items);
    ASSERT_EQ(entries.size(), 21u);
    EXPECT_EQ(entries[19], "^-");
    EXPECT_EQ(entries[20], "^&Edit New menu items");
}

TEST(ListFiles, TypedNamesThatStayInTheFolder) {
    for (const char* good : {"notes", "My link", "a.b", "x-y_z"})
        EXPECT_TRUE(hub::isPlainTypedName(good)) << good;
    for (const char* bad : {"", "..", "a\\b", "a/b", "..\\up", "c:x", "a^b", "a,b"})
        EXPECT_FALSE(hub::isPlainTypedName(bad)) << bad;
}

} // namespace
