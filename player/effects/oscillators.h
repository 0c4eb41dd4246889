#pragma once
// The colour levels that run up and down between 0 and 255, and the flag of the 4-second ramps.
#include <cstdint>

namespace player {

enum class RampDirection { Rising = 0, Falling = 1 };

// One tick a step: 0, 1, ..., 255, 254, ..., 0 again, a period of 510 ticks.
struct ColourOscillator {
    int level = 0;
    RampDirection direction = RampDirection::Rising;
    void tick();
    // As many ticks in a row.
    void tick(std::int64_t times);
};

// One step of a 4-second ramp: below `low` the value restarts at `restart`, rising; below
// `high` it moves by `step` in its direction; otherwise it turns at `turn`, falling.
struct RampShape {
    int low, restart, high, turn, step;
};

template <class T>
void rampStep(T& value, const RampShape& shape, RampDirection& direction) {
    if (value < shape.low) {
        value = shape.restart;
        direction = RampDirection::Rising;
    } else if (value < shape.high) {
        value += direction == RampDirection::Rising ? shape.step : -shape.step;
    } else {
        value = shape.turn;
        direction = RampDirection::Falling;
    }
}

} // namespace player
