/*
 * Gives the 4D board tests a common start and a small vocabulary for playing. Tests name a
 * position or an edge, and the helpers find the matching hot spot or drawn line and call the
 * window's own handlers. Setup resets the global half level setting and the random sequence, so a
 * test does not depend on what ran before it.
 */
#pragma once
// A 4D board window loaded on the fake clock and the scripted dialogs, with helpers that play it.
#include "game/board4d/tesseract.h"
#include "game/start/as_module.h"
#include "game/window4d/board4d_window.h"
#include "game/window4d/layout.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/runtime/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace game::window4d::testing {

using board4d::LineArray;
using board4d::LineRef;

inline constexpr const char* kInvalidMove = "Invalid move. You have clicked on a move already taken";

class Board4DWindowTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        forms::App::Title("Hexaro");
        as::halfLevelStart.reset();
        // The computer's choices repeat from this seed.
        (void)rt::rnd(-7);
    }

    Board4DWindow& window() { return *board4dWindow; }

    // The first hot spot that claims the position.
    static int spotOf(int position) {
        // Several spots may claim one position, so the lowest is taken. If none does, the test is
        // marked failed but runs on with spot 0.
        for (int spot = 0; spot < kHotSpots; ++spot)
            if (hotSpotPosition(spot) == position) return spot;
        ADD_FAILURE() << "no hot spot for position " << position;
        return 0;
    }

    void clickPosition(int position) { window().Label2_Click(spotOf(position)); }

    forms::Line& line(LineRef ref) { return window().lineArray(ref.array)[ref.index]; }
    forms::Line& line(LineArray array, int index) { return window().lineArray(array)[index]; }

    void twoPlayers() { window().ip[1].Click(); }

    static std::vector<std::string> listLines(forms::ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
        return lines;
    }

    int freeEdges() { return window().state.freeEdges(); }
    // Edges count from 1, which leaves 0 free to mean that every edge is taken.
    int lowestFreeEdge() {
        for (int e = 1; e <= board4d::kEdges; ++e)
            if (window().state.edgeOwner[e] == Owner::None) return e;
        return 0;
    }

    void shot(const std::string& name) {
        // Pictures are written only when this variable names a folder; otherwise the call does
        // nothing.
        if (const char* dir = std::getenv("HEXARO_SCREENSHOTS")) {
            forms::testing::settle();
            forms::testing::grabPng(window(), std::string(dir) + "/" + name + ".png");
        }
    }
};

} // namespace game::window4d::testing
