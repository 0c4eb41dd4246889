// The effects' drawing without a window: the glow on an image in memory, the lights with
// scripted random numbers, the stars, the wave and the ramps.
#include "player/effects/glow.h"
#include "player/effects/lights.h"
#include "player/effects/patterns.h"
#include "player/effects/stars.h"
#include "player/effects/wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <vector>

namespace {

using player::EffectColour;
using player::effectRgb;
using player::RampDirection;

// Pixels in memory; those outside read black and are written nowhere. Counts the writes.
class PixelImage : public player::PixelDevice {
public:
    PixelImage(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height, 0) {}
    // Reading outside gives 0 so that a glow overlapping the border can be drawn without the
    // caller clipping it.
    std::int32_t getPixel(int x, int y) const override {
        return inside(x, y) ? static_cast<std::int32_t>(pixels_[index(x, y)]) : 0;
    }
    void setPixel(int x, int y, EffectColour c) override {
        // The count is taken before the bounds test, so a write that misses the image still shows
        // up in the map and a test can notice it.
        ++writes[{x, y}];
        if (inside(x, y)) pixels_[index(x, y)] = c;
    }
    // Unlike getPixel and setPixel, these two do no bounds check and leave the write counts alone.
    // Tests use them to prepare a picture and look at it, with coordinates inside the image.
    EffectColour at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, EffectColour c) { pixels_[index(x, y)] = c; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::map<std::pair<int, int>, int> writes;

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Rows lie one after another. The cast comes before the multiplication, so the product is
    // formed in std::size_t and not in int.
    std::size_t index(int x, int y) const { return std::size_t(y) * width_ + x; }
    int width_, height_;
    std::vector<EffectColour> pixels_;
};

// Random numbers from a script, then from a small fixed generator; counts the reseeds.
struct ScriptedRandom {
    std::deque<double> script;
    unsigned state = 12345;
    int reseeds = 0;
    // Both functions hold a pointer to this object, so it must outlive the source. Sources taken
    // from one object share its script and state: a later one goes on where the earlier one
    // stopped.
    player::EffectRandom source() {
        return {[this] {
                    if (!script.empty()) {
                        const double v = script.front();
                        script.pop_front();
                        return v;
                    }
                    // Unsigned arithmetic wraps round by definition, so the sequence is the same
                    // on each run wherever unsigned has 32 bits.
                    state = state * 1103515245u + 12345u;
                    // Keeps 24 bits and divides by 2 to the power of 24, so the result is at least
                    // 0 and stays below 1.
                    return double((state >> 8) & 0xFFFFFF) / 16777216.0;
                },
                [this] { ++reseeds; }};
    }
};

// A pane of pixels drawn in twips (15 to a pixel): the strokes of the stars and the calls made.
class TwipsPane : public player::EffectCanvas {
public:
    TwipsPane(int widthPx, int heightPx) : image(widthPx, heightPx) {}
    // A pane 305 pixels wide reports 305 * 15 = 4575 units, the width used in the star and pattern
    // tests below.
    double scaleWidth() const override { return image.width() * 15.0; }
    double scaleHeight() const override { return image.height() * 15.0; }
    void cls() override {
        ++clears;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.set(x, y, 0);
    }
    // Only the column of x1 is painted, which suits the upright strokes of the stars; a slanted
    // line is recorded in full but its slant is not drawn. Both end pixels are included, so a
    // stroke from y 30 to 45 paints pixel rows 2 and 3.
    void line(double x1, double y1, double x2, double y2, EffectColour c) override {
        // The colour below must be read before the loop paints, or it would be the colour of the
        // stroke itself.
        lines.push_back({x1, y1, x2, y2, c, point(x1, y1)});
        const int px = int(x1 / 15);
        for (int py = int(y1 / 15); py <= int(y2 / 15); ++py)
            if (px < image.width() && py < image.height()) image.set(px, py, c);
    }
    // Circles are recorded and never painted, so point() does not see them.
    void circle(double x, double y, double radius, EffectColour c, double aspect) override {
        circles.push_back({x, y, radius, c, aspect});
    }
    void drawStyleSolid() override { ++solidStyles; }
    std::int32_t point(double x, double y) const override {
        const int px = int(x / 15), py = int(y / 15);
        // Outside the pane the answer is -1, which is neither black (0) nor white (0xFFFFFF),
        // whereas PixelImage::getPixel answers 0 there.
        if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) return -1;
        return static_cast<std::int32_t>(image.at(px, py));
    }
    struct LineCall {
        double x1, y1, x2, y2;
        EffectColour colour;
        std::int32_t under; // the colour at its start before it was drawn
    };
    struct CircleCall {
        double x, y, radius;
        EffectColour colour;
        double aspect;
    };
    PixelImage image;
    std::vector<LineCall> lines;
    std::vector<CircleCall> circles;
    int clears = 0, solidStyles = 0;
};

