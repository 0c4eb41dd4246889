#pragma once
// What the game's windows share for the whole run: the folder the game started in, where its
// help page and help file lie, and whether the 4D board opens at half level.
#include <optional>
#include <string>

namespace game::as {

// The current directory at start-up; "" until setbasedir runs.
extern std::string baseDir;
// 1 after a start with "5"; otherwise never set, and never cleared during the run.
extern std::optional<int> halfLevelStart;

// Stores the current directory of the current drive in baseDir.
void setbasedir();
// Kept for the hidden "add another game" command: the count of an empty list, always 0.
int arraycount();

} // namespace game::as
