#pragma once
// A 4D board on a plain line table with recording effects and a seeded random source.
#include "game/board4d/lookup.h"
#include "game/board4d/rules.h"
#include "tests/game/recording_game_effects.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace game::board4d::testing {

class RecordingEffects : public game::testing::RecordingGameEffects<BoardEffects> {
public:
    CheckMarks marks;

    CheckMarks checkMarks() override { return marks; }
    void goclick(int position) override { events.push_back("goclick " + std::to_string(position)); }
    void powrefresh() override {}
    void cumulativeScoresCommand() override { events.push_back("cumulative scores"); }
    void repaintNow() override {}
};

// Gives every line of the views in `cycle` the colour the previous view of the cycle had, `steps`
// times: the cubes move one view along the cycle a step, as a rotation button turns them.
inline void turnViews(LineAccess& lines, const std::vector<int>& cycle, int steps = 1) {
    for (int step = 0; step < steps; ++step) {
        std::vector<Colour> before;
        for (int view : cycle) before.push_back(lines.colour({mainView(view), 1}));
        for (std::size_t k = 0; k < cycle.size(); ++k) {
            const Colour colour = before[(k + cycle.size() - 1) % cycle.size()];
            for (int i = 1; i <= 12; ++i) {
                lines.setColour({mainView(cycle[k]), i}, colour);
                lines.setColour({secondView(cycle[k]), i}, colour);
            }
        }
    }
}

class Board4dTest : public ::testing::Test {
protected:
    BoardState state;
    LineTable lines;
    RecordingEffects effects;
    SeededRandom random{5};
    Rules rules{state, lines, effects, random};

    void setGame(GameMode mode, bool onePlayer) {
        effects.marks.mode = mode;
        effects.marks.onePlayer = onePlayer;
    }

    // Edges already drawn, recorded in both tables as a click records them, without a pass.
    void drawn(std::initializer_list<int> edges, Owner side = Owner::Red) {
        for (int edge : edges) {
            state.edgeOwner[edge] = side;
            for (const Slot& slot : squareSlots(edge)) state.squareSideOwner[slot.unit][slot.index] = side;
            for (const Slot& slot : cubeSlots(edge)) state.cubeEdgeOwner[slot.unit][slot.index] = side;
        }
    }

    // Every edge but the given ones drawn, and every unit of the mode they complete scored.
    void allDrawnBut(std::initializer_list<int> freeEdges) {
        for (int e = 1; e <= kEdges; ++e)
            if (std::find(freeEdges.begin(), freeEdges.end(), e) == freeEdges.end()) drawn({e});
        const bool cubes = effects.marks.mode == GameMode::Hexaro;
        for (int u = 1; u <= (cubes ? kCubes : kSquares); ++u) {
            bool full = true;
            for (int j = 1; j <= (cubes ? kCubeEdges : kSquareSides); ++j)
                full = full && state.edgeOwner[cubes ? cubeEdge(u, j) : squareEdge(u, j)] != Owner::None;
            state.unitScored[u] = full;
        }
    }

    // Plays an edge by clicking the position where it lies now.
    ClickResult clickEdge(int edge) {
        const FoundPositions found = findPositions(lines, {edge, 0, 0, 0});
        EXPECT_EQ(found.count, 1) << "edge " << edge;
        return rules.playPosition(found.last);
    }
};

} // namespace game::board4d::testing