TEST(Glow, RingsBrightenFromTheCentreOutAndTouchEachPixelOnce) {
    PixelImage image(80, 80);
    // Light 0 with radius 21: ten rings of radii 2, 4, 6, 8, 10, 13, 15, 17, 19, 21.
    player::glow(image, 25, 3, 3, 21, 10, 40, 40);
    EXPECT_EQ(image.at(40, 40), effectRgb(225, 27, 27));
    // These are the multiples of 21 / 10 rounded to whole pixels, a half going to the even number:
    // 5 * 2.1 = 10.5 gives 10 and 6 * 2.1 = 12.6 gives 13.
    const int ringRadii[] = {2, 4, 6, 8, 10, 13, 15, 17, 19, 21};
    int ring = 0;
    for (int d = 0; d <= 21; ++d) {
        while (ringRadii[ring] < d) ++ring;
        // The gain is 9 in the innermost ring and 0 in the outermost. At distance 3 the ring index
        // is 1, so the gain is 8 and the colour (200, 24, 24). The index stays in range because
        // the largest distance, 21, equals the last radius.
        const int gain = 10 - (ring + 1);
        EXPECT_EQ(image.at(40 + d, 40), effectRgb(25 * gain, 3 * gain, 3 * gain)) << "distance " << d;
        EXPECT_EQ(image.at(40, 40 - d), image.at(40 + d, 40)) << "distance " << d;
    }
    EXPECT_EQ(image.writes.count({62, 40}), 0u); // beyond the radius
    int touched = 0;
    for (const auto& [at, count] : image.writes) {
        EXPECT_EQ(count, 1) << at.first << "," << at.second;
        const int dx = at.first - 40, dy = at.second - 40;
        EXPECT_LE(dx * dx + dy * dy, 21 * 21);
        ++touched;
    }
    // Counts the whole disc independently. As the loop above found no pixel outside the radius,
    // equal totals mean that none inside was left out, including the outermost ring, which is
    // written although its gain is 0.
    int disc = 0;
    for (int j = -21; j <= 21; ++j)
        for (int k = -21; k <= 21; ++k) disc += j * j + k * k <= 21 * 21;
    EXPECT_EQ(touched, disc);
}

TEST(Glow, ChannelsStopAt255AndLightsAddUp) {
    PixelImage image(20, 20);
    image.set(10, 10, effectRgb(250, 0, 0));
    // Two rings give the centre a gain of 1. Red would be 250 + 25 = 275 and stops at 255; green
    // and blue rise from 0 to 3.
    player::glow(image, 25, 3, 3, 3, 2, 10, 10); // the centre gains one step
    EXPECT_EQ(image.at(10, 10), effectRgb(255, 3, 3));
    // A second light over the first adds its own steps.
    player::glow(image, 5, 23, 5, 3, 2, 10, 10);
    // Red stays at its limit, green is 3 + 23 = 26 and blue 3 + 5 = 8.
    EXPECT_EQ(image.at(10, 10), effectRgb(255, 26, 8));
    // Radius 0 or 1 gives no rings: nothing is drawn.
    image.writes.clear();
    player::glow(image, 25, 3, 3, 0, 0, 5, 5);
    player::glow(image, 25, 3, 3, 1, 0, 5, 5);
    // The writes are checked and not the pixels, since writing back an unchanged colour would
    // leave no trace in the picture.
    EXPECT_TRUE(image.writes.empty());
}

