// The 4D window's menus and display boxes: the scoring modes and players, Cheat, the cube boxes,
// "Show as dashes", the cumulative scores, the display procedures the rules share, the
// sudden-death countdown, Programs, Sudden Death, the rules page and About.
#include "game/about/about_box.h"
#include "game/board4d/tesseract.h"
#include "game/start/as_module.h"
#include "game/start/board_switch.h"
#include "game/start/rules_page.h"
#include "game/window3d/countdown.h"
#include "game/window4d/board4d_window.h"

namespace game::window4d {

using board4d::LineArray;

void Board4DWindow::game_Click(int Index) {
    static const char* const kCaptions[] = {"Game = Novaro", "Game = Duaro", "Game = Hexaro"};
    if (Index == 1 && !ip[1].Checked()) {
        window3d::boardBox(
            Timer1, "   Duaro is a two player game only. Set number of players to two, then set to Duaro.");
        return;
    }
    for (int i = 0; i <= 2; ++i) game[i].Checked(i == Index);
    Label36.Caption(kCaptions[Index]);
}

void Board4DWindow::ip_Click(int Index) {
    if (Index == 0 && game[1].Checked()) {
        window3d::boardBox(Timer1, "   Duaro is a two player game only.");
        return;
    }
    ip[0].Checked(Index == 0);
    ip[1].Checked(Index == 1);
}

void Board4DWindow::cht_Click() {
    cht.Checked(!cht.Checked());
    quecheat();
}

void Board4DWindow::cuscore_Click() { Picture1.Visible(true); }

// A cube box shows or hides its view's lines in both pictures and its two triangles; the
// "Mysterious" boxes their figures. Only visibility changes.
void Board4DWindow::Check1_Click(int Index) {
    const auto shown = [&] { return Check1[Index].Value() != forms::vbUnchecked; };
    if (Index >= 1 && Index <= board4d::kViews) {
        for (int i = 1; i <= 12; ++i) lineArray(board4d::mainView(Index))[i].Visible(shown());
        for (int i = 1; i <= 12; ++i) lineArray(board4d::secondView(Index))[i].Visible(shown());
        for (int i = 1; i <= 3; ++i) {
            lineArray(board4d::aTriangle(Index))[i].Visible(shown());
            lineArray(board4d::bTriangle(Index))[i].Visible(shown());
        }
    } else if (Index == 9 || Index == 10) {
        auto& figure = Index == 9 ? Line1 : Line2;
        for (int i = 1; i <= 4; ++i) figure[i].Visible(shown());
    }
}

void Board4DWindow::Check2_Click() {}

// Plain cube-view lines take the dotted or the solid style; taken-wide lines keep theirs.
void Board4DWindow::Check3_Click() {
    const int style = Check3.Value() != forms::vbUnchecked ? forms::vbBSDot : forms::vbBSSolid;
    for (int i = 1; i <= 12; ++i)
        for (int array = 0; array < 2 * board4d::kViews; ++array) {
            forms::Line& line = lineArray(static_cast<LineArray>(array))[i];
            if (line.BorderWidth() == 1) line.BorderStyle(style);
        }
}

void Board4DWindow::backoff() { rules_.backoff(); }

void Board4DWindow::getfour() { rules_.getfour(); }

void Board4DWindow::losefour() { rules_.losefour(); }

void Board4DWindow::quecheat() { rules_.quecheat(); }

// ---- the countdown, Programs, Sudden Death, the rules page and About ----

// A tick that falls due during a pass is skipped: the player's time runs from the pass's end, and
// no loss can come inside a flash or during "Try again?".
void Board4DWindow::Timer1_Timer() {
    if (busy()) return;
    state.timeRemaining -= window3d::kCountdownStep;
    window3d::showTimeLeft(Picture5, Picture6, state.timeRemaining, state.suddenDeathLimit);
    if (state.timeRemaining < 0) window3d::loseOnTime(Timer1);
}

// "3D Hexaro- &Squared" opens the 3D board; "4D Hexaro- Basic" this board again, afresh.
void Board4DWindow::opme_Click(int Index) { boards::programsEntry(*this, Index); }

// The submenu only shows the fixed 30 seconds: an item records the base folder again, which
// never changes, and no mark moves.
void Board4DWindow::sd_Click(int /*Index*/) { as::setbasedir(); }

void Board4DWindow::hlp_Click() { openRulesPage(); }

void Board4DWindow::abb_Click() { about::showAboutBox(kAboutCaption); }

void Board4DWindow::abt_Click() { about::showAboutBox(kAboutCaption); }

} // namespace game::window4d
