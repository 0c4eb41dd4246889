#pragma once
// Owners of lines, sides and edges, with the numbers the boards store: 0 free, 1 Red, 2 Blue.
// Blue is Player 1, Red Player 2; in a one-player game the computer plays Red.
#include <cstdint>
#include <string>

namespace game {

enum class Owner : std::uint8_t { None = 0, Red = 1, Blue = 2 };

inline const char* sideName(Owner side) { return side == Owner::Red ? "Red" : "Blue"; }

// The tag a moves list gives a side's move.
inline const char* moveTag(Owner side) { return side == Owner::Red ? "  --Red--" : "  --Blue--"; }

// Scoring modes, numbered as the Games menu's items.
enum class GameMode : std::uint8_t { Novaro = 0, Duaro = 1, Hexaro = 2 };

} // namespace game
