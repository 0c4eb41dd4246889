#pragma once
// The two board windows as the program's start and the Programs menus open them.
namespace game::start {

// Loads and shows the 4D board window.
void showBoard4DWindow();

// Tells the Programs menus how to open each board window.
void registerBoardWindows();

// Closes every window of the game as its close box would, so the program ends.
void closeWindows();

} // namespace game::start
