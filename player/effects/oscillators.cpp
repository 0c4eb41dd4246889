/*
 * Steps a colour level, turning it at 255 and 0 whatever the stored direction says.
 */
#include "player/effects/oscillators.h"

namespace player {

void ColourOscillator::tick() {
    if (level == 255) {
        level = 254;
        direction = RampDirection::Falling;
    } else if (level == 0) {
        level = 1;
        direction = RampDirection::Rising;
    } else {
        level += direction == RampDirection::Rising ? 1 : -1;
    }
}

void ColourOscillator::tick(std::int64_t times) {
    // The remainder is enough: 1000 ticks end on the same level as 490.
    for (std::int64_t i = 0; i < times % 510; ++i) tick(); // its period
}

} // namespace player
