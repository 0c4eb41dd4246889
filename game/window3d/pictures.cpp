#include "game/window3d/pictures.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace game::window3d {
namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A 24-bit bitmap file of size x size pixels; colour(x, y) gives 0xRRGGBB from the top-left.
std::string bitmap(int size, const std::function<std::uint32_t(int, int)>& colour) {
    const int rowBytes = (size * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * size);
    std::string out = "BM";
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixelBytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = size - 1; y >= 0; --y) { // rows are stored bottom-up
        for (int x = 0; x < size; ++x) {
            const std::uint32_t c = colour(x, y);
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>((c >> 8) & 0xFF));
            out.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        out.append(static_cast<std::size_t>(rowBytes - size * 3), '\0');
    }
    return out;
}

} // namespace

forms::Picture backgroundTile() {
    // Grey with a faint lattice of dots, so the board reads as points in space.
    static const forms::Picture tile = forms::LoadPictureFromBytes(bitmap(
        24, [](int x, int y) -> std::uint32_t { return x % 8 == 0 && y % 8 == 0 ? 0x8C8C8C : 0x808080; }));
    return tile;
}

forms::Picture programIcon() {
    // A cube's corner: a blue edge, a red edge and an upright, on grey.
    static const forms::Picture icon =
        forms::LoadPictureFromBytes(bitmap(32, [](int x, int y) -> std::uint32_t {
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

} // namespace game::window3d
