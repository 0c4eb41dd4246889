#pragma once
// The tesseract's quarter turns. Two frames of buttons (External and Internal) hold three pairs
// each; a pair owns a turn counter (0 to 3, 0 home) and a cycle of four cube views. A press moves
// the cubes of its cycle one view along in both drawings: no line moves, the views' lines take
// the colour of the cube they now show and the visibility of the lines they received it from.
// One turn at a time: while a counter is off home only the button that began the turn is usable.
#include "game/board4d/lines.h"
#include "game/shared/colours.h"

#include <array>
#include <cstdint>

namespace game::board4d {

enum class RotationFrame : std::uint8_t { External, Internal };

enum class TurnCounter : std::uint8_t {
    RotationState,
    ExternalLeftRightTurns,
    ExternalSlantTurns,
    InternalLeftRightTurns,
    InternalUpDownTurns,
    InternalSlantTurns,
};
inline constexpr int kTurnCounters = 6;

// A pair of turning buttons: its counter, its frame, the button that steps the counter +1 and the
// one that steps it -1, and its cycle: view cycle[p] shows the home cube of cycle[(p + n) mod 4]
// when the counter holds n.
struct TurnPair {
    TurnCounter counter;
    RotationFrame frame;
    int plusButton;
    int minusButton;
    std::array<int, 4> cycle;
};
const std::array<TurnPair, kTurnCounters>& turnPairs();

// The six counters; all 0 is the home arrangement.
struct TurnCounters {
    std::array<int, kTurnCounters> value{};

    int operator[](TurnCounter counter) const { return value[static_cast<std::size_t>(counter)]; }
    int& operator[](TurnCounter counter) { return value[static_cast<std::size_t>(counter)]; }
    bool frameHome(RotationFrame frame) const;
};

// The controls a frame's turn locks and its homecoming enables again: cube boxes 1 to 8, the
// first `externalButtons` External buttons and the first `internalButtons` Internal buttons.
struct TurnLocks {
    int cubeBoxes;
    int externalButtons;
    int internalButtons;
};
const TurnLocks& turnLocks(RotationFrame frame);

// What a press leaves the controls.
enum class TurnAvailability : std::uint8_t {
    Unchanged,   // the button turns nothing
    AllEnabled,  // the frame is home again: every locked control enabled
    OnlyPressed, // a turn is under way: the locked controls disabled but the pressed button
};

// The home colour of each cube view, entries 1 to 8, as the window recorded them at load.
using CubeColours = std::array<Colour, 12>;

// One press of button `button` of a frame: saves the visibility of line 1 of the view whose cube
// leaves the cycle's end, steps the counter, re-colours the cycle's four views in both drawings
// and passes each line's visibility on with its cube. Buttons that belong to no pair change
// nothing.
TurnAvailability turn(LineAccess& lines, TurnCounters& counters, const CubeColours& home, RotationFrame frame,
                      int button);

} // namespace game::board4d
