/*
 * Supplies the effects with the runtime's shared random generator, wrapped as callables.
 */
#include "player/effects/effect_canvas.h"

#include "platform/runtime/random.h"

namespace player {

EffectRandom programRandom() {
    return {[] { return rt::rnd(); }, [] { rt::randomize(); }};
}

} // namespace player
