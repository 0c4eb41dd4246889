// The after-move pass of the 3D board and the computer's moves inside it.
#include "game/board3d/computer_player.h"
#include "game/board3d/notation.h"
#include "game/board3d/rules.h"
#include "game/shared/game_over.h"
#include "game/shared/scoring.h"

#include <array>
#include <vector>

namespace game::board3d {
namespace {

// Units are numbered 1 to units and the lines within one 1 to size; slot 0 of the state's arrays
// stays unused.
struct ModeUnits {
    int units;
    int size;
};

ModeUnits unitsOf(GameMode mode) {
    return mode == GameMode::Hexaro ? ModeUnits{kCubes, kCubeEdges} : ModeUnits{kSquares, kSquareSides};
}

int unitLine(GameMode mode, int unit, int index) {
    return mode == GameMode::Hexaro ? cubeLine(unit, index) : squareLine(unit, index);
}

// The lines of each unit that count: Novaro and Hexaro any owner's, Duaro only the mover's.
std::vector<int> newlyComplete(const BoardState& s, GameMode mode) {
    const ModeUnits m = unitsOf(mode);
    std::vector<int> complete;
    for (int u = 1; u <= m.units; ++u) {
        int count = 0;
        for (int j = 1; j <= m.size; ++j) {
            const Owner owner = mode == GameMode::Hexaro ? s.cubeEdgeOwner[u][j] : s.squareSideOwner[u][j];
            // currentPlayer is None until a person has moved, so without the second test unowned
            // lines would count as the mover's in Duaro.
            if (mode == GameMode::Duaro ? owner == s.currentPlayer && owner != Owner::None
                                        : owner != Owner::None)
                ++count;
        }
        // A completed unit keeps its owners for the rest of the game; unitScored stops it from
        // scoring again on every later pass.
        if (count == m.size && !s.unitScored[u]) complete.push_back(u);
    }
    return complete;
}

// Indexed by the units one move completes, so n must stay within 0 to 4: two at once add 4000
// points, not twice 1000.
constexpr std::array<int, 5> kPoints = {0, 1000, 4000, 7000, 10000};

} // namespace

// Scores and flashes what the last move completed, then ends the game, lets the computer move or
// hands the board to a person. A computer move that completes a unit goes round again, so it is
// scored by the same steps as a person's.
void Rules::aftermove() {
    PassGuard guard(passDepth_);
    auto& s = state_;
    s.menusEnabled = false;
    effects_.stopCountdown();
    s.entryText.clear();

    // Each round after the first follows a computer move that completed a unit; every such move
    // claims a free line, so the rounds end by the time the board is full.
    for (int round = 0; round <= kLines; ++round) {
        effects_.focus(Focus::Away);
        const CheckMarks marks = effects_.checkMarks();
        const bool duaro = marks.mode == GameMode::Duaro;
        const bool countdown = !marks.noTimeLimit && marks.onePlayer;

        const std::vector<int> complete = newlyComplete(s, marks.mode);
        const int n = static_cast<int>(complete.size());
        // The countdown is armed once a round: before showScore changes the turn and status when
        // the move scored, after it when it did not.
        if (n > 0 && countdown) armCountdown();
        showScore(n, marks);
        if (n == 0 && countdown) armCountdown();
        for (int unit : complete) flashScoredUnit(unit, marks.mode, marks.sound);

        const int freeLines = s.freeLines();
        s.movesLeft = freeLines;
        if (freeLines == 0) {
            endGame();
            return;
        }
        effects_.repaintNow();

        // showScore has already settled turnToggle, so this tests who moves after the scoring. In
        // Duaro the computer never moves, even with onePlayer checked.
        if (s.turnToggle == 1 && marks.onePlayer && !duaro) {
            if (computerMove(marks, freeLines) == ComputerResult::Completed) continue;
            return;
        }
        // A person moves next.
        s.entryColour = s.statusColour;
        effects_.enterIsDefault();
        effects_.focus(Focus::MoveEntry);
        return;
    }
}

void Rules::showScore(int n, const CheckMarks& marks) {
    auto& s = state_;
    // settleMove decides the scorer and the next turn; its optional fields, when empty, leave the
    // turn marks and the status colour as they were.
    const Settlement settled = settleMove(n, marks.mode, s.turnToggle);
    s.turnToggle = settled.turnToggle;
    if (settled.scorer != Owner::None) {
        const bool red = settled.scorer == Owner::Red;
        (red ? s.redScore : s.blueScore) += n;
        (red ? s.redPoints : s.bluePoints) += kPoints[n];
        s.fromLabel = kSixBlanks;
    }
    if (settled.redTurnShown) {
        s.redTurnShown = *settled.redTurnShown;
        s.blueTurnShown = !*settled.redTurnShown;
    }
    if (settled.statusColour) s.statusColour = *settled.statusColour;
    s.statusText = settled.statusText;
}

void Rules::flashScoredUnit(int unit, GameMode mode, bool sound) {
    auto& s = state_;
    s.unitScored[unit] = true;
    const int size = unitsOf(mode).size;
    // Saves the colours before any line turns green. Each unit is restored before the next one is
    // flashed, so a line shared by two completed units is saved in its real colour both times.
    for (int i = 1; i <= size; ++i) {
        s.flashLines[i] = unitLine(mode, unit, i);
        s.flashColours[i] = s.mainLines[s.flashLines[i]].colour;
    }
    const std::span<const int> lines(s.flashLines.data() + 1, static_cast<std::size_t>(size));
    if (sound) effects_.beep();
    effects_.hideScoresPanel();
    for (int line : lines) s.mainLines[line].colour = kFlashGreen;
    effects_.flashunit(lines);
    effects_.repaintNow();
    effects_.pause(mode == GameMode::Hexaro ? kCubeFlash : kSquareFlash);
    for (int i = 1; i <= size; ++i) s.mainLines[s.flashLines[i]].colour = s.flashColours[i];
    effects_.restoreunit(lines);
    effects_.repaintNow();
    effects_.restoreScoresPanel();
}

void Rules::endGame() {
    auto& s = state_;
    // A refusal leaves the finished board and its scores in place, and the round is not logged.
    if (!askToPlayAgain(effects_)) return;
    effects_.cumulativeScoresCommand();
    logRound(s.roundsList, s.blueTotal, s.redTotal, s.blueScore, s.redScore);
    // New may run a pass of its own when Red starts; this pass touches nothing after it.
    newGame();
}

Rules::ComputerResult Rules::computerMove(const CheckMarks& marks, int freeLines) {
    auto& s = state_;
    const ComputerChoice choice = chooseComputerMove(s, marks.mode, random_);
    // The turn passes to Blue before the line is drawn; after a completing move, the next round's
    // showScore settles the turn again from this value.
    s.turnToggle = 0;
    if (choice.line == 0) return ComputerResult::Ended;
    // A completing move leaves the counter, turn marks and status to the next round. Other moves
    // get no further round, so the code below sets them itself.
    if (choice.completes) {
        drawComputerMove(choice.line, marks.mode);
        return ComputerResult::Completed;
    }
    if (choice.noGoodMoves && marks.cheat) effects_.message("No good moves left");
    effects_.pause(kComputerPause);
    // freeLines was counted before this move: with 12 free, the counter goes to 11.
    s.movesLeft = freeLines - 1;
    drawComputerMove(choice.line, marks.mode);
    s.redTurnShown = false;
    s.blueTurnShown = true;
    s.statusColour = kBlueStatus;
    s.statusText = "No score    Blue's turn.";
    return ComputerResult::Ended;
}

void Rules::drawComputerMove(int line, GameMode mode) {
    auto& s = state_;
    // The line shows green at width 5 for the length of the pause, then turns red; the width
    // stays. The inverse view gets its final colour at once, so it is painted only once.
    s.mainLines[line] = s.reverseLines[line] = {5, kFlashGreen};
    effects_.paintLine(line);
    effects_.paintInverse(line, inverseColour(s.statusColour));
    effects_.repaintNow();
    effects_.pause(kComputerPause);
    s.mainLines[line].colour = s.reverseLines[line].colour = kRedLine;
    effects_.paintLine(line);

    s.fromLabel = fromLabel(line);
    s.toLabel = toLabel(line);
    s.lastCode = lineCode(line);
    s.composedMove = s.fromLabel + " to " + s.toLabel;
    const std::string tag = mode == GameMode::Novaro ? moveTag(Owner::Red) : "";
    // The number is the list's length before the push plus one: after six moves this one is number
    // 7.
    s.movesList.push_back(
        movesListLine(static_cast<int>(s.movesList.size()) + 1, s.fromLabel, s.toLabel, tag));
    // freeLines counts from lineOwner, so the line must have its owner before the next round
    // starts.
    s.lineOwner[line] = Owner::Red;
    record(line, Owner::Red, mode);
}

} // namespace game::board3d
