#pragma once
// What the 3D rules ask of the window beyond the state they change.
#include "game/shared/colours.h"
#include "game/shared/game_effects.h"
#include "game/shared/sides.h"

#include <span>
#include <string>

namespace game::board3d {

// The menu check marks a pass reads as it starts.
struct CheckMarks {
    GameMode mode = GameMode::Novaro;
    bool onePlayer = true;
    bool noTimeLimit = false;
    bool sound = true;
    bool cumulativeScores = false;
    // Cheat shows the free-line counter.
    bool cheat = false;
};

// Where the keyboard focus goes.
enum class Focus {
    Away,      // the off-screen button that takes the focus from the board
    MoveEntry, // the typed-move box
    MoveCode,  // the hidden box holding the last clicked move's code
};

// The inverse view draws a move in the status line's colour, Red's status colour as Red's line colour.
inline Colour inverseColour(Colour status) { return status == kRedStatus ? kRedLine : status; }

class BoardEffects : public GameEffects {
public:
    virtual CheckMarks checkMarks() = 0;

    // Line n of the main and reverse views takes its look from the state.
    virtual void paintLine(int line) = 0;
    // The inverse view draws line n 5 wide in `colour`.
    virtual void paintInverse(int line, Colour colour) = 0;
    // The unit's main-view lines take their flash colour, then their saved colours, each painted at once.
    virtual void flashunit(std::span<const int> lines) = 0;
    virtual void restoreunit(std::span<const int> lines) = 0;

    virtual void focus(Focus target) = 0;
    // The end of a pass for a person to move: "Enter" becomes the default button.
    virtual void enterIsDefault() = 0;
    // In a two-player game a clicked move's code goes to the clipboard.
    virtual void copyToClipboard(const std::string& code) = 0;

    // A click on the board closes the cumulative-scores and moves panels (and gives the window
    // its normal size when the scores were shown without an extra view) and unchecks the scores item.
    virtual void closePanelsForClick() = 0;
    // The cumulative-scores panel during a flash: hidden, then shown again if its item is checked.
    virtual void hideScoresPanel() = 0;
    virtual void restoreScoresPanel() = 0;
    // Display > Cumulative scores, as chosen from the menu.
    virtual void cumulativeScoresCommand() = 0;
    // New: the moves panel hidden, the window shown, menus re-marked and everything repainted from the state.
    virtual void boardReset() = 0;
};

} // namespace game::board3d
