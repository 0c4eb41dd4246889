#pragma once
// How a claimed position is drawn on the 4D window's lines, for a person's click and for the
// computer's move alike: its view lines taken-wide, its cheat line solid and 2 wide, its markers.
#include "game/board4d/lines.h"

#include <optional>

namespace game::window4d {

// The edge that lies at a position now, named by the colours of its three main-view lines.
std::optional<int> edgeAt(const board4d::LineAccess& lines, int position);
// A position is drawn as taken while its first main-view line is 4 wide.
bool positionDrawn(const board4d::LineAccess& lines, int position);

// The three main-view lines 4 wide, then their second-view twins 4 wide (3 at position 1).
void claimViewLines(board4d::LineAccess& lines, int position);
// The position's cheat line solid, then 2 wide; whether it shows is left alone.
void claimCheatLine(board4d::LineAccess& lines, int position);

// The computer's move: both markers shown green and wide, then left in Red's colour.
void highlightMarkers(board4d::LineAccess& lines, int position);
void settleMarkers(board4d::LineAccess& lines, int position);

} // namespace game::window4d
