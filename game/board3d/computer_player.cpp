/*
 * Picks a line for the computer by reading the owner tables; the state itself is left unchanged.
 * unitsOf turns the mode into counts and accessors, so one algorithm serves squares and cubes. The
 * drawn sides are tallied once per unit, and both the completing search and the marking of bad
 * lines work from that tally. The random source is used only when no unit can be completed and a
 * line is still free.
 */
#include "game/board3d/computer_player.h"

#include <array>
#include <vector>

namespace game::board3d {
namespace {

struct UnitView {
    int units;
    int size;
    Owner (*owner)(const BoardState&, int unit, int index);
    int (*line)(int unit, int index);
};

UnitView unitsOf(GameMode mode) {
    if (mode == GameMode::Hexaro)
        return {kCubes, kCubeEdges, [](const BoardState& s, int u, int j) { return s.cubeEdgeOwner[u][j]; },
                cubeLine};
    return {kSquares, kSquareSides, [](const BoardState& s, int u, int j) { return s.squareSideOwner[u][j]; },
            squareLine};
}

} // namespace

ComputerChoice chooseComputerMove(const BoardState& state, GameMode mode, RandomSource& random) {
    const UnitView view = unitsOf(mode);
    // Indexed by unit number; room for the 36 squares also covers the 8 cubes.
    std::array<int, kSquares + 1> drawn{};
    for (int u = 1; u <= view.units; ++u)
        for (int j = 1; j <= view.size; ++j) drawn[u] += view.owner(state, u, j) != Owner::None;

    // An open unit, lowest number first: its first missing line completes it.
    for (int u = 1; u <= view.units; ++u) {
        if (drawn[u] != view.size - 1) continue;
        for (int j = 1; j <= view.size; ++j) {
            const int line = view.line(u, j);
            if (view.owner(state, u, j) == Owner::None && state.lineOwner[line] == Owner::None)
                return {line, true, false};
        }
    }

    // A line of a unit two short would leave that unit open to the other side.
    std::array<bool, kLines + 1> bad{};
    for (int u = 1; u <= view.units; ++u)
        if (drawn[u] == view.size - 2)
            for (int j = 1; j <= view.size; ++j) bad[view.line(u, j)] = true;

    std::vector<int> candidates;
    candidates.reserve(kLines);
    for (int line = 1; line <= kLines; ++line)
        if (state.lineOwner[line] == Owner::None && !bad[line]) candidates.push_back(line);
    // Must be read before the fallback refills the list.
    const bool noGoodMoves = candidates.empty();
    if (noGoodMoves)
        for (int line = 1; line <= kLines; ++line)
            if (state.lineOwner[line] == Owner::None) candidates.push_back(line);
    if (candidates.empty()) return {};
    // pickIndex counts from 1, hence the r - 1 below.
    const int r = pickIndex(random, static_cast<int>(candidates.size()));
    return {candidates[r - 1], false, noGoodMoves};
}

} // namespace game::board3d
