#pragma once
// A 3D board with recording effects and a seeded random source, and helpers that lay out a position.
#include "game/board3d/rules.h"
#include "recording_effects.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace game::board3d::testing {

class BoardTest : public ::testing::Test {
protected:
    BoardState state;
    RecordingEffects effects;
    SeededRandom random{7};
    Rules rules{state, effects, random};

    // Mode and players as the menus would set them before a game.
    void setGame(GameMode mode, bool onePlayer) {
        state.gameMode = mode;
        effects.marks.mode = mode;
        effects.marks.onePlayer = onePlayer;
    }

    // Lines already drawn, recorded as the current mode records them, without running a pass.
    void drawn(std::initializer_list<int> lines, Owner side = Owner::Red) {
        for (int line : lines) {
            state.lineOwner[line] = side;
            state.mainLines[line] = state.reverseLines[line] = {5, side == Owner::Red ? kRedLine : kBlueLine};
            if (state.gameMode == GameMode::Hexaro)
                for (const Slot& slot : cubeSlots(line)) state.cubeEdgeOwner[slot.unit][slot.index] = side;
            else
                for (const Slot& slot : squareSlots(line))
                    state.squareSideOwner[slot.unit][slot.index] = side;
        }
    }

    // Every line but the given ones drawn by Red, and every unit they complete already scored.
    void allDrawnBut(std::initializer_list<int> freeLines) {
        for (int line = 1; line <= kLines; ++line)
            if (std::find(freeLines.begin(), freeLines.end(), line) == freeLines.end()) drawn({line});
        const bool cubes = state.gameMode == GameMode::Hexaro;
        for (int u = 1; u <= (cubes ? kCubes : kSquares); ++u) {
            bool full = true;
            for (int j = 1; j <= (cubes ? kCubeEdges : kSquareSides); ++j)
                full = full && state.lineOwner[cubes ? cubeLine(u, j) : squareLine(u, j)] != Owner::None;
            state.unitScored[u] = full;
        }
    }

    void blueToMove() { state.turnToggle = 0; }
    void redToMove() { state.turnToggle = 1; }
};

} // namespace game::board3d::testing
