// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "game/window4d/layout.h"

#include "game/board4d/tesseract.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace game::window4d {

using board4d::LineArray;
using board4d::LineRef;

namespace {

// A vertex is named by the four views that meet there, one from each opposite pair, which gives
// the 16 entries below. vertex() compares whole sorted keys, so an entry whose views were not
// ascending would never be found.
struct VertexPlace {
    std::array<int, 4> views; // ascending
    Point normal, inverse;
};

constexpr VertexPlace kVertices[] = {
    {{1, 2, 5, 6}, {3660, 3640}, {15000, 3600}},
    {{1, 2, 5, 8}, {195, 1125}, {13560, 2780}},
    {{1, 2, 6, 7}, {5460, 3640}, {11760, 3600}},
    {{1, 2, 7, 8}, {7860, 1125}, {12240, 2790}},
    {{1, 4, 5, 6}, {3660, 5220}, {15000, 240}},
    {{1, 4, 5, 8}, {240, 8145}, {13560, 1560}},
    {{1, 4, 6, 7}, {5460, 5220}, {11760, 240}},
    {{1, 4, 7, 8}, {7860, 7965}, {12240, 1560}},
    {{2, 3, 5, 6}, {4540, 3180}, {13920, 4680}},
    {{2, 3, 5, 8}, {3375, 180}, {12840, 3360}},
    {{2, 3, 6, 7}, {6120, 3160}, {10080, 4680}},
    {{2, 3, 7, 8}, {9720, 220}, {11400, 3360}},
    {{3, 4, 5, 6}, {4560, 4695}, {13920, 960}},
    {{3, 4, 5, 8}, {3480, 6360}, {12840, 2040}},
    {{3, 4, 6, 7}, {6120, 4680}, {10080, 960}},
    {{3, 4, 7, 8}, {9760, 6240}, {11400, 2040}},
};

// How far apart the three lines of a position lie, and where the marker runs among them.
constexpr int kNormalSpacing = 105;
constexpr int kInverseSpacing = 35;
// The marker therefore runs midway between the middle line and the highest view's line, 52.5 off
// the edge in the normal picture and 17.5 in the inverse one.
constexpr double kMarkerShift = 0.5;  // of a spacing, past the middle line
constexpr double kMarkerInset = 0.08; // of the edge's length, at each end

// Opposite views share no vertex: 1 and 3, 2 and 4, 5 and 7, 6 and 8.
int opposite(int view) {
    // Entry 0 is filler, so views index from 1. The mapping undoes itself: 5 gives 7 and 7 gives
    // 5.
    constexpr int kOpposite[9] = {0, 3, 4, 1, 2, 7, 8, 5, 6};
    return kOpposite[view];
}

// A line's array number plus one is taken as its view, which needs the main views to be arrays 0
// to 7 in view order.
std::array<int, 3> positionViews(int position) {
    std::array<int, 3> views{};
    const auto& lines = board4d::positionLines(position);
    for (int k = 0; k < 3; ++k)
        views[static_cast<std::size_t>(k)] = static_cast<int>(lines[static_cast<std::size_t>(k)].array) + 1;
    // Sorting gives each view a fixed rank, which viewLine turns into its side of the edge.
    std::sort(views.begin(), views.end());
    return views;
}

// Shifts the segment from a to b sideways by offset and cuts the fraction inset off each end. The
// shift runs along (-dy, dx) scaled to length 1, so swapping a and b moves it to the other side.
// The points must differ, because their distance is a divisor.
Segment offsetSegment(Point a, Point b, double offset, double inset) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double nx = -dy / length * offset;
    const double ny = dx / length * offset;
    // t is 0 at a and 1 at b. Rounding comes last, so shift and inset add up without separate
    // rounding errors.
    const auto at = [&](double t, double n, double d) { return static_cast<int>(std::lround(n + d * t)); };
    return {at(inset, a.x + nx, dx), at(inset, a.y + ny, dy), at(1 - inset, a.x + nx, dx), at(1 - inset, a.y + ny, dy)};
}

