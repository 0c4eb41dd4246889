// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The 4D window's Levels menu ("Normal" and "1/2 Level") and its Display switches ("&Minimize
// fatness of lines" and the accurate 4D view). They change what is shown and what can be used,
// never the game.
#include "game/window4d/board4d_window.h"
#include "game/window3d/countdown.h"

namespace game::window4d {

namespace {

struct Explanation {
    const char* title;
    const char* text;
};

// Shown, one after the other, each time the accurate 4D view is switched on.
constexpr Explanation kAccurateViewExplanations[] = {
    {"Explanation of a seeing a truely 4 dimensional point of view (1 of 3)",
     "   This menu option when checked like it will be now, is to show the tesseract (that is "
     "what a 4D version of a cube is called) from an accurate 4D perspective, in which you can "
     "see all 6 sides of the 4 cubes closest to you (in this case (before turning) the yellow, "
     "light blue, white, and red cubes), but none of the sides of the 4 cubes farthest away from "
     "you (blue, black, green, purple), except when their sides are also part of one of the 6 "
     "sides of the 4 closest to you which you could see all at once."},
    {"Explanation of a seeing a truely 4 dimensional point of view (2 of 3)",
     "   This the 4D equivalent of seeing a maximum of 3 full squares of a dice at the same time "
     "and each of those 3 visible square's all 4 edges all at once, but none of the edges of the "
     "opposite not-visible 3 squares, except when they also define the edges of the three sides "
     "nearest to you."},
    {"4D Viewpoint explained (3 of 3)",
     "   This means that to be able to see all 8 of the 3 dimensional cube \"sides\" of a "
     "tesseract, you would need to keep turning it like you would have to a dice, to see all the "
     "different cube's sides, but only a maximum 4 cubes at a time (compared to a maximum 3 sides "
     "at a time on a dice), or cheat and refer to the inverse view (like looking at a dice in a "
     "mirror in 3D) more than you would have to otherwise, to try to envision the whole object at "
     "once. Being able to see through objects more than one could from a 4 dimensional point of "
     "view (bad = showing all 8 cubes at once, like a wireframe version of a cube shows an "
     "impossible to see all 6 sides of a cube at once) can skew your interpretation of a 4 "
     "dimensional viewpoint, which is \"see-through\" enough as is compared to how we normally "
     "see things (or think we see things). It may be harder to play it with this option on, but "
     "it should make a 4D viewpoint easier to understand, conceptually speaking."},
};

// The cube boxes the half level clears: Yellow, Red, Light Blue, Black and "Mysterious 2".
constexpr int kHiddenAtHalfLevel[] = {1, 2, 7, 8, 9};

constexpr int kLevelNormal = 7;
constexpr int kLevelHalf = 8;

} // namespace

// clang-format on

void Board4DWindow::opmen_Click(int Index) {
    if (Index == kLevelNormal) {
        showfour.Enabled(true);
        for (int i = 0; i <= 5; ++i) {
            Command1[i].Visible(true);
            Command2[i].Visible(true);
        }
        // Each box that changes runs its click handler and shows its view or figure again.
        for (int k = 1; k <= 10; ++k) {
            Check1[k].Enabled(true);
            Check1[k].Value(forms::vbChecked);
        }
        for (int view = 1; view <= board4d::kViews; ++view)
            for (int i = 1; i <= 3; ++i) {
                lineArray(board4d::aTriangle(view))[i].Visible(true);
                lineArray(board4d::bTriangle(view))[i].Visible(true);
            }
        for (int i = 1; i <= 12; ++i) m8[i].Visible(true);
        if (Check1[9].Value() != forms::vbUnchecked) Check1_Click(9);
        if (Check1[10].Value() == forms::vbUnchecked) Check1_Click(10);
        opmen[kLevelNormal].Checked(true);
        opmen[kLevelHalf].Checked(false);
    } else if (Index == kLevelHalf) {
        // The two buttons that turn nothing stay.
        for (int i = 0; i <= 5; ++i) {
            Command1[i].Visible(false);
            Command2[i].Visible(false);
        }
        if (showfour.Checked()) showfour_Click();
        showfour.Enabled(false);
        if (Check1[9].Value() != forms::vbUnchecked) Check1_Click(9);
        if (Check1[10].Value() == forms::vbUnchecked) Check1_Click(10);
        for (int k = 1; k <= 10; ++k) {
            Check1[k].Enabled(false);
            Check1[k].Value(forms::vbChecked);
        }
        for (int k : kHiddenAtHalfLevel) {
            Check1[k].Value(forms::vbUnchecked);
            Check1[k].Enabled(false);
        }
        opmen[kLevelNormal].Checked(false);
        opmen[kLevelHalf].Checked(true);
        // The first figure's triangles show, the Black one's (a8) stays hidden.
        for (int i = 1; i <= 3; ++i)
            for (int view = 1; view <= 7; ++view) lineArray(board4d::aTriangle(view))[i].Visible(true);
        repaintNow();
    }
}

void Board4DWindow::gdr_Click() {
    gdr.Checked(!gdr.Checked());
    backoff();
}

void Board4DWindow::showfour_Click() {
    if (showfour.Checked()) {
        getfour();
        showfour.Checked(false);
        return;
    }
    showfour.Checked(true);
    losefour();
    for (const Explanation& box : kAccurateViewExplanations)
        window3d::boardBox(Timer1, box.text, forms::vbOKOnly, box.title);
}

} // namespace game::window4d
