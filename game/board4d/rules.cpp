/*
 * Turns clicks, lookups and rotations into changes of the shared board state and of the lines. A
 * click is resolved from line colours to an edge, its marker is drawn, its ownership is stored,
 * and then aftermove runs on the updated records. New clears the same records before either side
 * opens. Rotation leaves the ownership alone and redraws it from edgeOwner.
 */
#include "game/board4d/rules.h"

#include "game/board4d/computer_player.h"
#include "game/board4d/lookup.h"
#include "game/shared/scoring.h"

namespace game::board4d {
namespace {

LineRef pow(int position) { return {LineArray::Pow, position}; }
LineRef slam(int position) { return {LineArray::Slam, position}; }

} // namespace

ClickResult Rules::playPosition(int position) {
    auto& s = state_;
    const auto& [a, b, c] = positionLines(position);
    const auto edge = identifyEdge(lines_.colour(a), lines_.colour(b), lines_.colour(c));
    effects_.repaintNow();
    if (!edge) return ClickResult::NoEdge;
    if (s.edgeOwner[*edge] != Owner::None) return ClickResult::Taken;
    Colour mover;
    // A turnToggle of 1 means Red moves now, 0 means Blue. currentPlayer names the side making
    // this move, and must be set before gridbang, which copies it into the records.
    if (s.turnToggle == 1) {
        s.turnToggle = 0;
        mover = kRedLine;
        s.redTurnShown = false;
        s.blueTurnShown = true;
        s.currentPlayer = Owner::Red;
    } else {
        s.turnToggle = 1;
        mover = kBlueLine;
        s.redTurnShown = true;
        s.blueTurnShown = false;
        s.currentPlayer = Owner::Blue;
    }
    // Markers belong to the position; the records to the edge.
    lines_.setVisible(pow(position), true);
    lines_.setColour(pow(position), mover);
    lines_.setWidth(pow(position), 7);
    lines_.setVisible(slam(position), true);
    lines_.setColour(slam(position), mover);
    lines_.setWidth(slam(position), 6);
    backoff();
    effects_.repaintNow();
    gridbang(*edge);
    // The owner has to be stored before the pass, so that aftermove starts from a board that
    // includes this move.
    s.edgeOwner[*edge] = s.currentPlayer;
    aftermove();
    return ClickResult::Played;
}

void Rules::gridbang(int edge) {
    backoff();
    // Six records change for one edge. Edge 1 is side 1 of squares 1 and 5, side 2 of square 16,
    // and entry 1 of cubes 1, 2 and 3.
    for (const Slot& slot : squareSlots(edge))
        state_.squareSideOwner[slot.unit][slot.index] = state_.currentPlayer;
    for (const Slot& slot : cubeSlots(edge))
        state_.cubeEdgeOwner[slot.unit][slot.index] = state_.currentPlayer;
}

void Rules::record(int edge, Owner side, GameMode mode) {
    state_.edgeOwner[edge] = side;
    // Unlike gridbang, this writes the units of one kind: cubes in Hexaro, squares in any other
    // mode.
    if (mode == GameMode::Hexaro) {
        for (const Slot& slot : cubeSlots(edge)) state_.cubeEdgeOwner[slot.unit][slot.index] = side;
    } else {
        for (const Slot& slot : squareSlots(edge)) state_.squareSideOwner[slot.unit][slot.index] = side;
    }
}

void Rules::newGame() {
    auto& s = state_;
    // The last game's countdown ends with it: a new game starts with none running, or with a
    // full one once the computer has opened.
    effects_.clearCountdown();
    s.timeRemaining = s.suddenDeathLimit;
    for (int i = 1; i <= 12; ++i)
        for (int view = 1; view <= kViews; ++view) {
            lines_.setWidth({mainView(view), i}, 1);
            lines_.setWidth({secondView(view), i}, 1);
        }
    quecheat();
    // The opener alternates: 1 becomes 0 and the game starts with a pass at turnToggle 1, while 0
    // becomes 1 and Blue is to move.
    s.starterToggle = s.starterToggle == 0 ? 1 : 0;
    s.currentPlayer = Owner::None;
    s.blueScore = 0;
    s.menusEnabled = true;
    s.redScore = 0;
    for (int p = 1; p <= kPositions; ++p) {
        lines_.setVisible(pow(p), false);
        lines_.setVisible(slam(p), false);
    }
    s.edgeOwner = {};
    s.squareSideOwner = {};
    s.unitScored = {};
    s.cubeEdgeOwner = {};
    if (s.starterToggle == 0) {
        s.turnToggle = 1;
        aftermove();
    } else {
        // Blue opens: the mark and the status line both say so, whoever moved last before.
        s.turnToggle = 0;
        s.blueTurnShown = true;
        s.redTurnShown = false;
        s.statusText = kOpeningStatus;
        s.statusColour = kBlueStatus;
    }
}

void Rules::findclik(const std::array<int, 4>& edges) {
    const FoundPositions found = findPositions(lines_, edges);
    // A single match goes to goclick and leaves foundPosition as it was. Several matches are never
    // played; the last one is published.
    if (!state_.lookupOnly && found.count == 1)
        effects_.goclick(found.positions[0]);
    else
        state_.foundPosition = found.count == 0 ? 0 : found.last;
}

int Rules::lookupPosition(int edge) {
    // Without this flag a single match would be handed to goclick instead of being published.
    state_.lookupOnly = true;
    findclik({edge, 0, 0, 0});
    state_.lookupOnly = false;
    return state_.foundPosition;
}

TurnAvailability Rules::turnPress(TurnCounters& counters, const CubeColours& home, RotationFrame frame,
                                  int button) {
    // A turn passes visibility on with the cubes, so lines hidden by losefour must be shown first.
    // Otherwise a +1 step through views 1 to 4 would carry the hidden state of L3(2) to L2(2), a
    // line the accurate view does not cover.
    getfour();
    const TurnAvailability availability = turn(lines_, counters, home, frame, button);
    afterturner(lines_, state_.edgeOwner);
    // afterturner widens the taken lines and shows their markers, so both the width reset and the
    // hiding have to follow it.
    backoff();
    if (effects_.checkMarks().accurateView) losefour();
    return availability;
}

void Rules::backoff() {
    // Marker widths are left alone, so the markers of taken edges stay thick even with this mark
    // on.
    if (!effects_.checkMarks().minimizeFatness) return;
    for (int view = 1; view <= kViews; ++view)
        for (int i = 1; i <= 12; ++i) {
            lines_.setWidth({mainView(view), i}, 1);
            lines_.setWidth({secondView(view), i}, 1);
        }
}

void Rules::losefour() {
    for (const LineRef& marker : accurateViewMarkers()) lines_.setVisible(marker, false);
    for (const LineRef& line : accurateViewLines()) lines_.setVisible(line, false);
}

void Rules::getfour() {
    // Markers are not shown here, since that would mark free positions too; afterturner brings
    // back those of taken edges.
    for (const LineRef& line : accurateViewLines()) lines_.setVisible(line, true);
}

void Rules::quecheat() {
    const LineStyle style = effects_.checkMarks().cheat ? LineStyle::Dotted : LineStyle::Solid;
    for (int p = 1; p <= kPositions; ++p) {
        lines_.setWidth(cheatLine(p), 1);
        lines_.setStyle(cheatLine(p), style);
    }
}

void Rules::armCountdown(const CheckMarks& marks) {
    // When either condition holds, timeRemaining keeps its value and no countdown is started.
    if (marks.noTimeLimit || !marks.onePlayer) return;
    state_.timeRemaining = state_.suddenDeathLimit;
    effects_.startCountdown();
}

} // namespace game::board4d
