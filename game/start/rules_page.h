#pragma once
// The game's rules page, "&Rules and Help" of both board windows.
#include <string>

namespace game {

inline const std::string kHelpPage = "hexaro2d3d4dhelp.html";

// Hands the page in the game's base folder to the desktop as one document, never through a
// shell; a missing page or program stays silent.
void openRulesPage();

} // namespace game
