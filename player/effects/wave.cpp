/*
 * Draws the ellipses each tick and asks the caller to schedule a speed change; step returns a new
 * interval only after frequencyChange has cleared the last, so one change is pending at a time.
 */
#include "player/effects/wave.h"

#include "platform/runtime/numbers.h"

#include <cmath>

namespace player {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;
constexpr double kRadiansPerDegree = 0.017453292519943278;

} // namespace

int Wave::step(EffectCanvas& pane, int greenLevel, const EffectRandom& random) {
    pane.cls();
    // Before the first change the divisor is 0 and the wave stands still.
    if (divisor != 0) phase = static_cast<float>(phase + kPi / divisor);
    const double hw = pane.scaleWidth() / 2;
    pane.cls();
    const double tilt = kRadiansPerDegree * angle;
    for (int v = 1; v <= 50; ++v) {
        // Before the tilt, the swing shrinks from 19.6 units at the first ellipse to 0 at the
        // last, which sits on the middle line.
        const double along = v / 50.0;
        const double y =
            pane.scaleHeight() / 2 - std::cos(phase - along * kTwoPi * 2) * 20 * (1 - along) * std::cos(tilt);
        const double share = v * 2 / 100.0 * 255;
        pane.circle(hw, y, v * 2, effectRgb(rt::cint(255 - share), greenLevel, rt::cint(share)),
                    std::sin(tilt));
    }
    if (pendingChange != 0) return 0;
    random.randomize();
    // One of 50, 100, 150, 200, 250 or 300.
    pendingChange = static_cast<int>(std::floor(random.rnd() * 6 + 1)) * 50;
    return pendingChange;
}

void Wave::frequencyChange(int waveDelay, bool spastic, const EffectRandom& random) {
    random.randomize();
    const int n = static_cast<int>(std::floor(random.rnd() * 3 + 1));
    divisor = spastic ? waveDelay + n * n : waveDelay + 10;
    pendingChange = 0;
}

void Wave::rampAngle(RampDirection& direction) {
    // Left to itself the tilt climbs 20, 22 up to 46, turns to 45 and falls 43, 41 down to 19,
    // then restarts at 20.
    rampStep(angle, {.low = 20, .restart = 20, .high = 46, .turn = 45, .step = 2}, direction);
}

} // namespace player
