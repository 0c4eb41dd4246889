#pragma once
// What the visual effects draw on and draw with: the pane in its own scale, its pixels as a
// device context gives them, and the program's random numbers. The window passes the real ones
// in; tests pass images in memory and scripted numbers.
#include <cstdint>
#include <functional>

namespace player {

using EffectColour = std::uint32_t; // red + 256 green + 65536 blue

constexpr EffectColour effectRgb(int r, int g, int b) {
    return static_cast<EffectColour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The pane in its scale mode: lines and circles with its draw width, style and fill.
class EffectCanvas {
public:
    virtual ~EffectCanvas() = default;
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    virtual void cls() = 0;
    virtual void line(double x1, double y1, double x2, double y2, EffectColour c) = 0;
    // An outline (filled with the fill colour when the fill style is solid); aspect < 1 flattens it.
    virtual void circle(double x, double y, double radius, EffectColour c, double aspect = 1.0) = 0;
    virtual void drawStyleSolid() = 0;
    // The colour at a point, -1 outside the pane.
    virtual std::int32_t point(double x, double y) const = 0;
};

// Pixels of a device context, addressed in pixels.
class PixelDevice {
public:
    virtual ~PixelDevice() = default;
    virtual std::int32_t getPixel(int x, int y) const = 0;
    virtual void setPixel(int x, int y, EffectColour c) = 0;
};

// Rnd and Randomize.
struct EffectRandom {
    std::function<double()> rnd;
    std::function<void()> randomize;
};

// The program's one generator, shared with the reorder panel's shuffle.
EffectRandom programRandom();

} // namespace player
