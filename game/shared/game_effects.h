#pragma once
// What a pass of a board's rules does to the screen and the user, beyond the state it changes.
// The window implements it on its controls (pauses are busy waits that let no event run); tests
// record the calls and take no time.
#include "game/shared/pause.h"

#include <string>

namespace game {

enum class Answer { Yes, No };

class GameEffects {
public:
    virtual ~GameEffects() = default;

    // Paints what changed now (the window's Refresh), before a pause.
    virtual void repaintNow() = 0;
    // Waits, letting no other event run.
    virtual void pause(Millis length) = 0;
    virtual void beep() = 0;
    // A message box with an OK button and the program's own title.
    virtual void message(const std::string& text) = 0;
    // The end-of-game question, Yes and No, No the default.
    virtual Answer question(const std::string& text, const std::string& title) = 0;
    // The sudden-death countdown: started anew from the full time limit, or stopped.
    virtual void startCountdown() = 0;
    virtual void stopCountdown() = 0;
    // A new game: the countdown stopped and its bar shown full again.
    virtual void clearCountdown() { stopCountdown(); }
    // The player chose not to play again: the program ends once the pass returns.
    virtual void endProgram() = 0;
};

} // namespace game
