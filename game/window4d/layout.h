#pragma once
// Where the 4D window draws the tesseract twice and takes its clicks: the end points of every
// cube-view line and marker, worked out from the vertices of both pictures (three lines of a
// position side by side, the marker among them), the guide figures, and the 51 hot spots with
// the position each claims and the order in which they lie over one another.
#include "game/board4d/lines.h"

#include <array>
#include <vector>

namespace game::window4d {

enum class Picture { Normal, Inverse };

struct Point {
    int x, y;
};

struct Segment {
    int x1, y1, x2, y2; // twips on the window's client area
};

// The place of a tesseract vertex, named by the four views that meet there.
Point vertex(Picture picture, const std::array<int, 4>& views);
// The two vertices at the ends of a position: the views of its three lines and one more each.
std::array<std::array<int, 4>, 2> positionEnds(int position);

// Cube-view line `index` (1-12) of `view` (1-8) in either picture, and the markers pow(p) and slam(p).
Segment viewLine(Picture picture, int view, int index);
Segment marker(Picture picture, int position);

// The guide figures: Line10 (indexes 0-4 and 13-35), a1-a8 and b1-b8 (three lines each),
// Line1 and Line2 (four each).
std::vector<std::pair<int, Segment>> outlineLines();
Segment triangleLine(int figure, int cube, int index); // figure 0: a1-a8, 1: b1-b8
Segment quadLine(int figure, int index);               // figure 1: Line1, 2: Line2

// The hot spots Label2(0)-Label2(50).
inline constexpr int kHotSpots = 51;
inline constexpr int kCaptionSpot = 41; // " Player 2:", no hot spot
struct SpotPlace {
    int left, top, width, height;
};
// Where a hot spot lies once the window has loaded, and where the design puts it.
SpotPlace hotSpotPlace(int spot);
SpotPlace hotSpotDesignPlace(int spot);
bool movedAtLoad(int spot);
// The position a hot spot claims, 0 for the caption.
int hotSpotPosition(int spot);
// The hot spots from the bottom of the stack to the top.
const std::array<int, kHotSpots>& hotSpotStack();
// The topmost hot spot (or the caption) under a point of the window, -1 for none.
int hotSpotAt(int x, int y);

} // namespace game::window4d
