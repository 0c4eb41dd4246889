#pragma once
// The game's rules page, "&Rules and Help" of both board windows.
#include <string>

namespace game {

inline const std::string kHelpPage = "hexaro2d3d4dhelp.html";

// The page in the folder the game started from when it is there, else the one in home.
std::string rulesPagePath();

// Hands the page to the desktop as one document, never through a shell; a missing page or
// program stays silent. "&Rules and Help" of both boards and the about box's "View help".
void openRulesPage();

} // namespace game