// Top and bottom, left and right, front and back are opposite corners, and no edge joins such a
// pair.
struct Octahedron {
    Point top, bottom, left, right, front, back;
};

// The second figure is the first one moved 2520 across and 840 down.
constexpr Octahedron kFigures[2] = {
    {{10800, 5280}, {11160, 9240}, {9360, 7920}, {12720, 6960}, {11640, 8040}, {10680, 6840}},
    {{13320, 6120}, {13680, 10080}, {11880, 8760}, {15240, 7800}, {14160, 8880}, {13200, 7680}},
};

// The twelve edges of a figure: the top and the bottom to each of the four around, then the ring.
std::array<Segment, 12> octahedronEdges(const Octahedron& o) {
    const auto s = [](Point a, Point b) { return Segment{a.x, a.y, b.x, b.y}; };
    return {s(o.top, o.left), s(o.top, o.front), s(o.top, o.right), s(o.top, o.back),
            s(o.bottom, o.left), s(o.bottom, o.front), s(o.bottom, o.right), s(o.bottom, o.back),
            s(o.left, o.front), s(o.front, o.right), s(o.right, o.back), s(o.back, o.left)};
}

// The face of each cube's triangle: opposite cubes sit on opposite faces.
std::array<Point, 3> face(const Octahedron& o, int cube) {
    // Opposite cubes share no corner: 1 takes top, left and front, 3 takes bottom, right and back.
    // Cube 8 is served by the default.
    switch (cube) {
    case 1: return {o.top, o.left, o.front};
    case 3: return {o.bottom, o.right, o.back};
    case 2: return {o.top, o.right, o.front};
    case 4: return {o.bottom, o.left, o.back};
    case 5: return {o.top, o.left, o.back};
    case 7: return {o.bottom, o.right, o.front};
    case 6: return {o.top, o.right, o.back};
    default: return {o.bottom, o.left, o.front};
    }
}

// Corners are in drawing order, because quadLine joins each to the next and the last to the first.
constexpr Point kQuads[2][4] = {
    {{10200, 6840}, {11760, 6840}, {11400, 7680}, {10680, 8400}},
    {{11400, 6480}, {10560, 7200}, {10440, 7920}, {11880, 8040}},
};

// Several spots may lead to one position: spots 4 and 5 both give position 5.
struct HotSpot {
    int position;
    SpotPlace place;
    bool moved;
};

// The row number is the spot number, so reordering rows would also break kStack. Row 41 carries 0;
// the others carry positions 1 to 32.
constexpr HotSpot kHotSpotTable[kHotSpots] = {
    {1, {1080, 1080, 6375, 255}, true},
    {2, {3840, 120, 5775, 255}, true},
    {3, {600, 240, 2655, 735}, true},
    {4, {7200, 360, 1695, 495}, true},
    {5, {8520, 960, 735, 615}, false},
    {5, {7200, 1800, 495, 855}, false},
    {6, {6240, 1440, 1215, 735}, false},
    {6, {6120, 1920, 735, 615}, false},
    {7, {3720, 1440, 975, 1575}, true},
    {8, {3360, 1320, 255, 1815}, true},
    {8, {3240, 3720, 255, 1455}, true},
    {9, {3600, 3720, 255, 1215}, true},
    {10, {3840, 3120, 615, 375}, true},
    {11, {4680, 2880, 975, 375}, true},
    {12, {5640, 3360, 375, 375}, true},
    {13, {6000, 3360, 255, 1215}, true},
    {14, {5640, 4920, 495, 375}, true},
    {15, {5520, 4560, 495, 255}, true},
    {15, {4680, 4560, 615, 255}, true},
    {16, {5280, 3720, 255, 1455}, true},
    {17, {4440, 3720, 255, 855}, true},
    {18, {3960, 4680, 495, 375}, true},
    {19, {3960, 5160, 1335, 255}, true},
    {20, {3720, 5400, 495, 615}, true},
    {21, {1440, 6240, 1215, 615}, true},
    {21, {1680, 5520, 1575, 735}, true},
    {22, {2520, 6480, 855, 615}, true},
    {22, {1800, 6840, 735, 615}, true},
    {23, {5640, 5400, 855, 615}, true},
    {23, {6600, 6600, 1095, 1215}, true},
    {24, {6240, 4680, 1335, 855}, true},
    {24, {8040, 5400, 975, 615}, true},
    {25, {3960, 6120, 2175, 375}, true},
    {25, {6840, 6120, 855, 375}, true},
    {26, {7680, 1320, 255, 6615}, true},
    {27, {9600, 600, 255, 5415}, true},
    {28, {120, 1440, 255, 6135}, true},
    {29, {960, 7920, 6615, 375}, true},
    {30, {8040, 6600, 1695, 1335}, true},
    {31, {600, 1560, 2655, 1815}, true},
    {32, {3840, 3480, 1455, 255}, true},
    {0, {3840, 9360, 855, 255}, false},
    {25, {8040, 6120, 1095, 450}, false},
    {5, {8040, 1200, 615, 735}, false},
    {5, {6960, 2250, 495, 735}, false},
    {6, {5880, 2280, 615, 495}, false},
    {5, {6720, 2520, 375, 615}, false},
    {8, {12720, 2040, 255, 1335}, false},
    {25, {11400, 1920, 1335, 255}, false},
    {20, {12960, 1080, 735, 735}, false},
    {22, {13290, 1590, 375, 375}, false},
};

