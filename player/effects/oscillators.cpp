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

} // namespace player
