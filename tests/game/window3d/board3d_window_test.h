#pragma once
// A 3D board window loaded on the fake clock and the scripted dialogs, with helpers that play it.
#include "game/board3d/notation.h"
#include "game/window3d/board3d_window.h"
#include "game/window3d/layout.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace game::window3d::testing {

class HexaroWindowTest : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        forms::App::Title("Hexaro");
        forms::Clipboard::Clear();
    }

    Board3DWindow& window() { return *board3dWindow; }

    // The first hot spot that claims the line.
    static int spotOf(int line) {
        for (int spot = 0; spot < kHotSpots; ++spot)
            if (hotSpotLine(spot) == line) return spot;
        ADD_FAILURE() << "no hot spot for line " << line;
        return 0;
    }

    void clickLine(int line) { window().Label22_Click(spotOf(line)); }

    void twoPlayers() { window().ip_Click(1); }

    // The menu items "Games Menu" and "Options" as a user chooses them.
    void choose(forms::Menu& item) { item.Click(); }

    std::vector<std::string> listLines(forms::ListBox& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
        return lines;
    }

    // The window system places a window to its nearest pixels and may move it by its frame.
    static bool near(int twips, int expected) { return std::abs(twips - expected) <= 3 * 15; }
    bool standardCentred() {
        Board3DWindow& w = window();
        return w.Width() == 8595 && w.Height() == 7485 &&
               near(w.Left(), (forms::Screen::Width() - 8595) / 2) &&
               near(w.Top(), (forms::Screen::Height() - 7485) / 2);
    }
    bool fillsScreen() {
        Board3DWindow& w = window();
        return near(w.Left(), 0) && near(w.Top(), 0) && w.Width() == forms::Screen::Width() &&
               w.Height() == forms::Screen::Height();
    }

    void shot(const char* name) {
        if (const char* dir = std::getenv("HEXARO_SCREENSHOTS"))
            forms::testing::grabPng(window(), std::string(dir) + "/" + name + ".png");
    }
};

} // namespace game::window3d::testing
