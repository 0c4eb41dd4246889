/*
 * Checks how a new entry is put at the front of a recent list, which old lines are kept and how
 * repeats of the entry are dropped.
 */
#include "common/recent_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> numbered(int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) items.push_back("C:\\f" + std::to_string(i) + ".txt");
    return items;
}

// Of 25 old lines the first 20 stay behind the new one, which makes 21.
TEST(RecentList, NewEntryFirstThenTwentyOld) {
    const auto list = common::updatedRecentList(numbered(25), "C:\\new.txt");
    ASSERT_EQ(list.size(), 21u);
    EXPECT_EQ(list.front(), "C:\\new.txt");
    EXPECT_EQ(list[1], "C:\\f1.txt");
    EXPECT_EQ(list.back(), "C:\\f20.txt");
}

TEST(RecentList, DropsTheEntryIgnoringCaseButKeepsOtherDuplicates) {
    std::vector<std::string> old = {"C:\\b", "c:\\A\\X.TXT", "C:\\b", "C:\\a\\x.txt"};
    const auto list = common::updatedRecentList(old, "C:\\a\\x.txt");
    EXPECT_EQ(list, (std::vector<std::string>{"C:\\a\\x.txt", "C:\\b", "C:\\b"}));

    // A duplicate among the first 20 lines does not make the list grow.
    auto full = numbered(21);
    full[7] = "C:\\F5.TXT";
    const auto moved = common::updatedRecentList(full, "c:\\f5.txt");
    EXPECT_EQ(moved.size(), 19u);
    EXPECT_EQ(moved.front(), "c:\\f5.txt");
}

TEST(RecentList, EmptyListGetsTheEntryAlone) {
    EXPECT_EQ(common::updatedRecentList({}, "C:\\x"), std::vector<std::string>{"C:\\x"});
}

} // namespace