TEST(Glow, SplitTakesRedFromTheLowByte) {
    // The bytes from high to low are 00, 33, 66, 99, so red is 99, green 66 and blue 33, all in
    // hexadecimal.
    const player::SplitColour c = player::splitrgb(0x00336699);
    EXPECT_EQ(c.red, 0x99);
    EXPECT_EQ(c.green, 0x66);
    EXPECT_EQ(c.blue, 0x33);
}

// Coasting timers that never run out by themselves: start() switches one on and records the
// request, and a test clears its flag to end the coasting.
class FakeCoast : public player::CoastTimers {
public:
    bool running(int light) const override { return on[light]; }
    void start(int light, int ms) override {
        on[light] = true;
        started.push_back({light, ms});
    }
    bool on[5] = {};
    std::vector<std::pair<int, int>> started;
};

TEST(Lights, TheFirstTickLaunchesEveryLightRightAndDown) {
    PixelImage pane(305, 130);
    FakeCoast coast;
    // The script covers the five draws of light 0. The other lights draw from the fixed generator,
    // so only general conditions are checked for them.
    ScriptedRandom random;
    // Light 0: speeds 0.5 * 60 + 1 and 0.25 * 60 + 1, both directions drawn as 2, coast 4000 ms.
    random.script = {0.5, 0.25, 0.9, 0.9, 0.15};
    player::Lights lights;
    lights.ballmove(pane, {5070, 3300}, coast, random.source());
    const player::Lights::Light& first = lights.lights[0];
    EXPECT_EQ(first.speedX, 31);
    EXPECT_EQ(first.speedY, 16);
    EXPECT_EQ(first.dirX, 1);
    EXPECT_EQ(first.dirY, 1);
    // The light starts at 0 and already moves in the tick that launches it, so its position equals
    // its first speed.
    EXPECT_EQ(first.x, 31);
    EXPECT_EQ(first.y, 16);
    EXPECT_EQ(coast.started.front(), (std::pair<int, int>{0, 4000}));
    EXPECT_EQ(coast.started.size(), 5u);
    for (const player::Lights::Light& l : lights.lights) {
        EXPECT_TRUE(l.launched);
        EXPECT_GT(l.x, 0);
        EXPECT_GT(l.y, 0);
    }
    EXPECT_TRUE(pane.writes.empty()); // radius 0 until the ramp grows it
}

// Five lights already moving alike, every coasting timer running, on the 5070 x 3300 window.
class MovingLights : public ::testing::Test {
protected:
    // With every light launched, every timer on and all positions equal, a test can change one
    // light and know that what differs comes from that change.
    void moveAll(const player::Lights::Light& like) {
        for (player::Lights::Light& l : lights.lights) l = like;
        for (bool& on : coast.on) on = true;
    }
    // Each tick takes a new source, but the script and generator state live in the fixture and
    // carry on between ticks.
    void tick() { lights.ballmove(pane, {5070, 3300}, coast, random.source()); }
    PixelImage pane{305, 130};
    FakeCoast coast;
    ScriptedRandom random;
    player::Lights lights;
};

