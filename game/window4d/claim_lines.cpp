/*
 * Draws a claimed position by setting width, style, colour and visibility on lines reached through
 * LineAccess, and keeps no state of its own. claimViewLines writes the width that positionDrawn
 * reads back, so the line itself records that a position is taken. For the computer's move the
 * caller highlights the markers, pauses, settles them, and then claims the lines unless they are
 * already drawn.
 */
#include "game/window4d/claim_lines.h"

#include "game/board4d/tesseract.h"

namespace game::window4d {

using board4d::LineArray;
using board4d::LineStyle;

std::optional<int> edgeAt(const board4d::LineAccess& lines, int position) {
    const auto& [a, b, c] = board4d::positionLines(position);
    return board4d::identifyEdge(lines.colour(a), lines.colour(b), lines.colour(c));
}

bool positionDrawn(const board4d::LineAccess& lines, int position) {
    return lines.look(board4d::positionLines(position)[0]).width == 4;
}

void claimViewLines(board4d::LineAccess& lines, int position) {
    const auto& main = board4d::positionLines(position);
    for (const auto& line : main) lines.setWidth(line, 4);
    // The twin's width can differ from 4, so positionDrawn has to read a main-view line.
    for (const auto& line : main)
        lines.setWidth(board4d::twin(line), board4d::secondViewTakenWidth(position));
}

void claimCheatLine(board4d::LineAccess& lines, int position) {
    lines.setStyle(board4d::cheatLine(position), LineStyle::Solid);
    lines.setWidth(board4d::cheatLine(position), 2);
}

void highlightMarkers(board4d::LineAccess& lines, int position) {
    const board4d::LineRef pow{LineArray::Pow, position};
    const board4d::LineRef slam{LineArray::Slam, position};
    lines.setVisible(pow, true);
    lines.setWidth(pow, 20);
    lines.setColour(pow, kFlashGreen);
    lines.setVisible(slam, true);
    lines.setWidth(slam, 10);
    lines.setColour(slam, kFlashGreen);
}

// Visibility is not set here, so highlightMarkers must have run first.
void settleMarkers(board4d::LineAccess& lines, int position) {
    const board4d::LineRef pow{LineArray::Pow, position};
    const board4d::LineRef slam{LineArray::Slam, position};
    lines.setWidth(pow, 7);
    lines.setColour(pow, kRedLine);
    lines.setWidth(slam, 6);
    lines.setColour(slam, kRedLine);
}

} // namespace game::window4d
