/*
 * Gives a new board its starting look and counts unowned lines; both loops start at 1, leaving
 * slot 0 unused.
 */
#include "game/board3d/board_state.h"

namespace game::board3d {

BoardState::BoardState() {
    for (int line = 1; line <= kLines; ++line) mainLines[line] = reverseLines[line] = {1, layoutColour(line)};
    fromLabel = kSixBlanks;
}

int BoardState::freeLines() const {
    int count = 0;
    for (int line = 1; line <= kLines; ++line) count += lineOwner[line] == Owner::None;
    return count;
}

} // namespace game::board3d