TEST_F(MovingLights, AtTheEdgeTheSpeedHalvesToAStopAndTheLightIsLaunchedBackAcross) {
    moveAll({.x = 2000, .y = 1500, .speedX = 5, .speedY = 5, .dirX = 1, .dirY = 1, .launched = true});
    player::Lights::Light& l = lights.lights[0];
    l.x = 5070 - 300;
    l.speedX = 16;
    l.speedY = 10;
    std::vector<int> speeds;
    for (int n = 0; n < 3; ++n) {
        tick();
        speeds.push_back(l.speedX);
        EXPECT_EQ(l.dirX, 1); // not reflected: it keeps going out while it slows
    }
    EXPECT_EQ(speeds, (std::vector<int>{8, 4, 2}));
    // Only the direction that reached the edge is slowed; the light is still far from the lower
    // edge at y 1500.
    EXPECT_EQ(l.speedY, 10);
    // A copy is needed because l refers to the live light, which the next tick moves.
    const int x = l.x;
    // 2 halves to 1: both speeds stop and the light is launched back with 40 across.
    random.script = {0.7, 0.3, 0.1, 0.1, 0.5};
    tick();
    // The speed across is 40 and does not follow the first draw, which by the launch formula would
    // give 0.7 * 60 + 1 = 43. The speed down does follow its draw: 0.3 * 60 + 1 = 19.
    EXPECT_EQ(l.speedX, 40);
    EXPECT_EQ(l.dirX, -1);
    EXPECT_EQ(l.speedY, 19);
    EXPECT_EQ(l.dirY, 1);
    EXPECT_EQ(l.x, x - 40);
    EXPECT_EQ(coast.started.back(), (std::pair<int, int>{0, 11000}));
}

TEST_F(MovingLights, ALightBrakesOnceItsCoastingTimeIsOver) {
    moveAll({.x = 2000, .y = 1500, .speedX = 30, .speedY = 45, .dirX = -1, .dirY = 1, .launched = true});
    tick();
    EXPECT_EQ(lights.lights[0].speedX, 30); // still coasting
    // Ends the coasting of light 0 alone; light 1 keeps its timer and serves as the comparison at
    // the end.
    coast.on[0] = false;
    tick();
    // Braking leaves two thirds of each speed: 30 becomes 20 and 45 becomes 30.
    EXPECT_EQ(lights.lights[0].speedX, 20);
    EXPECT_EQ(lights.lights[0].speedY, 30);
    // The first tick moves the light by 30 and the second by the reduced 20, so braking comes
    // before the move.
    EXPECT_EQ(lights.lights[0].x, 2000 - 30 - 20);
    EXPECT_EQ(lights.lights[1].speedX, 30);
}

TEST_F(MovingLights, TheGlowIsDrawnWhereTheLightMovesInPixels) {
    moveAll({.x = 2000,
             .y = 1500,
             .speedX = 30,
             .speedY = 15,
             .dirX = 1,
             .dirY = -1,
             .launched = true,
             .radius = 21});
    tick();
    // All five at (2030, 1485) twips = pixel (135, 99): their steps add up at the centre.
    EXPECT_EQ(pane.at(135, 99), effectRgb(255, 255, 255));
    // One pixel beyond the radius of 21 the pane must still be black.
    EXPECT_EQ(pane.at(135 + 22, 99), 0u);
}

TEST(Ramps, OscillatorsRunUpAndDownOverFiveHundredTenTicks) {
    player::ColourOscillator level;
    std::vector<int> seen;
    // Two full periods of 510 ticks. Entry i holds the level after i + 1 ticks, so the peak of 255
    // is at index 254 and the return to 0 at index 509; neither end value is repeated at its turn.
    for (int tick = 0; tick < 1020; ++tick) {
        level.tick();
        seen.push_back(level.level);
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[254], 255);
    EXPECT_EQ(seen[255], 254);
    EXPECT_EQ(seen[508], 1);
    EXPECT_EQ(seen[509], 0);
    EXPECT_EQ(seen[510], 1); // the turn at 0
    for (int tick = 0; tick < 510; ++tick) EXPECT_EQ(seen[tick], seen[tick + 510]) << tick;
}

