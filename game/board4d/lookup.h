#pragma once
// Finding where edges lie on the drawing by the colours of the positions' main-view lines, and
// drawing every taken edge again after a rotation.
#include "game/board4d/lines.h"
#include "game/shared/sides.h"

#include <array>
#include <functional>

namespace game::board4d {

// Calls `found` for every position whose lines A, B and C carry the three colours, A tested
// against the colours in their order, then B and C against the other two both ways. Every
// position is examined; nothing stops at a match.
void scanPositions(const LineAccess& lines, const std::array<Colour, 3>& colours,
                   const std::function<void(int)>& found);

// What a lookup of up to four edges found: how many matches, the first four positions in the
// order found, and the last one (0 for none). Arguments outside 1 to 32 are skipped.
struct FoundPositions {
    int count = 0;
    std::array<int, 4> positions{};
    int last = 0;
};
FoundPositions findPositions(const LineAccess& lines, const std::array<int, 4>& edges);

// Clears every marker and thick view line, then draws each taken edge where its three cubes' colours
// now meet: markers shown in the owner's colour, the position's lines taken-wide.
void afterturner(LineAccess& lines, const std::array<Owner, 33>& edgeOwner);

} // namespace game::board4d
