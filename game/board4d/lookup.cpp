/*
 * Matches colours on the drawing to edges, either to look positions up or to redraw taken edges.
 * Both findPositions and afterturner rely on scanPositions, which passes each hit to a callback. A
 * turn changes the main-view colours and so where an edge lies, which is why a scan must come
 * after the recolouring.
 */
#include "game/board4d/lookup.h"

#include "game/board4d/tesseract.h"

namespace game::board4d {

void scanPositions(const LineAccess& lines, const std::array<Colour, 3>& t,
                   const std::function<void(int)>& found) {
    for (int p = 1; p <= kPositions; ++p) {
        const auto& [a, b, c] = positionLines(p);
        const Colour x = lines.colour(a);
        std::array<std::array<Colour, 2>, 2> tests;
        // An edge's three colours differ, so at most one of the two tests holds and a position is
        // reported once. For edge 1 (red, black, yellow), a yellow line A leaves black-red and
        // red-black to try.
        if (x == t[0])
            tests = {{{t[1], t[2]}, {t[2], t[1]}}};
        else if (x == t[1])
            tests = {{{t[0], t[2]}, {t[2], t[0]}}};
        else if (x == t[2])
            tests = {{{t[1], t[0]}, {t[0], t[1]}}};
        else
            continue;
        for (const auto& [first, second] : tests)
            if (lines.colour(b) == first && lines.colour(c) == second) found(p);
    }
}

FoundPositions findPositions(const LineAccess& lines, const std::array<int, 4>& edges) {
    FoundPositions result;
    for (int edge : edges) {
        // Spare slots hold 0, and edgeColours asserts on a number out of range.
        if (edge < 1 || edge > kEdges) continue;
        scanPositions(lines, edgeColours(edge), [&](int p) {
            // The list keeps the first four; the count and the last position go on.
            if (result.count < static_cast<int>(result.positions.size()))
                result.positions[static_cast<std::size_t>(result.count)] = p;
            ++result.count;
            result.last = p;
        });
    }
    return result;
}

void afterturner(LineAccess& lines, const std::array<Owner, 33>& edgeOwner) {
    // Everything is cleared first, or markers would stay at positions the taken edges have left.
    for (int p = 1; p <= kPositions; ++p) {
        lines.setVisible({LineArray::Pow, p}, false);
        lines.setVisible({LineArray::Slam, p}, false);
    }
    for (int i = 1; i <= 12; ++i)
        for (int view = 1; view <= kViews; ++view) {
            lines.setWidth({mainView(view), i}, 1);
            lines.setWidth({secondView(view), i}, 1);
        }
    for (int edge = 1; edge <= kEdges; ++edge) {
        const Owner owner = edgeOwner[static_cast<std::size_t>(edge)];
        if (owner == Owner::None) continue;
        // The callback changes main-view widths but not main-view colours, so the running scan is
        // not disturbed.
        scanPositions(lines, edgeColours(edge), [&](int p) {
            const LineRef pow{LineArray::Pow, p}, slam{LineArray::Slam, p};
            lines.setVisible(pow, true);
            lines.setWidth(pow, 7);
            lines.setVisible(slam, true);
            lines.setWidth(slam, 6);
            lines.setColour(pow, owner == Owner::Red ? kRedLine : kBlueLine);
            lines.setColour(slam, lines.colour(pow));
            for (const LineRef& line : positionLines(p)) lines.setWidth(line, 4);
            for (const LineRef& line : positionLines(p)) lines.setWidth(twin(line), secondViewTakenWidth(p));
        });
    }
}

} // namespace game::board4d
