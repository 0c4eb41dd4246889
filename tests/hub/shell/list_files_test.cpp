/*
 * Checks the text rules behind the recent list, the Load2 menu and the New menu, from strings
 * alone.
 */
#include "hub/shell/list_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RecentList, EntryOfAnOpenedItem) {
    EXPECT_EQ(hub::recentFileEntry("D:\\x\\y.txt", "C:\\docs"), "D:\\x\\y.txt");
    EXPECT_EQ(hub::recentFileEntry("y.txt", "C:\\docs"), "C:\\docs\\y.txt");
    // A root folder already ends in a backslash, so no second one is put in.
    EXPECT_EQ(hub::recentFileEntry("y.txt", "C:\\"), "C:\\y.txt");
}

TEST(ListFiles, Load2MenuNames) {
    EXPECT_EQ(hub::load2MenuName("C:\\Tools\\viewer.exe"), "viewer");
    EXPECT_EQ(hub::load2MenuName("edit.com"), "edit");
    // A name without an extension gives an empty caption.
    EXPECT_EQ(hub::load2MenuName("C:\\x\\abc"), "");
}

TEST(ListFiles, NewMenuItems) {
    EXPECT_EQ(hub::newMenuCaption("new.mmm^New ZizoZuzozIrezu file"), "New ZizoZuzozIrezu file");
    EXPECT_EQ(hub::newMenuExtension("new.mmm^New ZizoZuzozIrezu file"), ".mmm");
    EXPECT_EQ(hub::newMenuExtension("template.txt^Plain text"), ".txt");
    // With two carets the caption is what follows the last one.
    EXPECT_EQ(hub::newMenuCaption("a^b^c"), "c");

    std::vector<std::string> items(25, "t.txt^T");
    const auto entries = hub::newMenuEntryList(items);
    // Of 25 items 19 are kept, at 0 to 18; the separator and the edit item take 19 and 20.
    ASSERT_EQ(entries.size(), 21u);
    EXPECT_EQ(entries[19], "^-");
    EXPECT_EQ(entries[20], "^&Edit New menu items");
}

} // namespace
