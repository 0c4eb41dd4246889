#pragma once
// The Wave: fifty ellipses, growing and shading from red to blue, strung on a cosine that runs
// along them; its tilt walks up and down every 4 seconds and its speed changes now and then.
#include "player/effects/effect_canvas.h"
#include "player/effects/oscillators.h"

namespace player {

class Wave {
public:
    float phase = 0;       // radians
    double angle = 20;     // tilt in degrees
    double divisor = 0;    // the phase advances by pi over this each tick; 0 until the first change
    int pendingChange = 0; // interval of the scheduled frequency change in ms, 0 = none

    // One tick on the pane (in points). Returns the interval to start the frequency change
    // after, or 0 when one is pending already.
    int step(EffectCanvas& pane, int greenLevel, const EffectRandom& random);
    // The scheduled change of speed: the delay plus 10, or plus 1, 4 or 9 at random when spastic.
    void frequencyChange(int waveDelay, bool spastic, const EffectRandom& random);
    // The 4-second ramp: the tilt walks by 2 between 19 and 46 degrees.
    void rampAngle(RampDirection& direction);
};

} // namespace player
