// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "game/board4d/rotation.h"

namespace game::board4d {

const std::array<TurnPair, kTurnCounters>& turnPairs() {
    static constexpr std::array<TurnPair, kTurnCounters> kPairs{{
        //  counter                                frame                     +1 -1  cycle
        {TurnCounter::RotationState,          RotationFrame::External, 3, 1, {1, 2, 3, 4}},
        {TurnCounter::ExternalLeftRightTurns, RotationFrame::External, 0, 2, {1, 7, 3, 5}},
        {TurnCounter::ExternalSlantTurns,     RotationFrame::External, 4, 5, {2, 7, 4, 5}},
        {TurnCounter::InternalLeftRightTurns, RotationFrame::Internal, 2, 0, {5, 6, 7, 8}},
        {TurnCounter::InternalUpDownTurns,    RotationFrame::Internal, 3, 1, {2, 8, 4, 6}},
        {TurnCounter::InternalSlantTurns,     RotationFrame::Internal, 4, 5, {1, 6, 3, 8}},
    }};
    return kPairs;
}

const TurnLocks& turnLocks(RotationFrame frame) {
    // An External turn locks its six turning buttons; an Internal one all eight External buttons.
    static constexpr TurnLocks kExternal{8, 6, 6};
    static constexpr TurnLocks kInternal{8, 8, 6};
    return frame == RotationFrame::External ? kExternal : kInternal;
}

// clang-format on

bool TurnCounters::frameHome(RotationFrame frame) const {
    for (const TurnPair& pair : turnPairs())
        if (pair.frame == frame && (*this)[pair.counter] != 0) return false;
    return true;
}

namespace {

const TurnPair* pairOf(RotationFrame frame, int button) {
    for (const TurnPair& pair : turnPairs())
        if (pair.frame == frame && (pair.plusButton == button || pair.minusButton == button)) return &pair;
    return nullptr;
}

// A quarter turn forward or back; four steps one way come home at 0.
int stepped(int n, bool plus) {
    if (plus) return n + 1 >= 4 ? 0 : n + 1;
    if (n > 1) return n - 1;
    return n == 1 ? 0 : 3;
}

} // namespace

TurnAvailability turn(LineAccess& lines, TurnCounters& counters, const CubeColours& home, RotationFrame frame,
                      int button) {
    const TurnPair* pair = pairOf(frame, button);
    if (pair == nullptr) return TurnAvailability::Unchanged;
    const bool plus = button == pair->plusButton;
    const auto& cyc = pair->cycle;

    // The view whose cube leaves the cycle's end hands on the visibility of its first main-view line.
    const bool saved = lines.look({mainView(cyc[plus ? 0 : 3]), 1}).visible;

    int& n = counters[pair->counter];
    n = stepped(n, plus);

    // View cyc[p] receives its cube from cyc[p + 1] (+1) or cyc[p - 1] (-1); the view that receives
    // from the saved one takes the saved visibility on all its lines.
    const std::size_t from = plus ? 1 : 3;
    const std::size_t takesSaved = plus ? 3 : 0;
    std::array<Colour, 4> colours{};
    for (std::size_t p = 0; p < 4; ++p)
        colours[p] = home[static_cast<std::size_t>(cyc[(p + static_cast<std::size_t>(n)) % 4])];

    for (int i = 1; i <= 12; ++i)
        for (const auto viewArray : {mainView, secondView}) {
            std::array<bool, 4> visible{};
            for (std::size_t p = 0; p < 4; ++p)
                visible[p] =
                    p == takesSaved ? saved : lines.look({viewArray(cyc[(p + from) % 4]), i}).visible;
            for (std::size_t p = 0; p < 4; ++p) {
                const LineRef line{viewArray(cyc[p]), i};
                lines.setColour(line, colours[p]);
                lines.setVisible(line, visible[p]);
            }
        }
    return counters.frameHome(frame) ? TurnAvailability::AllEnabled : TurnAvailability::OnlyPressed;
}

} // namespace game::board4d
