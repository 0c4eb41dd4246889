#pragma once
// The Programs menu of both board windows: its entry for the 3D board and its entry for the 4D
// board close the window they are chosen in and open that board, which may be the same board
// again, loaded afresh. The other entries name levels this game does not have.
#include "platform/forms/form.h"

#include <functional>
#include <string>

namespace game::boards {

// The Programs menu's entries for the two boards.
enum class Board { Squared3D = 2, Basic4D = 5 };

inline const std::string kLevelMissing =
    "   This level is not part of this game: only the 3D and 4D boards are here. Choose \"3D Hexaro- "
    "Squared\" or \"4D Hexaro- Basic\".";

// How a board window is loaded and shown modeless. The program's start sets both, so that each
// window can open the other without knowing it.
void setOpener(Board board, std::function<void()> open);

// A Programs entry chosen in `window`: the board's entries unload the window, then load and show
// that board; any other entry says the level is not part of the game and changes nothing.
void programsEntry(forms::Form& window, int entry);

} // namespace game::boards
