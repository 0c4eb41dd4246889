#pragma once
// What the 4D rules ask of the window beyond the state and the lines they change.
#include "game/shared/game_effects.h"
#include "game/shared/sides.h"

namespace game::board4d {

// The menu check marks, read at every counting step.
struct CheckMarks {
    GameMode mode = GameMode::Novaro;
    bool onePlayer = true;
    bool noTimeLimit = false;
    bool cheat = false;
    bool halfLevel = false;
    // "Show it in 4D accurately": the far cubes' lines and markers stay hidden.
    bool accurateView = false;
    // "Minimize fatness of lines": view lines go back to width 1 after each move.
    bool minimizeFatness = false;
};

class BoardEffects : public GameEffects {
public:
    virtual CheckMarks checkMarks() = 0;
    // Draws the computer's move at a position: its markers green for just over a second, then
    // red, and its lines taken-wide unless they already are.
    virtual void goclick(int position) = 0;
    // Repaints the markers at once.
    virtual void powrefresh() = 0;
    // A wait between the flashes of a completed unit; the window lets other events run in it.
    virtual void flashPause(Millis length) { pause(length); }
    // Display > Cumulative scores: shows the rounds panel.
    virtual void cumulativeScoresCommand() = 0;
};

} // namespace game::board4d
