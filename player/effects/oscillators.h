#pragma once
// The colour levels that run up and down between 0 and 255, and the flag of the 4-second ramps.
namespace player {

enum class RampDirection { Rising = 0, Falling = 1 };

// One tick a step: 0, 1, ..., 255, 254, ..., 0 again, a period of 510 ticks.
struct ColourOscillator {
    int level = 0;
    RampDirection direction = RampDirection::Rising;
    void tick();
};

} // namespace player
