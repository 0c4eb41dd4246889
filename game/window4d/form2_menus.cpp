// The 4D window's menus and display boxes: the scoring modes and players, Cheat, the cube boxes,
// "Show as dashes", the cumulative scores, the display procedures the rules share, the
// sudden-death countdown, Programs, Sudden Death, the rules page and About.
#include "game/about/about_box.h"
#include "game/board4d/tesseract.h"
#include "game/start/as_module.h"
#include "game/start/board_switch.h"
#include "game/start/rules_page.h"
#include "game/window3d/countdown.h"
#include "game/window4d/form2.h"

namespace game::window4d {

using board4d::LineArray;

void Form2::game_Click(int Index) {
    static const char* const kCaptions[] = {"Game = Novaro", "Game = Duaro", "Game = Hexaro"};
    if (Index == 1 && !ip[1].Checked()) {
        forms::MsgBox("   Duaro is a two player game only. Set number of players to two, then set to Duaro.");
        return;
    }
    for (int i = 0; i <= 2; ++i) game[i].Checked(i == Index);
    Label36.Caption(kCaptions[Index]);
}

void Form2::ip_Click(int Index) {
    if (Index == 0 && game[1].Checked()) {
        forms::MsgBox("   Duaro is a two player game only.");
        return;
    }
    ip[0].Checked(Index == 0);
    ip[1].Checked(Index == 1);
}

void Form2::cht_Click() {
    cht.Checked(!cht.Checked());
    quecheat();
}

void Form2::cuscore_Click() { Picture1.Visible(true); }

// A cube box shows or hides its view's lines in both pictures and its two triangles; the
// "Mysterious" boxes their figures. Only visibility changes.
void Form2::Check1_Click(int Index) {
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

void Form2::Check2_Click() {}

// Plain cube-view lines take the dotted or the solid style; taken-wide lines keep theirs.
void Form2::Check3_Click() {
    const int style = Check3.Value() != forms::vbUnchecked ? forms::vbBSDot : forms::vbBSSolid;
    for (int i = 1; i <= 12; ++i)
        for (int array = 0; array < 2 * board4d::kViews; ++array) {
            forms::Line& line = lineArray(static_cast<LineArray>(array))[i];
            if (line.BorderWidth() == 1) line.BorderStyle(style);
        }
}

void Form2::backoff() { rules_.backoff(); }

void Form2::getfour() { rules_.getfour(); }

void Form2::losefour() { rules_.losefour(); }

void Form2::quecheat() { rules_.quecheat(); }

// ---- the countdown, Programs, Sudden Death, the rules page and About ----

// A tick that falls due during a pass is skipped: the player's time runs from the pass's end, and
// no loss can come inside a flash or during "Try again?".
void Form2::Timer1_Timer() {
    if (busy()) return;
    state.timeRemaining -= window3d::kCountdownStep;
    window3d::showTimeLeft(Picture5, Picture6, state.timeRemaining, state.suddenDeathLimit);
    if (state.timeRemaining < 0) window3d::loseOnTime(Timer1);
}

// "3D Hexaro- &Squared" opens the 3D board; "4D Hexaro- Basic" this board again, afresh.
void Form2::opme_Click(int Index) { boards::programsEntry(*this, Index); }

// The submenu only shows the fixed 30 seconds: an item records the base folder again, which
// never changes, and no mark moves.
void Form2::sd_Click(int /*Index*/) { as::setbasedir(); }

void Form2::hlp_Click() { openRulesPage(); }

void Form2::abb_Click() { about::showAboutBox(kAboutCaption); }

void Form2::abt_Click() { about::showAboutBox(kAboutCaption); }

} // namespace game::window4d