// Listed from the bottom spot to the top one. The order is not simply descending: 5 lies beneath
// 44, and 40 lies above 39. A spot left out here could never be found by hotSpotAt.
constexpr std::array<int, kHotSpots> kStack = {
    50, 49, 48, 47, 46, 45, 5, 44, 43, 42, 41, 39, 40, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26,
    25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 4, 3, 2, 1, 0,
};

} // namespace

// The views may come in any order, which positionEnds relies on when it puts the fourth view last.
// A set with two opposite views matches nothing: the assert stops the program, or with asserts
// compiled out the result is (0, 0).
Point vertex(Picture picture, const std::array<int, 4>& views) {
    std::array<int, 4> key = views;
    std::sort(key.begin(), key.end());
    for (const VertexPlace& v : kVertices)
        if (v.views == key)
            return picture == Picture::Normal ? v.normal : v.inverse;
    assert(false && "no such vertex");
    return {0, 0};
}

std::array<std::array<int, 4>, 2> positionEnds(int position) {
    const std::array<int, 3> views = positionViews(position);
    // The one pair of opposite views the position's three views leave out gives the two ends.
    int missing = 1;
    // For views 1, 5 and 6 the pairs 1/3, 5/7 and 6/8 are taken, so the search stops at 2 and the
    // ends are {1, 5, 6, 2} and {1, 5, 6, 4}.
    for (int v = 1; v <= 8; ++v)
        if (std::find(views.begin(), views.end(), v) == views.end() &&
            std::find(views.begin(), views.end(), opposite(v)) == views.end()) {
            missing = v;
            break;
        }
    return {{{views[0], views[1], views[2], missing}, {views[0], views[1], views[2], opposite(missing)}}};
}

Segment viewLine(Picture picture, int view, int index) {
    // The main-view line names the position for both pictures; only the vertices and the spacing
    // depend on the picture.
    const int position = board4d::positionOfLine({board4d::mainView(view), index});
    const std::array<int, 3> views = positionViews(position);
    const auto [first, second] = positionEnds(position);
    // The rank among the sorted views becomes -1, 0 or 1. On the edge of views 1, 5 and 6, drawn
    // from (3660, 3640) to (3660, 5220), view 1 lies at x 3765, view 5 at 3660 and view 6 at 3555.
    const int slot = static_cast<int>(std::find(views.begin(), views.end(), view) - views.begin()) - 1;
    const int spacing = picture == Picture::Normal ? kNormalSpacing : kInverseSpacing;
    return offsetSegment(vertex(picture, first), vertex(picture, second), slot * spacing, 0);
}

