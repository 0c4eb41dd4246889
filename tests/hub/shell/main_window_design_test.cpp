/*
 * Checks the table of control rows that describes the main window. The tests walk the rows for
 * order, unique keys, array indices and pictures, and look up samples by key through find() to
 * compare their parents and places.
 */
#include "hub/shell/main_window_design.h"

#include "hub/shell/art.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Gives null when no row has the key; the loop in SamplePlaces asserts on that before it reads the
// row.
const hub::ControlRow* find(const std::string& key) {
    for (const auto& row : hub::mainWindowControls())
        if (row.key() == key) return &row;
    return nullptr;
}

TEST(MainWindowDesign, KeysAreUniqueAndContainersComeFirst) {
    std::set<std::string> seen;
    for (const auto& row : hub::mainWindowControls()) {
        if (!row.parent.empty()) {
            // Only rows already passed are in `seen`, so a control listed ahead of its container
            // fails here even if the container follows later.
            EXPECT_TRUE(seen.count(row.parent)) << row.key() << " in " << row.parent;
        }
        // insert() reports false in `second` when the key is already there, which catches a
        // duplicate.
        EXPECT_TRUE(seen.insert(row.key()).second) << row.key();
    }
}

TEST(MainWindowDesign, ArraysHaveTheirElements) {
    std::map<std::string, std::set<int>> arrays;
    // Rows marked kNoIndex belong to no control array and are left out. The sets hold exact
    // indices, so a gap or an extra element fails as well as a wrong count.
    for (const auto& row : hub::mainWindowControls())
        if (row.index != hub::kNoIndex) arrays[row.name].insert(row.index);
    auto range = [](int first, int last) {
        std::set<int> s;
        for (int i = first; i <= last; ++i) s.insert(i);
        return s;
    };
    // The toolbar array runs from 1 to 34 and has one more element far off, at 99.
    std::set<int> toolbar = range(1, 34);
    toolbar.insert(99);
    EXPECT_EQ(arrays["Image6"], toolbar);
    EXPECT_EQ(arrays["Label19"], range(1, 9));
    EXPECT_EQ(arrays["Label20"], range(1, 60));
    EXPECT_EQ(arrays["Image10"], range(1, 60));
    EXPECT_EQ(arrays["Label5"], range(0, 15));
    EXPECT_EQ(arrays["Image7"], range(1, 15));
    EXPECT_EQ(arrays["Lab"], range(0, 14));
    EXPECT_EQ(arrays["Label18"], range(0, 14));
    EXPECT_EQ(arrays["chck"], range(1, 9));
    EXPECT_EQ(arrays["Image1"], range(1, 5));
    EXPECT_EQ(arrays["Image4"], (std::set<int>{0, 1, 2, 3, 8}));
}

// An empty parent, as for Label19(3), means that the row names no container.
TEST(MainWindowDesign, SamplePlaces) {
    struct Case {
        const char* key;
        const char* parent;
        int left, top;
    } const cases[] = {
        {"Image6(1)", "Picture3", 600, 45},   {"Image6(17)", "Picture3", 6360, 45},
        {"Image6(18)", "Picture3", 600, 360}, {"Image6(34)", "Picture3", 6360, 360},
        {"Label20(1)", "main", 690, 1080},    {"Label20(40)", "main", 3375, 4823},
        {"Label20(41)", "main", 6060, 1080},  {"Image7(15)", "Picture2", 5400, 2970},
        {"Lab(5)", "Picture2", 3600, 60},     {"Label18(4)", "Picture2", 930, 3210},
        {"Label19(3)", "", 3060, 200},        {"Image10(21)", "Picture7(1)", 0, 0},
        {"Label5(15)", "main", 120, 4700},
    };
    for (const auto& c : cases) {
        const hub::ControlRow* row = find(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->parent, c.parent) << c.key;
        EXPECT_EQ(row->left, c.left) << c.key;
        EXPECT_EQ(row->top, c.top) << c.key;
    }
    // The flag is masked out first, so other flags on the row don't disturb the check.
    EXPECT_EQ(find("Command13")->flags & hub::kDisabled, hub::kDisabled);
    EXPECT_EQ(find("Timer1")->interval, 5000);
    EXPECT_EQ(find("Label19(6)")->caption, "ZIP / HTX");
}

TEST(MainWindowDesign, EveryPictureIsBuiltIn) {
    for (const auto& row : hub::mainWindowControls())
        if (!row.picture.empty()) {
            EXPECT_FALSE(hub::artBytes(row.picture).empty()) << row.key() << " " << row.picture;
        }
    // These three are asked for by name, not through a control row, and must begin with the PNG
    // signature.
    for (const char* name : {"splash", "titlebar", "skin"})
        EXPECT_TRUE(hub::artBytes(name).starts_with("\x89PNG")) << name;
}

} // namespace
