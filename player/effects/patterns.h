#pragma once
// The two effects that keep no state of their own: the circles, redrawn whole each tick, and the
// kaleidoscope, whose mirrored lines pile up on whatever the pane shows.
#include "player/effects/effect_canvas.h"

namespace player {

// Ten rounds of three concentric rings in a random colour each, over a cleared pane (twips).
void circlesStep(EffectCanvas& pane, const EffectRandom& random);

// 50 times four lines mirrored about the pane's centre lines, in the colour of the three levels;
// `yieldSlice` gives the processor away between the lines' groups. Returns the colour used.
EffectColour kaleidoscopeStep(EffectCanvas& pane, int red, int green, int blue, const EffectRandom& random,
                              const std::function<void()>& yieldSlice);

} // namespace player
