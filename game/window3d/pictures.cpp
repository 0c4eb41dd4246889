/*
 * Builds small pictures in memory as complete uncompressed bitmap files and hands the bytes to the
 * forms library to load. A picture supplies only a rule for the colour of one pixel; the bitmap
 * builder asks it for each pixel and writes header, rows and padding. That rule answers in
 * 0xRRGGBB while forms colours are 0xBBGGRR, so the time bar swaps the two. Each picture is made
 * on the first call and kept in a static for later ones.
 */
#include "game/window3d/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace game::window3d {
namespace {

// Lowest byte first, whatever the machine's own byte order: a file size of 1782 (0x06F6) goes out
// as F6 06 00 00.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A 24-bit bitmap file of width x height pixels; colour(x, y) gives 0xRRGGBB from the top-left.
std::string bitmap(int width, int height, const std::function<std::uint32_t(int, int)>& colour) {
    // Each row is padded to a multiple of 4 bytes: 246 pixels take 738 bytes, rounded up to 740.
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string out = "BM";
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixelBytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = height - 1; y >= 0; --y) { // rows are stored bottom-up
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>((c >> 8) & 0xFF));
            out.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        out.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
    }
    return out;
}

} // namespace

forms::Picture backgroundTile() {
    // Grey with a faint lattice of dots, so the board reads as points in space.
    static const forms::Picture tile =
        forms::LoadPictureFromBytes(bitmap(24, 24, [](int x, int y) -> std::uint32_t {
            // The tile's 24 pixels are a multiple of the 8 between dots, so the spacing carries on
            // across tile edges.
            return x % 8 == 0 && y % 8 == 0 ? 0x8C8C8C : 0x808080;
        }));
    return tile;
}

forms::Picture programIcon() {
    // A cube's corner: a blue edge, a red edge and an upright, on grey.
    static const forms::Picture icon =
        forms::LoadPictureFromBytes(bitmap(32, 32, [](int x, int y) -> std::uint32_t {
            const bool top = y >= 6 && y <= 8 && x >= 6 && x <= 26;
            const bool side = x >= 6 && x <= 8 && y >= 6 && y <= 26;
            const bool diagonal = std::abs(x - y) <= 1 && x >= 8 && x <= 24;
            if (top) return 0x0000FF;
            if (side) return 0xFF0000;
            if (diagonal) return 0x00C000;
            return 0x808080;
        }));
    return icon;
}

forms::Colour timeBarColour(int pixel) {
    constexpr int kPureRed = 20;
    // The hue of (80, 0, 255): violet, 80/255 of the way from blue to magenta.
    constexpr double kLastHue = 240.0 + 60.0 * 80.0 / 255.0;
    if (pixel < kPureRed) return 0x0000FF;
    // The ramp counts from pixel 19, so pixel 20 is already about 1.15 degrees off red and pixel
    // 245 gets the full 226/226 of the last hue.
    const double hue = kLastHue * (pixel - (kPureRed - 1)) / (kTimeBarPixels - kPureRed);
    const int sector = std::min(static_cast<int>(hue / 60.0), 5);
    // At the last pixel hue / 60 is 4.3137, which gives sector 4 and a rising part of 80, hence
    // (80, 0, 255).
    const int rising = static_cast<int>(std::lround(255.0 * (hue / 60.0 - sector)));
    const int falling = 255 - rising;
    int r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = 255, g = rising; break;
    case 1: r = falling, g = 255; break;
    case 2: g = 255, b = rising; break;
    case 3: g = falling, b = 255; break;
    case 4: r = rising, b = 255; break;
    default: r = 255, b = falling; break;
    }
    return forms::RGB(r, g, b);
}

forms::Picture timeBar() {
    static const forms::Picture bar =
        forms::LoadPictureFromBytes(bitmap(kTimeBarPixels, 2, [](int x, int) -> std::uint32_t {
            // Red and blue change places and green stays: the last pixel's 0xFF0050 becomes
            // 0x5000FF.
            const forms::Colour c = timeBarColour(x); // 0xBBGGRR
            return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }));
    return bar;
}

} // namespace game::window3d
