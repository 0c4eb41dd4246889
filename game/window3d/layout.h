#pragma once
// Where the 3D window draws its board and takes its clicks: the 90 main-view line segments, the
// 90 hot spots with the line each claims, and the two extra drawings of the lattice (inverse and
// reverse) with the inverse view's map from a claimed line to the segments it lights.
#include "game/board3d/tables.h"
#include "game/shared/colours.h"

#include <array>
#include <vector>

namespace game::window3d {

inline constexpr int kSegments = 90; // per drawing
inline constexpr int kHotSpots = 90;

struct Segment {
    int x1, y1, x2, y2; // twips on the window's client area
    Colour colour;
    int width = 1;
};

struct SpotPlace {
    int left, top, width, height;
};

// LN(0) to LN(89): LN(n) draws line n for n 1 to 54; the others are fixed strokes beside inner lines.
const std::array<Segment, kSegments>& mainSegments();
// aN(1) to aN(90) and bN(1) to bN(90), element 0 unused.
const std::array<Segment, kSegments + 1>& inverseSegments();
const std::array<Segment, kSegments + 1>& reverseSegments();

// Whether segment i of a drawing is a fixed stroke beside an inner line rather than line i.
inline bool isCompanion(int i) { return i < 1 || i > board3d::kLines; }

// Label22(0) to Label22(89).
const std::array<SpotPlace, kHotSpots>& hotSpotPlaces();
// The line a hot spot claims, 0 for the two that claim none.
int hotSpotLine(int spot);

// The inverse view's segments that a claim of line n paints, in painting order; empty outside 1 to 54.
const std::vector<int>& inverseSegmentsOf(int line);

} // namespace game::window3d
