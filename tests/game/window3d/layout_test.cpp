/*
 * Checks the window's fixed geometry against the board's line numbers, without opening a window.
 * Hot spots are compared with the main segments they claim, the inverse view's places with the
 * lines that light them, and the extra views' end points with the areas meant for them.
 */
#include "game/board3d/tables.h"
#include "game/window3d/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace game::window3d {
namespace {

// Whether the segment passes through the rectangle, widened by a margin for strokes drawn wide.
bool crosses(const Segment& s, const SpotPlace& r, int margin) {
    // Tests 101 evenly spaced points instead of solving for the intersection. On a segment 3000
    // long they lie 30 apart, so a margin of 30 leaves no gap that a rectangle could slip through.
    for (int step = 0; step <= 100; ++step) {
        const double x = s.x1 + (s.x2 - s.x1) * step / 100.0;
        const double y = s.y1 + (s.y2 - s.y1) * step / 100.0;
        if (x >= r.left - margin && x <= r.left + r.width + margin && y >= r.top - margin &&
            y <= r.top + r.height + margin)
            return true;
    }
    return false;
}

TEST(HotSpots, EachLiesOnTheLineItClaims) {
    std::set<int> claimed;
    for (int spot = 0; spot < kHotSpots; ++spot) {
        const int line = hotSpotLine(spot);
        // These two spots claim no line; 0 stands for none.
        if (spot == 51 || spot == 72) {
            EXPECT_EQ(line, 0) << spot;
            continue;
        }
        ASSERT_GE(line, 1) << spot;
        ASSERT_LE(line, board3d::kLines) << spot;
        claimed.insert(line);
        EXPECT_TRUE(crosses(mainSegments()[line], hotSpotPlaces()[spot], 30))
            << "spot " << spot << " line " << line;
    }
    // The claimed numbers are distinct and lie within 1 to kLines, so this size means none is
    // missing. Several spots may share a line.
    EXPECT_EQ(claimed.size(), static_cast<std::size_t>(board3d::kLines)); // every line can be clicked
    EXPECT_EQ(hotSpotLine(-1), 0);
    EXPECT_EQ(hotSpotLine(90), 0);
    // Hot spot 72 lies beyond the standard window's width.
    EXPECT_GT(hotSpotPlaces()[72].left, 8595);
}

TEST(InverseView, EveryPlaceIsLitAndFaceAndEdgePlacesByOneLine) {
    std::map<int, int> litBy;
    for (int line = 1; line <= board3d::kLines; ++line)
        for (int segment : inverseSegmentsOf(line)) ++litBy[segment];
    // As many distinct places as lines, with 1 the lowest and kLines the highest, means no place
    // stays dark.
    EXPECT_EQ(litBy.size(), static_cast<std::size_t>(board3d::kLines));
    EXPECT_EQ(litBy.begin()->first, 1);
    EXPECT_EQ(litBy.rbegin()->first, board3d::kLines);
    const int centrePlaces =
        static_cast<int>(std::count_if(litBy.begin(), litBy.end(), [](auto e) { return e.second == 4; }));
    EXPECT_EQ(centrePlaces, 6);
    EXPECT_TRUE(inverseSegmentsOf(0).empty());
}

TEST(ExtraViews, LieRightOfTheBoardWithinTheirAreas) {
    for (int i = 1; i <= kSegments; ++i) {
        const Segment& a = inverseSegments()[i];
        const Segment& b = reverseSegments()[i];
        // Both ends inside a rectangle put the whole segment inside, so checking the end points is
        // enough.
        for (int x : {a.x1, a.x2}) EXPECT_TRUE(x >= 8100 && x <= 14800) << "aN " << i;
        for (int y : {a.y1, a.y2}) EXPECT_TRUE(y >= -40 && y <= 5440) << "aN " << i;
        for (int x : {b.x1, b.x2}) EXPECT_TRUE(x >= 8240 && x <= 14920) << "bN " << i;
        for (int y : {b.y1, b.y2}) EXPECT_TRUE(y >= 5120 && y <= 10600) << "bN " << i;
    }
}

} // namespace
} // namespace game::window3d
