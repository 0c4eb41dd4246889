/*
 * Turns a draw into a 1-based pick: with count 6, a draw of 0.5 gives floor(4.0) = 4. count must
 * be at least 1.
 */
#include "game/shared/random_source.h"

#include "platform/runtime/random.h"

#include <algorithm>
#include <cmath>

namespace game {

double ProcessRandom::next() { return rt::rnd(); }

double SeededRandom::next() { return std::generate_canonical<double, 32>(engine_); }

int pickIndex(RandomSource& random, int count) {
    const int r = static_cast<int>(std::floor(random.next() * count + 1));
    return std::clamp(r, 1, count);
}

} // namespace game
