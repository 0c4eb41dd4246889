#pragma once
// The sudden-death countdown both board windows run: each tick takes 100 ms off, the cover slides
// in from the right of the time bar to the share of the limit still left, and below 0 the player
// loses.
#include "platform/forms/picturebox.h"
#include "platform/forms/timer.h"

#include <string>

namespace game::window3d {

inline constexpr int kCountdownStep = 100;

// The cover's left edge on a bar `barWidth` twips wide, in floating point: 19900 of 20000 on a
// bar of 3690 gives 3671.55.
inline double coverLeft(int timeLeft, int timeLimit, int barWidth) {
    return static_cast<double>(timeLeft) / timeLimit * barWidth;
}

// Slides the cover inside the bar to the time left, on the whole-twip grid.
void showTimeLeft(forms::PictureBox& bar, forms::PictureBox& cover, int timeLeft, int timeLimit);

// A box of the game's own over a board (OK only, without a title of its own, unless given): the
// countdown stands still while it is up and runs on from where it stood once it goes.
int boardBox(forms::Timer& countdown, const std::string& prompt, int buttons = 0,
             const std::string& title = "");

// The time ran out: the timer stops first, so "You lose." shows once, and the program ends when
// it is closed.
void loseOnTime(forms::Timer& timer);

} // namespace game::window3d