TEST(Ramps, TheWaveDivisorFollowsTheDelayAndTheMotion) {
    struct Case {
        int delay;
        bool spastic;
        double draw;
        double divisor;
    };
    const Case cases[] = {
        {2, true, 0.0, 3},     {2, true, 0.5, 6},    {2, true, 0.99, 11},
        {16, false, 0.99, 26}, {12, false, 0.1, 22},
    };
    // The three spastic rows share the delay 2, so their divisors differ by the draw alone. In the
    // smooth rows the divisor is the delay plus 10: 16 gives 26 and 12 gives 22.
    for (const Case& c : cases) {
        player::Wave wave;
        // A value other than 0, so that the check below can tell that the call cleared it.
        wave.pendingChange = 150;
        ScriptedRandom random;
        random.script = {c.draw};
        wave.frequencyChange(c.delay, c.spastic, random.source());
        EXPECT_EQ(wave.divisor, c.divisor) << c.delay << " " << c.spastic << " " << c.draw;
        EXPECT_EQ(wave.pendingChange, 0);
        EXPECT_EQ(random.reseeds, 1);
    }
}

TEST(Ramps, TheAngleWalksBetween19And46) {
    player::Wave wave;
    RampDirection direction = RampDirection::Rising;
    std::vector<double> angles;
    for (int i = 0; i < 30; ++i) {
        wave.rampAngle(direction);
        angles.push_back(wave.angle);
    }
    // The angle starts at 20 and changes by 2 a call, but by 1 just after each turn: 46 goes to 45
    // and 19 to 20. It therefore passes even values on the way up and odd ones on the way down.
    const std::vector<double> expected = {22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 45, 43,
                                          41, 39, 37, 35, 33, 31, 29, 27, 25, 23, 21, 19, 20, 22, 24};
    EXPECT_EQ(angles, expected);
}

TEST(Ramps, RadiiGrowOneLightAtATimeBetween19And30) {
    player::Lights lights;
    RampDirection direction = RampDirection::Rising;
    // Five calls reach each light once, and a light still at radius 0 goes straight to 21.
    for (int i = 0; i < 5; ++i) lights.rampRadius(direction);
    for (const player::Lights::Light& l : lights.lights) EXPECT_EQ(l.radius, 21);
    std::vector<int> first;
    for (int i = 0; i < 5 * 30; ++i) {
        // Sampling before every fifth call shows light 0 once a round, beginning with the 21 from
        // above.
        if (i % 5 == 0) first.push_back(lights.lights[0].radius);
        lights.rampRadius(direction);
    }
    // The turns are uneven: 30 is followed by 29, but 19 by 21, so 20 is seen only on the way
    // down.
    const std::vector<int> expected = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 29, 28, 27, 26, 25,
                                       24, 23, 22, 21, 20, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    EXPECT_EQ(first, expected);
}

TEST(Wave, StandsStillUntilItsFirstChangeAndDrawsFiftyEllipses) {
    TwipsPane pane(20, 10); // 300 x 150 units: the scale in points in the window
    ScriptedRandom random;
    random.script = {0.5};
    player::Wave wave;
    // The return value is the delay in milliseconds for the caller's timer, or 0 when there is
    // nothing to schedule.
    EXPECT_EQ(wave.step(pane, 128, random.source()), 200); // the change in 200 ms
    EXPECT_EQ(wave.phase, 0.0f);
    EXPECT_EQ(pane.clears, 2);
    ASSERT_EQ(pane.circles.size(), 50u);
    const auto& first = pane.circles.front();
    EXPECT_DOUBLE_EQ(first.x, 150);
    EXPECT_DOUBLE_EQ(first.radius, 2);
    // The colours run in fiftieths of 255: the first ellipse has 5.1, rounded to 5, of blue and
    // 249.9, rounded to 250, of red. The last has all 255 of blue and no red. Green is the level
    // passed in.
    EXPECT_EQ(first.colour, effectRgb(250, 128, 5));
    EXPECT_DOUBLE_EQ(first.aspect, std::sin(20 * 3.14159265358979 / 180));
    // With the phase at 0, only the ellipse's place in the row counts: 0.02 is one fiftieth and
    // 0.98 the rest. The result is about 75 - 17.84 = 57.16.
    EXPECT_NEAR(first.y,
                75 - std::cos(-0.02 * 6.28318530717958 * 2) * 20 * 0.98 *
                         std::cos(20 * 3.14159265358979 / 180),
                1e-9);
    EXPECT_EQ(pane.circles.back().colour, effectRgb(0, 128, 255));
    EXPECT_EQ(pane.circles.back().radius, 100);
    // A second tick while the change is pending schedules nothing.
    EXPECT_EQ(wave.step(pane, 128, random.source()), 0);
    // A smooth change at delay 12 sets the divisor to 22 and lets the wave move, so the next step
    // advances the phase by pi / 22.
    wave.frequencyChange(12, false, random.source());
    (void)wave.step(pane, 128, random.source());
    EXPECT_FLOAT_EQ(wave.phase, float(3.14159265358979 / 22));
}

