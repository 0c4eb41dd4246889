#pragma once
// Lights: five coloured glows drifting over the pane at random speeds. A light slows down at the
// window's edges and once its coasting time is over, stops, and is launched again pointing
// inwards; one light at a time grows or shrinks every 4 seconds.
#include "player/effects/effect_canvas.h"
#include "player/effects/oscillators.h"

#include <array>

namespace player {

// The lights' coasting timers, one a light.
class CoastTimers {
public:
    virtual ~CoastTimers() = default;
    virtual bool running(int light) const = 0;
    virtual void start(int light, int ms) = 0;
};

// Where the lights move: the main window's size in twips, and the screen's twips per pixel.
struct LightsArea {
    int width = 0, height = 0;
    double twipsPerPixelX = 15, twipsPerPixelY = 15;
};

class Lights {
public:
    static constexpr int kLights = 5;
    struct Light {
        int x = 0, y = 0;           // twips, in the main window
        int speedX = 0, speedY = 0; // twips a tick
        int dirX = 0, dirY = 0;     // +1 or -1 (a launch draws 1 or 2; 2 means -1)
        bool launched = false;
        int coast = 0;  // ms
        int radius = 0; // pixels
    };
    struct ColourSteps {
        int red, green, blue;
    };
    static constexpr std::array<ColourSteps, kLights> kSteps{
        {{25, 3, 3}, {5, 23, 5}, {11, 11, 30}, {25, 5, 25}, {22, 22, 5}}};

    // One tick: moves every light and draws its glow into the pane's pixels.
    void ballmove(PixelDevice& pane, const LightsArea& area, CoastTimers& coasting,
                  const EffectRandom& random);
    // The 4-second ramp: the next light's radius walks by 1 between 19 and 30.
    void rampRadius(RampDirection& direction);

    std::array<Light, kLights> lights{};
    int nextRamp = 0; // the light whose radius changes next
};

} // namespace player
