#pragma once
// Everything the effects pane remembers between ticks. It lives as long as the main window,
// survives changes of effect and is not saved.
#include "player/effects/lights.h"
#include "player/effects/oscillators.h"
#include "player/effects/stars.h"
#include "player/effects/wave.h"

namespace player {

// The effects by the numbers the settings file and the menu use.
enum class SpecialEffect {
    Stars = 1,
    Lights = 2,
    Circles = 3,
    Wave = 4,
    Kaleidoscope = 5,
    Videos = 6,
    Separator = 7,
    None = 8
};

// Whether the drawing tick draws anything for this effect number (Stars to Kaleidoscope).
inline bool effectDraws(int effect) {
    return effect >= int(SpecialEffect::Stars) && effect <= int(SpecialEffect::Kaleidoscope);
}

struct PaneEffects {
    Stars stars;
    Wave wave;
    Lights lights;
    ColourOscillator red, green, blue;
    RampDirection ramp = RampDirection::Rising; // shared by the wave's tilt and the lights' radii
    EffectColour kaleidoscopeColour = 0;
};

} // namespace player
