#pragma once
// Move notation of the 3D board. A point is row ("f", "m", "b": front to back), column ("l", "c",
// "r": left to right) and level ("1" bottom to "3" top); a line's code is its two points in lower
// case ("fl3ml3"), its labels the points in capitals joined by hyphens ("F-L-3", "M-L-3").
#include "game/shared/sides.h"

#include <optional>
#include <string>
#include <string_view>

namespace game::board3d {

// For a line 1 to 54; "" for any other number.
const std::string& lineCode(int line);
const std::string& fromLabel(int line);
const std::string& toLabel(int line);

// The line whose code the text is, exactly and case-sensitively: blanks, capitals, swapped points
// or a trailing line end match nothing.
std::optional<int> lineFromCode(std::string_view text);

// One moves-list line: the number, three blanks, "from to to", then the tag ("" for none).
std::string movesListLine(int number, const std::string& from, const std::string& to, const std::string& tag);

} // namespace game::board3d
