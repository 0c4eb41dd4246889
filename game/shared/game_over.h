#pragma once
// Pieces of an after-move pass that both boards run the same way.
#include "game/shared/game_effects.h"

namespace game {

// Counts the passes in progress (a pass may start another from New), so the window can tell
// whether one is running.
class PassGuard {
public:
    explicit PassGuard(int& depth) : depth_(depth) { ++depth_; }
    ~PassGuard() { --depth_; }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    int& depth_;
};

// The end of a game: the countdown is stopped first, so it cannot run out while the question is
// open; on No the program ends. True when the player wants another game.
[[nodiscard]] bool askToPlayAgain(GameEffects& effects);

} // namespace game
