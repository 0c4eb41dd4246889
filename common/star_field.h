#pragma once
// A field of 30 points streaming away from a centre, faster the farther out they are: the
// launcher's dots and the about boxes' stars. One step erases the points drawn last time, moves
// them and draws them where the surface is black; the surface and the random source are passed
// in, so a step can be run against a fake.
#include "common/screen_pace.h"

#include <array>
#include <functional>

namespace common {

struct StarFieldShape {
    int centreX = 0, centreY = 0; // twips
    int divisor = 30;             // a point moves by its distance from a centre line over this
    int width = 0, height = 0;    // respawned points land in 1..width x 1..height
    int scatterWidth = 0;         // scattered points land in 1..scatterWidth across (0: width)
    int limitX = 0, limitY = 0;   // a point beyond these (or below 0) respawns
    bool respawnStuck = true;     // a point too close to a centre line to move is respawned
};

// What a step draws on and asks of.
class StarSurface {
public:
    virtual ~StarSurface() = default;
    // Whether the point shows pure black (nothing drawn or placed there).
    virtual bool isBlack(int x, int y) = 0;
    // A one-pixel dot at the point, white (drawn) or black (erased).
    virtual void dot(int x, int y, bool white) = 0;
};

// The about boxes' field, 5900 x 2600 twips: stars stream from (2950, 1250), a fortieth of their
// distance a tick, and a star too close to a centre line to move stays where it is.
inline constexpr StarFieldShape kAboutBoxStars{.centreX = 2950,
                                               .centreY = 1250,
                                               .divisor = 40,
                                               .width = 5900,
                                               .height = 2600,
                                               .limitX = 5900,
                                               .limitY = 2600,
                                               .respawnStuck = false};

// The hub's and the media player's about box: the field opens 5900 twips wide, and stars reborn
// later, or streaming out, reach 7900 across the wider window.
inline constexpr StarFieldShape kWideAboutBoxStars{.centreX = 2950,
                                                   .centreY = 1250,
                                                   .divisor = 40,
                                                   .width = 7900,
                                                   .height = 2600,
                                                   .scatterWidth = 5900,
                                                   .limitX = 7900,
                                                   .limitY = 2600,
                                                   .respawnStuck = false};

// The about boxes' star tick.
inline constexpr int kStarTickMs = kScreenPaceMs;

struct StarPoint {
    int x = 0, y = 0;
    bool notDrawn = false; // not drawn on the last step, so not erased on the next
};

class StarField {
public:
    static constexpr int kPoints = 30;

    // `random` gives numbers in [0, 1); two successive draws place a respawned point.
    StarField(const StarFieldShape& shape, std::function<double()> random);

    // Every point placed anew, as the about boxes do when they open.
    void scatter();
    void step(StarSurface& surface);

    const std::array<StarPoint, kPoints>& points() const { return points_; }
    std::array<StarPoint, kPoints>& points() { return points_; }

private:
    void respawn(StarPoint& p);
    void respawn(StarPoint& p, int width);
    // Moves one coordinate away from its centre line; false when the point must respawn.
    bool move(int& v, int centre, int limit) const;

    StarFieldShape shape_;
    std::function<double()> random_;
    std::array<StarPoint, kPoints> points_{};
};

} // namespace common
