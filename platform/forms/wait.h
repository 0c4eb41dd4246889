#pragma once
// A pause of the program that keeps its windows alive: for a length of the runtime's monotonic
// clock the windows go on painting and answering the desktop, so a pause never freezes them and
// never depends on the time of day.
namespace forms {

enum class WaitMode {
    HoldInput,    // the user's clicks and keys wait and are delivered when the pause ends
    LetEventsRun, // every event, input included, runs during the pause
    DropInput,    // the windows paint and timers run, and the user's clicks and keys are dropped
};

// Returns when `ms` milliseconds have passed. Under a clock that moves only when told (tests),
// the clock is moved on by `ms`, firing the timers due on the way, and the wait returns at once.
void Wait(int ms, WaitMode mode);

// The desktop's short warning sound.
void Beep();

} // namespace forms
