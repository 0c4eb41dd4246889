/*
 * Carries a move from its input to the board state. enterCode turns text into a line number and
 * joins the path of a click in claimLine, which checks the line, switches the turn, stores the
 * owner, lists the move, enters it in the unit tables through record and last of all starts
 * aftermove. newGame resets the same shared state and starts a pass itself when Red opens.
 */
#include "game/board3d/rules.h"

#include "game/board3d/notation.h"
#include "game/shared/scoring.h"

namespace game::board3d {
ClaimResult Rules::claimLine(int line, MoveSource source) {
    if (source == MoveSource::Click) effects_.closePanelsForClick();
    if (line < 1 || line > kLines) return ClaimResult::NoMatch;
    // Leaves before the turn toggle is touched, so the same side is still to move.
    if (state_.lineOwner[line] != Owner::None) {
        invalidmove();
        return ClaimResult::Taken;
    }

    auto& s = state_;
    Colour colour;
    // The toggle names the side to move, 1 for Red and 0 for Blue, and is flipped at once: after
    // Blue's line it reads 1.
    if (s.turnToggle == 1) {
        s.turnToggle = 0;
        colour = kRedLine;
        s.redTurnShown = false;
        s.blueTurnShown = true;
        s.currentPlayer = Owner::Red;
    } else {
        s.turnToggle = 1;
        colour = kBlueLine;
        s.redTurnShown = true;
        s.blueTurnShown = false;
        s.currentPlayer = Owner::Blue;
    }
    effects_.paintInverse(line, inverseColour(s.statusColour));
    s.mainLines[line] = s.reverseLines[line] = {5, colour};
    effects_.paintLine(line);
    s.lineOwner[line] = s.currentPlayer;

    s.fromLabel = fromLabel(line);
    s.toLabel = toLabel(line);
    if (source == MoveSource::Click) {
        // Only a clicked move is kept for the clipboard, and copied only in a two-player game.
        s.lastCode = lineCode(line);
        if (!effects_.checkMarks().onePlayer) {
            effects_.focus(Focus::MoveCode);
            effects_.copyToClipboard(s.lastCode);
        }
    }
    // Both labels must be set by now, and a click clears fromLabel only after this entry has used
    // it. The number is the list's size plus one, so the first move after New is 1.
    s.movesList.push_back(movesListLine(static_cast<int>(s.movesList.size()) + 1, s.fromLabel, s.toLabel,
                                        moveTag(s.currentPlayer)));
    if (source == MoveSource::Click) s.fromLabel.clear();
    // Has to come before the pass, because chooseComputerMove counts drawn sides from the unit
    // tables.
    record(line, s.currentPlayer, s.gameMode);
    aftermove();
    return ClaimResult::Played;
}

ClaimResult Rules::enterCode(std::string_view text) {
    const auto line = lineFromCode(text);
    if (!line) return ClaimResult::NoMatch;
    return claimLine(*line, MoveSource::Typed);
}

void Rules::invalidmove() {
    state_.fromLabel = kSixBlanks;
    effects_.focus(Focus::Away);
    effects_.message("   Invalid move!");
    state_.entryText.clear();
    effects_.focus(Focus::MoveEntry);
}

void Rules::record(int line, Owner side, GameMode mode) {
    if (mode == GameMode::Hexaro) {
        for (const Slot& slot : cubeSlots(line)) state_.cubeEdgeOwner[slot.unit][slot.index] = side;
    } else {
        for (const Slot& slot : squareSlots(line)) state_.squareSideOwner[slot.unit][slot.index] = side;
    }
}

void Rules::newGame() {
    auto& s = state_;
    // The last game's countdown ends with it: a new game starts with none running, or with a
    // full one once the computer has opened.
    effects_.clearCountdown();
    s.timeLeft = s.timeLimit;
    // Flipped before it is tested below: 1 becomes 0 and Red opens, then the next New makes it 1
    // and Blue opens.
    s.starterToggle = s.starterToggle == 0 ? 1 : 0;
    s.menusEnabled = true;
    for (int line = 1; line <= kLines; ++line)
        s.mainLines[line] = s.reverseLines[line] = {1, layoutColour(line)};
    s.lineOwner = {};
    s.squareSideOwner = {};
    s.cubeEdgeOwner = {};
    s.unitScored = {};
    s.blueScore = s.redScore = s.bluePoints = s.redPoints = 0;
    s.movesList.clear();
    s.turnToggle = 0;
    s.blueTurnShown = true; // Blue opens unless Red's opening move below moves the mark
    s.redTurnShown = false;
    s.statusColour = kBlueStatus;
    s.statusText = kOpeningStatus;
    s.movesLeft = kLines;
    effects_.boardReset();
    if (s.starterToggle == 0) {
        // The pass starts with no line drawn and Red to move, so it has to follow the whole reset.
        s.turnToggle = 1;
        aftermove();
    }
}

// The time is refilled first, so the countdown starts from the full limit.
void Rules::armCountdown() {
    state_.timeLeft = state_.timeLimit;
    effects_.startCountdown();
}

} // namespace game::board3d