TEST(Stars, NeverDrawOverColourNorEraseWhatIsNotWhite) {
    TwipsPane pane(305, 130);
    // A pane already busy: every third pixel red.
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 305; ++x)
            if ((x + y) % 3 == 0) pane.image.set(x, y, effectRgb(255, 0, 0));
    ScriptedRandom random;
    player::Stars stars;
    for (int tick = 0; tick < 300; ++tick) stars.step(pane, 4575, 1950, random.source());
    int white = 0, black = 0;
    for (const TwipsPane::LineCall& l : pane.lines) {
        EXPECT_EQ(l.y2, l.y1 + 15);
        if (l.colour == 0xFFFFFF) {
            // A white stroke may start only on black, so the red pixels are left as they are.
            EXPECT_EQ(l.under, 0) << l.x1 << "," << l.y1;
            EXPECT_GT(l.x1, 20);
            EXPECT_GT(l.y1, 20);
            ++white;
        } else {
            // The other strokes erase a star, and may do so only where its white is still there.
            EXPECT_EQ(l.under, 0xFFFFFF) << l.x1 << "," << l.y1;
            ++black;
        }
    }
    // Without these lower limits the loop would also pass if hardly anything had been drawn.
    EXPECT_GT(white, 1000);
    EXPECT_GT(black, 500);
}

TEST(Stars, MoveAwayFromTheCentreAndRespawnAtTheEdgesOrWhenStuck) {
    TwipsPane pane(305, 130);
    ScriptedRandom random;
    player::Stars stars;
    // The first tick respawns every star (its y is 0): y from the first draw, x from the second.
    random.script = {0.5, 0.25};
    stars.step(pane, 4575, 1950, random.source());
    // Int(1950 * 0.5 + 1) = 976 is just beside the centre line at 975, too near for a whole step,
    // so y stays.
    EXPECT_EQ(stars.stars()[0].y, 976);
    // x = 1144 is 1143 left of the centre 2287: it moves by Int((2287 + 2 - 1144) / 25) = 45 the same tick.
    EXPECT_EQ(stars.stars()[0].x, 1144 - 45);
    // Table: where a star goes from (x, y) on a 4575 x 1950 pane (centre 2287, 975).
    struct Case {
        int x, y, toX, toY;
    };
    // The step is the distance from the centre divided by 25 and cut to a whole number, with 2
    // added on the left and upper sides: Int((2287 + 2 - 100) / 25) = 87, and Int((4000 - 2287) /
    // 25) = 68.
    const Case cases[] = {
        {100, 100, 100 - 87, 100 - 35},     // up and left, faster far out
        {4000, 1900, 4000 + 68, 1900 + 37}, // down and right
        {2300, 980, 2300, 980},             // near both centre lines: stuck, so respawned (below)
    };
    for (const Case& c : cases) {
        player::Stars one;
        // The other stars stand far from the edges and the centre lines, so they do not respawn
        // and leave the scripted draws to star 0.
        for (player::Stars::Star& s : one.stars()) s = {.x = 3000, .y = 1500, .lastX = 0, .lastY = 0};
        one.stars()[0] = {.x = c.x, .y = c.y, .lastX = c.x, .lastY = c.y};
        ScriptedRandom r;
        r.script = {0.1, 0.1};
        one.step(pane, 4575, 1950, r.source());
        // A row whose target equals its start marks the stuck star: 13 / 25 and 5 / 25 both cut to
        // 0. It must then get a new place from the two draws, y first.
        if (c.toX == c.x && c.toY == c.y) {
            EXPECT_EQ(one.stars()[0].y, 196); // Int(1950 * 0.1 + 1)
            EXPECT_EQ(one.stars()[0].x, 458); // Int(4575 * 0.1 + 1)
        } else {
            EXPECT_EQ(one.stars()[0].x, c.toX) << c.x << "," << c.y;
            EXPECT_EQ(one.stars()[0].y, c.toY) << c.x << "," << c.y;
        }
    }
}

