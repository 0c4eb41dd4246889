// The after-move pass of the 4D board, its flashes and the computer's moves inside it.
#include "game/board4d/computer_player.h"
#include "game/board4d/rules.h"
#include "game/shared/game_over.h"
#include "game/shared/scoring.h"

#include <vector>

namespace game::board4d {
namespace {

bool Board3DWindow(const CheckMarks& marks) { return marks.mode == GameMode::Hexaro; }

int unitSize(GameMode mode) { return mode == GameMode::Hexaro ? kCubeEdges : kSquareSides; }

int unitEdge(GameMode mode, int unit, int j) {
    return mode == GameMode::Hexaro ? cubeEdge(unit, j) : squareEdge(unit, j);
}

// Novaro and Hexaro count every drawn side, Duaro only the mover's.
std::vector<int> newlyComplete(const BoardState& s, GameMode mode) {
    const bool cubes = mode == GameMode::Hexaro;
    std::vector<int> complete;
    for (int u = 1; u <= (cubes ? kCubes : kSquares); ++u) {
        int count = 0;
        for (int j = 1; j <= unitSize(mode); ++j) {
            const Owner owner = cubes ? s.cubeEdgeOwner[u][j] : s.squareSideOwner[u][j];
            count += mode == GameMode::Duaro ? owner != Owner::None && owner == s.currentPlayer
                                             : owner != Owner::None;
        }
        if (count == unitSize(mode) && !s.unitScored[u]) complete.push_back(u);
    }
    return complete;
}

// At the half level the game ends once only the closed edges 1, 4, 6 and 26 are left.
bool gameOver(const BoardState& s, bool halfLevel) {
    for (int e = 1; e <= kEdges; ++e)
        if (s.edgeOwner[e] == Owner::None && !(halfLevel && isHalfLevelEdge(e))) return false;
    return true;
}

LineRef pow(int position) { return {LineArray::Pow, position}; }
LineRef slam(int position) { return {LineArray::Slam, position}; }

void resetCheatDiagram(LineAccess& lines) {
    for (int p = 1; p <= kPositions; ++p) {
        lines.setStyle(cheatLine(p), LineStyle::Solid);
        lines.setWidth(cheatLine(p), 1);
    }
}

} // namespace

void Rules::aftermove() {
    PassGuard guard(passDepth_);
    auto& s = state_;
    effects_.stopCountdown();
    s.menusEnabled = false;
    if (!effects_.checkMarks().cheat) resetCheatDiagram(lines_);

    // Each round after the first follows a computer move that completed a unit and took a free
    // edge, so the rounds end by the time the board is full.
    for (int round = 0; round <= kEdges; ++round) {
        const CheckMarks marks = effects_.checkMarks();
        const std::vector<int> complete = newlyComplete(s, marks.mode);
        const int n = static_cast<int>(complete.size());
        if (n > 0) armCountdown(marks);
        const Settlement settled = settleMove(n, marks.mode, s.turnToggle);
        s.turnToggle = settled.turnToggle;
        if (settled.scorer != Owner::None) (settled.scorer == Owner::Red ? s.redScore : s.blueScore) += n;
        if (settled.redTurnShown) {
            s.redTurnShown = *settled.redTurnShown;
            s.blueTurnShown = !*settled.redTurnShown;
        }
        if (settled.statusColour) s.statusColour = *settled.statusColour;
        s.statusText = settled.statusText;
        if (n == 0) armCountdown(marks);
        for (int unit : complete) flashScoredUnit(unit, marks);

        if (gameOver(s, marks.halfLevel)) {
            endGame();
            return;
        }
        effects_.powrefresh();
        if (marks.onePlayer && s.turnToggle == 1 && computerMove(marks) == ComputerResult::Completed)
            continue;
        return;
    }
}

void Rules::flashScoredUnit(int unit, const CheckMarks& marks) {
    auto& s = state_;
    s.unitScored[unit] = true;
    const int size = unitSize(marks.mode);
    // Markers belong to positions: each edge is looked up where it lies now; one found nowhere
    // has no marker to flash.
    for (int j = 1; j <= size; ++j) {
        const int position = lookupPosition(unitEdge(marks.mode, unit, j));
        s.flashEdges[j] = position;
        s.flashColours[j] = position == 0 ? 0 : lines_.colour(pow(position));
    }
    for (int step = 0; step < 2; ++step) {
        flashon(unit, size, marks.cheat);
        effects_.repaintNow();
        effects_.flashPause(kFlashStep);
        flashoff(unit, size, marks.cheat);
        if (step == 0) {
            effects_.repaintNow();
            effects_.flashPause(kFlashStep);
        }
    }
    if (marks.accurateView) losefour();
}

void Rules::flashon(int unit, int size, bool cheat) {
    const GameMode mode = size == kCubeEdges ? GameMode::Hexaro : GameMode::Novaro;
    for (int i = 1; i <= size; ++i) {
        const int position = state_.flashEdges[i];
        if (position == 0) continue;
        lines_.setColour(pow(position), kFlashGreen);
        lines_.setColour(slam(position), kFlashGreen);
    }
    // The cheat diagram has one line an edge, so a unit flashes the lines of its own edges.
    if (cheat)
        for (int j = 1; j <= size; ++j) {
            const int edge = unitEdge(mode, unit, j);
            lines_.setColour(cheatLine(edge), cheatFlashColour(edge));
        }
}

void Rules::flashoff(int unit, int size, bool cheat) {
    const GameMode mode = size == kCubeEdges ? GameMode::Hexaro : GameMode::Novaro;
    for (int i = 1; i <= size; ++i) {
        const int position = state_.flashEdges[i];
        if (position == 0) continue;
        lines_.setColour(pow(position), state_.flashColours[i]);
        lines_.setColour(slam(position), state_.flashColours[i]);
    }
    if (cheat)
        for (int j = 1; j <= size; ++j) {
            const int edge = unitEdge(mode, unit, j);
            lines_.setColour(cheatLine(edge), cheatOwnColour(edge));
        }
}

void Rules::endGame() {
    auto& s = state_;
    if (!askToPlayAgain(effects_)) return;
    effects_.cumulativeScoresCommand();
    logRound(s.roundsList, s.blueTotal, s.redTotal, s.blueScore, s.redScore);
    // New may run a pass of its own when Red starts; this pass touches nothing after it.
    newGame();
}

Rules::ComputerResult Rules::computerMove(const CheckMarks& marks) {
    auto& s = state_;
    if (marks.mode == GameMode::Duaro) return ComputerResult::Ended;
    const ComputerChoice choice = chooseComputerEdge(s, marks.mode, marks.halfLevel, random_);
    s.turnToggle = 0;
    if (choice.edge == 0) {
        // Only the closed half-level edges are free; the end test has already ended such a game.
        return ComputerResult::Ended;
    }
    if (choice.completes) {
        if (Board3DWindow(marks))
            hexaroHighlight(choice.edge);
        else
            findclik({choice.edge, 0, 0, 0});
        record(choice.edge, Owner::Red, marks.mode);
        return ComputerResult::Completed;
    }
    findclik({choice.edge, 0, 0, 0});
    armCountdown(marks);
    record(choice.edge, Owner::Red, marks.mode);
    s.redTurnShown = false;
    s.blueTurnShown = true;
    s.statusColour = kBlueStatus;
    s.statusText = "No score    Blue's turn.";
    return ComputerResult::Ended;
}

// A cube-completing edge is played, then its marker stays green for just over a second more.
void Rules::hexaroHighlight(int edge) {
    const int position = lookupPosition(edge);
    if (position != 0) lines_.setWidth(pow(position), 20);
    findclik({edge, 0, 0, 0});
    if (position == 0) return;
    effects_.repaintNow();
    lines_.setColour(pow(position), kFlashGreen);
    effects_.powrefresh();
    effects_.pause(kComputerPause);
    lines_.setColour(pow(position), kRedLine);
    lines_.setWidth(pow(position), 7);
}

} // namespace game::board4d
