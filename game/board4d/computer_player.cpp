/*
 * Chooses an edge for the computer in up to three tiers, reading the board without changing it.
 * Units hides whether squares or cubes are counted, and one tally of drawn sides feeds both the
 * completing search and the risky marks. Which half-level edges are allowed differs between the
 * tiers. computerMove reads edge 0 as no move.
 */
#include "game/board4d/computer_player.h"

#include <array>
#include <vector>

namespace game::board4d {
namespace {

struct Units {
    bool cubes;
    int count() const { return cubes ? kCubes : kSquares; }
    int size() const { return cubes ? kCubeEdges : kSquareSides; }
    int edge(int unit, int j) const { return cubes ? cubeEdge(unit, j) : squareEdge(unit, j); }
    Owner owner(const BoardState& s, int unit, int j) const {
        return cubes ? s.cubeEdgeOwner[unit][j] : s.squareSideOwner[unit][j];
    }
};

} // namespace

ComputerChoice chooseComputerEdge(const BoardState& state, GameMode mode, bool halfLevel,
                                  RandomSource& random) {
    const Units units{mode == GameMode::Hexaro};
    std::array<int, kSquares + 1> drawn{};
    for (int u = 1; u <= units.count(); ++u)
        for (int j = 1; j <= units.size(); ++j) drawn[u] += units.owner(state, u, j) != Owner::None;

    // The completing tier ignores the level; it takes only an edge that is really free.
    for (int u = 1; u <= units.count(); ++u) {
        if (drawn[u] != units.size() - 1) continue;
        for (int j = 1; j <= units.size(); ++j) {
            const int e = units.edge(u, j);
            if (units.owner(state, u, j) == Owner::None && state.edgeOwner[e] == Owner::None)
                return {e, true};
        }
    }

    // Drawing an edge of a unit two short would let the other side finish it: once two sides of a
    // square are drawn, its other two are avoided.
    std::array<bool, kEdges + 1> risky{};
    for (int u = 1; u <= units.count(); ++u)
        if (drawn[u] == units.size() - 2)
            for (int j = 1; j <= units.size(); ++j) risky[units.edge(u, j)] = true;

    // With cubes the half-level edges stay out of this tier even at the full level; they are then
    // drawn only to complete a cube or through the fallback below.
    const bool safeSkipsHalfEdges = units.cubes || halfLevel;
    std::vector<int> candidates;
    for (int e = 1; e <= kEdges; ++e)
        if (state.edgeOwner[e] == Owner::None && !risky[e] && !(safeSkipsHalfEdges && isHalfLevelEdge(e)))
            candidates.push_back(e);
    // The fallback admits risky edges, and half-level edges too unless the half level closes them.
    if (candidates.empty())
        for (int e = 1; e <= kEdges; ++e)
            if (state.edgeOwner[e] == Owner::None && !(halfLevel && isHalfLevelEdge(e)))
                candidates.push_back(e);
    if (candidates.empty()) return {};
    // pickIndex counts from 1: with candidates 5, 9 and 12, a pick of 2 reads index 1, edge 9.
    return {candidates[static_cast<std::size_t>(pickIndex(random, static_cast<int>(candidates.size())) - 1)],
            false};
}

} // namespace game::board4d
