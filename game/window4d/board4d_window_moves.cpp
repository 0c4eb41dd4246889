// The 4D window's moves: a person's click on a hot spot, the computer's move drawn at its
// position, New and Exit, and what the rules ask of the window while a pass runs.
#include "game/board4d/tesseract.h"
#include "game/window3d/countdown.h"
#include "game/window4d/board4d_window.h"
#include "game/window4d/claim_lines.h"
#include "game/window4d/layout.h"

namespace game::window4d {

namespace {

const std::string kInvalidMove =
    "Invalid move. You have clicked on a move already taken or clicked too close to a "
    "line which was already filled in. Please try again.";

} // namespace

void Board4DWindow::Label2_MouseUp(int Index, int Button, int /*Shift*/, float X, float Y) {
    if (Button != forms::vbLeftButton) return;
    forms::Label& pressed = Label2[Index];
    // A release outside the pressed label is no click.
    if (X < 0 || Y < 0 || X >= static_cast<float>(pressed.Width()) ||
        Y >= static_cast<float>(pressed.Height()))
        return;
    const int spot = hotSpotAt(pressed.Left() + static_cast<int>(X), pressed.Top() + static_cast<int>(Y));
    Label2_Click(spot < 0 ? Index : spot);
}

void Board4DWindow::Label2_Click(int Index) {
    // A click that arrives during a flash would score into a pass that has already counted.
    if (busy()) return;
    Picture1.Visible(false);
    if (Index == kCaptionSpot || Index < 0 || Index >= kHotSpots) return;
    const int position = hotSpotPosition(Index);
    // The half level closes the edges 1, 4, 6 and 26 wherever a turn has put them.
    if (opmen[8].Checked()) {
        const auto edge = edgeAt(lines_, position);
        if (edge && board4d::isHalfLevelEdge(*edge)) return;
    }
    if (positionDrawn(lines_, position)) message(kInvalidMove);
    claimViewLines(lines_, position);
    if (position == 27) {
        Line10[2].BorderStyle(forms::vbBSSolid);
        Line10[2].BorderWidth(2);
    }
    claimCheatLine(lines_, position);
    (void)rules_.playPosition(position);
    showState();
    runDeferredNew();
}

void Board4DWindow::goclick(int position) {
    highlightMarkers(lines_, position);
    repaintNow();
    powtofront();
    pause(kComputerPause);
    settleMarkers(lines_, position);
    if (positionDrawn(lines_, position)) return;
    claimViewLines(lines_, position);
    claimCheatLine(lines_, position);
    backoff();
    if (showfour.Checked()) losefour();
}

void Board4DWindow::powrefresh() { powtofront(); }

void Board4DWindow::powtofront() { pow[1].Refresh(); }

// ---- New and Exit ----

void Board4DWindow::gmen_Click(int Index) {
    if (Index == 7) {
        forms::End();
        return;
    }
    // New waits for a pass in progress, so its flashes cannot touch the next game.
    if (busy()) {
        newPending_ = true;
        return;
    }
    newGame();
    runDeferredNew();
}

void Board4DWindow::newGame() {
    rules_.newGame();
    // New makes every game menu available again, the accurate view even at the half level.
    if (state.menusEnabled)
        for (forms::Menu* menu : {&op, &opmz, &opmef, &gamz, &showfour}) menu->Enabled(true);
    menusShownEnabled_ = state.menusEnabled;
    showState();
}

void Board4DWindow::runDeferredNew() {
    while (newPending_ && !busy()) {
        newPending_ = false;
        newGame();
    }
}

// ---- what the rules ask of the window ----

// What changed is painted by the next turn of the event loop, which every pause runs too; a
// synchronous repaint of the whole window here would paint it twice a click.
void Board4DWindow::repaintNow() { showState(); }

void Board4DWindow::pause(Millis length) {
    showState();
    forms::Wait(static_cast<int>(length.count()), forms::WaitMode::DropInput);
}

void Board4DWindow::flashPause(Millis length) {
    showState();
    forms::Wait(static_cast<int>(length.count()), forms::WaitMode::LetEventsRun);
}

void Board4DWindow::beep() { forms::Beep(); }

void Board4DWindow::message(const std::string& text) {
    showState();
    window3d::boardBox(Timer1, text);
}

Answer Board4DWindow::question(const std::string& text, const std::string& title) {
    showState();
    const int answer =
        window3d::boardBox(Timer1, text, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, title);
    return answer == forms::vbYes ? Answer::Yes : Answer::No;
}

void Board4DWindow::startCountdown() { Timer1.Enabled(true); }

void Board4DWindow::stopCountdown() { Timer1.Enabled(false); }

void Board4DWindow::clearCountdown() {
    Timer1.Enabled(false);
    window3d::showTimeLeft(Picture5, Picture6, state.suddenDeathLimit, state.suddenDeathLimit);
}

void Board4DWindow::endProgram() { forms::End(); }

board4d::CheckMarks Board4DWindow::checkMarks() {
    board4d::CheckMarks marks;
    marks.mode = game[2].Checked()   ? GameMode::Hexaro
                 : game[1].Checked() ? GameMode::Duaro
                                     : GameMode::Novaro;
    marks.onePlayer = ip[0].Checked();
    marks.noTimeLimit = sd[1].Checked();
    marks.cheat = cht.Checked();
    marks.halfLevel = opmen[8].Checked();
    marks.accurateView = showfour.Checked();
    marks.minimizeFatness = gdr.Checked();
    return marks;
}

void Board4DWindow::cumulativeScoresCommand() {
    showState();
    cuscore_Click();
}

} // namespace game::window4d
