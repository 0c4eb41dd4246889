// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "board4d_window_test.h"

#include <cmath>

namespace game::window4d::testing {
namespace {

// The position each hot spot claims, as the hot-spot table gives it (0: the " Player 2:" caption).
constexpr int kSpotPositions[kHotSpots] = {
    1, 2, 3, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15, 15, 16, 17, 18, 19, 20, 21, 21,
    22, 22, 23, 23, 24, 24, 25, 25, 26, 27, 28, 29, 30, 31, 32, 0, 25, 5, 5, 6, 5, 8, 25, 20, 22,
};

// A point of the spot that no spot higher in the stack covers.
bool uncoveredPoint(int spot, int& x, int& y) {
    const SpotPlace p = hotSpotPlace(spot);
    for (int dy = 0; dy < p.height; dy += 15)
        for (int dx = 0; dx < p.width; dx += 15)
            if (hotSpotAt(p.left + dx, p.top + dy) == spot) {
                x = p.left + dx;
                y = p.top + dy;
                return true;
            }
    return false;
}

// The middle of the area two spots share.
Point shared(int a, int b) {
    const SpotPlace p = hotSpotPlace(a), q = hotSpotPlace(b);
    const int left = std::max(p.left, q.left), right = std::min(p.left + p.width, q.left + q.width);
    const int top = std::max(p.top, q.top), bottom = std::min(p.top + p.height, q.top + q.height);
    EXPECT_LT(left, right);
    EXPECT_LT(top, bottom);
    return {(left + right) / 2, (top + bottom) / 2};
}

TEST(HotSpots, EverySpotClaimsItsPositionAndTheTopmostWins) {
    for (int spot = 0; spot < kHotSpots; ++spot) {
        int x = 0, y = 0;
        ASSERT_TRUE(uncoveredPoint(spot, x, y)) << spot;
        EXPECT_EQ(hotSpotAt(x, y), spot);
        EXPECT_EQ(hotSpotPosition(spot), kSpotPositions[spot]) << spot;
    }
    const struct { int a, b, position; } overlaps[] = {{5, 6, 6}, {49, 50, 20}, {24, 26, 21}};
    for (const auto& o : overlaps) {
        const Point at = shared(o.a, o.b);
        EXPECT_EQ(hotSpotPosition(hotSpotAt(at.x, at.y)), o.position) << o.a << '/' << o.b;
    }
    EXPECT_EQ(hotSpotAt(20000, 20000), -1);
}

// A line runs along its position's edge: its ends lie near the two vertices, in either order, and
// it is parallel to the edge.
void expectAlong(const forms::LinePoints& l, Point a, Point b, double tolerance, const std::string& what) {
    const auto dist = [](double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); };
    const double straight = dist(l.X1, l.Y1, a.x, a.y) + dist(l.X2, l.Y2, b.x, b.y);
    const double crossed = dist(l.X1, l.Y1, b.x, b.y) + dist(l.X2, l.Y2, a.x, a.y);
    EXPECT_LE(std::min(straight, crossed), 2 * tolerance) << what;
    const double ex = b.x - a.x, ey = b.y - a.y, lx = l.X2 - l.X1, ly = l.Y2 - l.Y1;
    const double sine = std::abs(ex * ly - ey * lx) / (std::hypot(ex, ey) * std::hypot(lx, ly));
    EXPECT_LT(sine, 0.01) << what;
}

class Layout : public Board4DWindowTest {};

TEST_F(Layout, EveryViewLineRunsAlongItsPositionInBothPictures) {
    for (int view = 1; view <= board4d::kViews; ++view)
        for (int i = 1; i <= 12; ++i) {
            const int position = board4d::positionOfLine({board4d::mainView(view), i});
            const auto ends = positionEnds(position);
            for (const auto& end : ends)
                EXPECT_NE(std::find(end.begin(), end.end(), view), end.end());
            const std::string name = "view " + std::to_string(view) + " line " + std::to_string(i);
            expectAlong(line(board4d::mainView(view), i).place(), vertex(Picture::Normal, ends[0]),
                        vertex(Picture::Normal, ends[1]), 300, "L " + name);
            // The twin shows the same position in the Inverse view.
            expectAlong(line(board4d::secondView(view), i).place(), vertex(Picture::Inverse, ends[0]),
                        vertex(Picture::Inverse, ends[1]), 100, "m " + name);
        }
    for (int p = 1; p <= board4d::kPositions; ++p) {
        const auto ends = positionEnds(p);
        expectAlong(window().pow[p].place(), vertex(Picture::Normal, ends[0]), vertex(Picture::Normal, ends[1]), 800, "pow");
        expectAlong(window().slam[p].place(), vertex(Picture::Inverse, ends[0]), vertex(Picture::Inverse, ends[1]), 400, "slam");
    }
}

} // namespace
} // namespace game::window4d::testing
