/*
 * Reports the player's answer and leaves setting up the next game to the caller.
 */
#include "game/shared/game_over.h"

namespace game {

bool askToPlayAgain(GameEffects& effects) {
    effects.stopCountdown();
    if (effects.question("Game Over. Would you like to play again?", "Try again?") == Answer::No) {
        effects.endProgram();
        return false;
    }
    return true;
}

} // namespace game
