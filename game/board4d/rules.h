#pragma once
// The 4D board's rules: a clicked position played as the edge that lies there, gridbang, New,
// the edge lookup and the pass after every move (scoring, flashes, the end of the game and the
// computer's replies). Lines are touched only through the line access.
#include "game/board4d/board_effects.h"
#include "game/board4d/board_state.h"
#include "game/board4d/lines.h"
#include "game/board4d/rotation.h"
#include "game/shared/random_source.h"

#include <array>

namespace game::board4d {

enum class ClickResult { Played, NoEdge, Taken };

class Rules {
public:
    Rules(BoardState& state, LineAccess& lines, BoardEffects& effects, RandomSource& random)
        : state_(state), lines_(lines), effects_(effects), random_(random) {}

    // The end of a click on a position: the colours of its three main-view lines name the edge;
    // a free edge is played for the side to move and the pass runs.
    ClickResult playPosition(int position);
    // Records the side that just moved as owner of the edge's three square sides and three cube edges.
    void gridbang(int edge);
    // Game > New.
    void newGame();
    // One pass of the after-move engine.
    void aftermove();
    // Up to four edges (others skipped): one position found is played unless only a lookup was
    // asked for; otherwise the last position found (0 for none) is published in foundPosition.
    void findclik(const std::array<int, 4>& edges);
    // The position where an edge lies now, 0 for none.
    int lookupPosition(int edge);

    // A press of a rotation button: the accurate view's lines shown, the turn, every taken edge
    // drawn again where it now lies, the width reset, and the accurate view applied again when on.
    // Owners, scores and the side to move stay as they are.
    TurnAvailability turnPress(TurnCounters& counters, const CubeColours& home, RotationFrame frame,
                               int button);

    bool passRunning() const { return passDepth_ > 0; }

    // Display helpers the rules use and the window's menus call too.
    void backoff();
    void losefour();
    void getfour();
    void quecheat();

private:
    enum class ComputerResult { Completed, Ended };

    void flashScoredUnit(int unit, const CheckMarks& marks);
    void flashon(int unit, int size, bool cheat);
    void flashoff(int unit, int size, bool cheat);
    void endGame();
    ComputerResult computerMove(const CheckMarks& marks);
    void hexaroHighlight(int edge);
    void record(int edge, Owner side, GameMode mode);
    void armCountdown(const CheckMarks& marks);

    BoardState& state_;
    LineAccess& lines_;
    BoardEffects& effects_;
    RandomSource& random_;
    int passDepth_ = 0;
};

} // namespace game::board4d
