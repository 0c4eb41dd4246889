// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "common/star_field.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

constexpr common::StarFieldShape kDots{.centreX = 1800, .centreY = 1250, .divisor = 30, .width = 3600,
                                       .height = 2600, .limitX = 3610, .limitY = 2600, .respawnStuck = true};

// A surface that is black everywhere inside 0..3600 x 0..2600 except at the points it is told
// are covered; it records every dot.
class FakeSurface : public common::StarSurface {
public:
    std::set<std::pair<int, int>> covered;
    std::vector<std::pair<int, int>> drawn, erased;
    bool isBlack(int x, int y) override { return x >= 0 && y >= 0 && x <= 3600 && y <= 2600 && !covered.count({x, y}); }
    void dot(int x, int y, bool white) override { (white ? drawn : erased).push_back({x, y}); }
};

// A source that repeats its numbers in turn.
struct Sequence {
    std::vector<double> values;
    std::size_t next = 0;
    double operator()() { return values[next++ % values.size()]; }
};

TEST(StarField, PointsStartAtTheCornerGoNegativeThenRespawn) {
    common::StarField field(kDots, Sequence{{0.5, 0.25}});
    FakeSurface surface;
    field.step(surface);
    EXPECT_EQ(surface.erased.size(), 30u) << "every point is erased where it starts";
    EXPECT_EQ(surface.erased.front(), std::make_pair(0, 0));
    EXPECT_EQ(field.points()[0].y, -(1252 / 30));
    EXPECT_EQ(field.points()[0].x, -(1802 / 30));
    EXPECT_TRUE(field.points()[0].notDrawn);
    EXPECT_TRUE(surface.drawn.empty());

    surface = {};
    field.step(surface);
    EXPECT_TRUE(surface.erased.empty()) << "points not drawn are not erased";
    // Respawned by its row at Int(0.5 * 2600 + 1), Int(0.25 * 3600 + 1); the new column then moves.
    const int y = 1301, x = 901 - (1802 - 901) / 30;
    EXPECT_EQ(field.points()[0].y, y);
    EXPECT_EQ(field.points()[0].x, x);
    EXPECT_EQ(surface.drawn.front(), std::make_pair(x, y));
}

TEST(StarField, PointsTooNearACentreLineRespawn) {
    struct Case {
        int x, y;
        bool respawns;
    };
    const Case cases[] = {
        {100, 1222, false}, {100, 1223, true}, {100, 1250, true}, {100, 1251, true}, {100, 1279, true},
        {100, 1280, false}, {1772, 100, false}, {1773, 100, true}, {1829, 100, true}, {1830, 100, false},
        {3610, 100, false}, {3611, 100, true}, {100, 2600, false}, {100, 2601, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // A respawned point lands on (1801, 1301), where it cannot move; no other point reaches it.
        common::StarField field(kDots, Sequence{{0.5, 0.5}});
        for (auto& p : field.points()) p = {c.x, c.y, true};
        FakeSurface surface;
        field.step(surface);
        const auto& p = field.points()[0];
        const bool landed = p.x == 1801 && p.y == 1301;
        EXPECT_EQ(landed, c.respawns);
    }
}

TEST(StarField, StuckPointsStayWhenTheShapeSaysSo) {
    common::StarFieldShape stars = kDots;
    stars.respawnStuck = false;
    common::StarField field(stars, Sequence{{0.5, 0.5}});
    for (auto& p : field.points()) p = {100, 1240, true};
    FakeSurface surface;
    field.step(surface);
    EXPECT_EQ(field.points()[0].y, 1240);
    EXPECT_LT(field.points()[0].x, 100);
}

TEST(StarField, ACoveredPointIsNeitherDrawnNorErasedNextStep) {
    common::StarField field(kDots, Sequence{{0.5, 0.5}});
    for (auto& p : field.points()) p = {300, 300, true};
    const int next = 300 - (1252 - 300) / 30, nextX = 300 - (1802 - 300) / 30;
    FakeSurface surface;
    surface.covered.insert({nextX, next});
    field.step(surface);
    EXPECT_TRUE(surface.drawn.empty());
    EXPECT_TRUE(field.points()[0].notDrawn);
    surface.drawn.clear();
    field.step(surface);
    EXPECT_TRUE(surface.erased.empty()) << "nothing is erased where nothing was drawn";
    EXPECT_EQ(surface.drawn.size(), 30u);
}

// The hub's wide about box: one step of a star placed on each row or column, the other
// coordinate far from its centre line so the star stays on the field.
TEST(StarField, WideAboutBoxStepsAwayFromItsCentre) {
    struct Case {
        int x, y;     // before the step
        int nx, ny;   // after it
    };
    const Case cases[] = {
        {100, 1250, 100 - 2852 / 40, 1250},   // on the centre row: stays on it
        {100, 1251, 100 - 2852 / 40, 1251},
        {100, 1212, 100 - 2852 / 40, 1211},   // moves up by one
        {100, 2000, 100 - 2852 / 40, 2018},
        {2950, 300, 2950, 277},               // on the centre column: stays on it
        {2951, 300, 2951, 277},
        {7000, 300, 7101, 277},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        common::StarField field(common::kWideAboutBoxStars, Sequence{{0.5}});
        for (auto& p : field.points()) p = {c.x, c.y, true};
        FakeSurface surface;
        field.step(surface);
        EXPECT_EQ(field.points()[0].x, c.nx);
        EXPECT_EQ(field.points()[0].y, c.ny);
    }
}

TEST(StarField, WideAboutBoxStarsLeaveAtTheEdgeAndAreRebornAcrossTheWideWindow) {
    common::StarField field(common::kWideAboutBoxStars, Sequence{{0.25, 0.75}});
    for (auto& p : field.points()) p = {1000, 0, true};
    FakeSurface surface;
    field.step(surface);
    EXPECT_EQ(field.points()[0].y, -31) << "0 moves out by 1252 / 40";
    field.step(surface);
    // Reborn by its row: Y = Int(0.25 * 2600) + 1, X = Int(0.75 * 7900) + 1, then X moves on.
    EXPECT_EQ(field.points()[0].y, 651);
    EXPECT_EQ(field.points()[0].x, 5926 + (5926 - 2950) / 40);

    field.scatter(); // the box opens 5900 twips wide
    for (const auto& p : field.points()) EXPECT_LE(p.x, 5900);
}

TEST(StarField, AStarOffTheDrawingAreaIsNeitherDrawnNorErased) {
    common::StarField field(common::kWideAboutBoxStars, Sequence{{0.5}});
    for (auto& p : field.points()) p = {5000, 2590, true}; // steps to 2623, below the fake's 2600
    FakeSurface surface;
    field.step(surface);
    EXPECT_GT(field.points()[0].y, 2600);
    EXPECT_TRUE(surface.drawn.empty());
    field.step(surface);
    EXPECT_TRUE(surface.erased.empty());
}

} // namespace
