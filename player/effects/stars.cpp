/*
 * Each step erases the old strokes, moves the stars and draws them again, in that order, because
 * erasing needs the positions the strokes were drawn at.
 */
#include "player/effects/stars.h"

#include <cmath>

namespace player {

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr int kStroke = 15; // twips

int floorDiv(int v, int by) { return static_cast<int>(std::floor(double(v) / by)); }

} // namespace

void Stars::respawn(Star& s, int width, int height, const EffectRandom& random) {
    s.y = static_cast<int>(std::floor(height * random.rnd() + 1));
    s.x = static_cast<int>(std::floor(width * random.rnd() + 1));
}

// The step is about a 25th of the distance from the centre, rounded down: with centre 1000, 500
// moves by 20 to 480 and 1500 by 20 to 1520. Closer than about 25 twips it is 0.
bool Stars::move(int& v, int centre, int limit) {
    if (v < 20) return false;
    if (v < centre + 1) {
        v -= floorDiv(centre + 2 - v, 25);
    } else if (v > limit) {
        return false;
    } else if (v > centre) {
        v += floorDiv(v - centre, 25);
    }
    return true;
}

void Stars::step(EffectCanvas& pane, int width, int height, const EffectRandom& random) {
    for (const Star& s : stars_)
        if (s.x > 10 && s.y > 10 && pane.point(s.x, s.y) == kWhite)
            pane.line(s.x, s.y, s.x, s.y + kStroke, 0);
    const int cx = floorDiv(width, 2), cy = floorDiv(height, 2);
    // Rows first, then columns: a star respawned by its row already has its new column.
    for (Star& s : stars_)
        if (!move(s.y, cy, height)) respawn(s, width, height, random);
    for (Star& s : stars_)
        if (!move(s.x, cx, width)) respawn(s, width, height, random);
    for (Star& s : stars_) {
        // A star too near the centre to move on either axis would stand still for good, so it is
        // placed anew.
        if (s.x == s.lastX && s.y == s.lastY) respawn(s, width, height, random);
        s.lastX = s.x;
        s.lastY = s.y;
    }
    for (const Star& s : stars_)
        if (s.x > 20 && s.y > 20 && pane.point(s.x, s.y) == 0)
            pane.line(s.x, s.y, s.x, s.y + kStroke, kWhite);
}

} // namespace player
