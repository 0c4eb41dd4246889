/*
 * Counts the edges without an owner, closed half-level edges included, skipping index 0.
 */
#include "game/board4d/board_state.h"

namespace game::board4d {

int BoardState::freeEdges() const {
    int count = 0;
    for (int edge = 1; edge <= kEdges; ++edge) count += edgeOwner[edge] == Owner::None;
    return count;
}

} // namespace game::board4d