Segment marker(Picture picture, int position) {
    const auto [first, second] = positionEnds(position);
    const int spacing = picture == Picture::Normal ? kNormalSpacing : kInverseSpacing;
    // On that same edge the marker runs from (3608, 3766) to (3608, 5094), short of both vertices.
    return offsetSegment(vertex(picture, first), vertex(picture, second), kMarkerShift * spacing, kMarkerInset);
}

std::vector<std::pair<int, Segment>> outlineLines() {
    std::vector<std::pair<int, Segment>> lines;
    constexpr int kFirst[12] = {4, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    constexpr int kSecond[12] = {0, 1, 2, 24, 28, 29, 30, 31, 32, 33, 34, 35};
    const auto first = octahedronEdges(kFigures[0]);
    const auto second = octahedronEdges(kFigures[1]);
    for (std::size_t i = 0; i < 12; ++i) {
        lines.push_back({kFirst[i], first[i]});
        lines.push_back({kSecond[i], second[i]});
    }
    lines.push_back({3, {6120, 9800, 9480, 9800}});
    lines.push_back({25, {15480, 7560, 17040, 7560}});
    lines.push_back({26, {15480, 7800, 17040, 7800}});
    lines.push_back({27, {15480, 8040, 17040, 8040}});
    // The numbers are all different, so sorting by them alone fixes the order.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return lines;
}

// Here figure counts from 0, unlike in quadLine, while index runs from 1 to 3.
Segment triangleLine(int figure, int cube, int index) {
    const std::array<Point, 3> corners = face(kFigures[figure], cube);
    const double cx = (corners[0].x + corners[1].x + corners[2].x) / 3.0;
    const double cy = (corners[0].y + corners[1].y + corners[2].y) / 3.0;
    // Half the size of the face, about its middle.
    const auto inner = [&](const Point& p) {
        // For cube 1 of figure 0 the middle is (10600, 7080), so the top corner (10800, 5280)
        // moves to (10700, 6180).
        return Point{static_cast<int>(std::lround(cx + (p.x - cx) * 0.5)), static_cast<int>(std::lround(cy + (p.y - cy) * 0.5))};
    };
    const Point a = inner(corners[static_cast<std::size_t>(index - 1)]);
    // The remainder closes the triangle: index 3 joins the third corner to the first.
    const Point b = inner(corners[static_cast<std::size_t>(index % 3)]);
    return {a.x, a.y, b.x, b.y};
}

// Both figure and index count from 1, and index 4 runs from the last corner back to the first.
Segment quadLine(int figure, int index) {
    const Point a = kQuads[figure - 1][index - 1];
    const Point b = kQuads[figure - 1][index % 4];
    return {a.x, a.y, b.x, b.y};
}

SpotPlace hotSpotPlace(int spot) {
    return kHotSpotTable[spot].place;
}

// The design keeps the hot spots that the load moves along the bottom of the window, out of the board.
SpotPlace hotSpotDesignPlace(int spot) {
    // A copy is changed, so the table keeps the final place. Only the top differs: spot 27 gets
    // 8640 + 7 * 240 = 10320.
    SpotPlace place = kHotSpotTable[spot].place;
    if (kHotSpotTable[spot].moved)
        place.top = 8640 + (spot % 10) * 240;
    return place;
}

bool movedAtLoad(int spot) {
    return kHotSpotTable[spot].moved;
}

int hotSpotPosition(int spot) {
    return kHotSpotTable[spot].position;
}

const std::array<int, kHotSpots>& hotSpotStack() {
    return kStack;
}

// Walks the stack from the top, so the uppermost of overlapping spots wins. At (7300, 2000) spots
// 5 and 6 overlap and 6 is returned, since 5 lies further down. Outside every spot the answer is
// -1, which callers must check before using it as an index.
int hotSpotAt(int x, int y) {
    for (auto it = kStack.rbegin(); it != kStack.rend(); ++it) {
        const SpotPlace& p = kHotSpotTable[*it].place;
        // The right and bottom borders are excluded, so spots that merely touch do not both match.
        if (x >= p.left && x < p.left + p.width && y >= p.top && y < p.top + p.height)
            return *it;
    }
    return -1;
}

} // namespace game::window4d
