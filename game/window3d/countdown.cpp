/*
 * Slides the cover along the time bar, holds the countdown still while a message box is open, and
 * ends the program when time runs out.
 */
#include "game/window3d/countdown.h"

#include "platform/forms/app.h"
#include "platform/forms/dialogs.h"

#include <cmath>

namespace game::window3d {

void showTimeLeft(forms::PictureBox& bar, forms::PictureBox& cover, int timeLeft, int timeLimit) {
    cover.Left(static_cast<int>(std::lround(coverLeft(timeLeft, timeLimit, bar.Width()))));
}

int boardBox(forms::Timer& countdown, const std::string& prompt, int buttons, const std::string& title) {
    const bool running = countdown.Enabled();
    countdown.Enabled(false);
    const int answer = forms::MsgBox(prompt, buttons, title);
    // A countdown that was already off stays off, so a box never starts one.
    if (running) countdown.Enabled(true);
    return answer;
}

void loseOnTime(forms::Timer& timer) {
    // Stopped first, so no further tick can arrive while the box is open.
    timer.Enabled(false);
    forms::MsgBox("You lose.");
    forms::End();
}

} // namespace game::window3d
