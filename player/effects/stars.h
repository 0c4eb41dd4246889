#pragma once
// Stars: 30 short white strokes streaming away from the pane's centre, faster the farther out
// they are. A stroke is drawn only on black and erased only where it still shows white, so the
// stars never spoil what else the pane shows.
#include "player/effects/effect_canvas.h"

#include <array>

namespace player {

class Stars {
public:
    static constexpr int kStars = 30;
    struct Star {
        int x = 0, y = 0;         // twips
        int lastX = 0, lastY = 0; // after the previous step
    };

    // One tick on a pane of outer size width x height twips (drawn in twips).
    void step(EffectCanvas& pane, int width, int height, const EffectRandom& random);

    const std::array<Star, kStars>& stars() const { return stars_; }
    std::array<Star, kStars>& stars() { return stars_; }

private:
    static void respawn(Star& s, int width, int height, const EffectRandom& random);
    // Moves one coordinate away from its centre line; false when the star must respawn.
    static bool move(int& v, int centre, int limit);

    std::array<Star, kStars> stars_{};
};

} // namespace player