TEST(Patterns, CirclesClearAndDrawThirtyRingsAboutTheCentre) {
    TwipsPane pane(305, 130);
    ScriptedRandom random;
    player::circlesStep(pane, random.source());
    EXPECT_EQ(pane.clears, 1);
    // The style is set ten times for thirty rings, once for every three.
    EXPECT_EQ(pane.solidStyles, 10);
    ASSERT_EQ(pane.circles.size(), 30u);
    for (const auto& c : pane.circles) {
        EXPECT_DOUBLE_EQ(c.x, 4575 / 2.0);
        EXPECT_DOUBLE_EQ(c.y, 1950 / 2.0);
        EXPECT_LT(c.radius, 17000);
    }
    EXPECT_EQ(pane.circles[0].colour, pane.circles[2].colour);
}

TEST(Patterns, TheKaleidoscopeMirrorsItsLinesAndKeepsThePane) {
    TwipsPane pane(305, 130);
    ScriptedRandom random;
    // The first four draws place the two ends of the line, and the last four choose the steps: 0.0
    // gives 1 and 0.99 gives 5.
    random.script = {0.5, 0.5, 0.25, 0.25, 0.0, 0.0, 0.99, 0.99};
    int yields = 0;
    const EffectColour colour =
        player::kaleidoscopeStep(pane, 10, 20, 30, random.source(), [&yields] { ++yields; });
    EXPECT_EQ(colour, effectRgb(10, 20, 30));
    EXPECT_EQ(pane.clears, 0);
    // One yield for each of the 50 rounds; a round draws a line and its three mirror images, which
    // makes the 200 lines.
    EXPECT_EQ(yields, 50);
    EXPECT_EQ(random.reseeds, 1);
    ASSERT_EQ(pane.lines.size(), 200u);
    // hw = 2288, hh = 975; x1 = CInt(1144), y1 = CInt(487.5) = 488, x2 = 572, y2 = CInt(243.75) = 244.
    const auto& a = pane.lines[0];
    EXPECT_EQ(a.x1, 1144);
    EXPECT_EQ(a.y1, 488);
    EXPECT_EQ(a.x2, 572);
    EXPECT_EQ(a.y2, 244);
    // The mirror images subtract from the full pane size: the second line is flipped across, 4575
    // - 1144 = 3431, and the third down, 1950 - 488 = 1462.
    EXPECT_EQ(pane.lines[1].x1, 4575 - 1144);
    EXPECT_EQ(pane.lines[2].y1, 1950 - 488);
    EXPECT_EQ(pane.lines[3].x2, 4575 - 572);
    // Steps of 1, 1, 5, 5 a round.
    EXPECT_EQ(pane.lines[4].x1, 1145);
    EXPECT_EQ(pane.lines[4].x2, 577);
}

} // namespace
