/*
 * Keeps a drawing as one 0xRRGGBB value a pixel, top row first, and writes it out as an
 * uncompressed 24-bit BMP. Drawing goes through set, which clips, so shapes may reach over the
 * edges.
 */
#include "common/pixel_art.h"

namespace common {

namespace {

// Writes the lowest byte first, as BMP headers need: 54 in 4 bytes becomes 36 00 00 00 in hex.
void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

PixelArt::PixelArt(int width, int height, std::uint32_t background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, background) {}

void PixelArt::set(int x, int y, std::uint32_t rgb) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[std::size_t(y) * width_ + x] = rgb;
}

// A width or height of zero or less draws nothing.
void PixelArt::fill(int left, int top, int width, int height, std::uint32_t rgb) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) set(x, y, rgb);
}

std::string PixelArt::bmp() const {
    // BMP rows are padded to a multiple of 4 bytes: a width of 2 gives (6 + 3) & ~3 = 8.
    const int rowBytes = (width_ * 3 + 3) & ~3;
    const std::uint32_t imageBytes = std::uint32_t(rowBytes) * height_;
    std::string out = "BM";
    // The file header of 14 bytes and the info header of 40 make the 54 before the pixels.
    putLe(out, 54 + imageBytes, 4);
    putLe(out, 0, 4);
    putLe(out, 54, 4);
    putLe(out, 40, 4);
    putLe(out, std::uint32_t(width_), 4);
    putLe(out, std::uint32_t(height_), 4);
    putLe(out, 1, 2);
    putLe(out, 24, 2);
    putLe(out, 0, 4);
    putLe(out, imageBytes, 4);
    putLe(out, 2835, 4);
    putLe(out, 2835, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    for (int y = height_ - 1; y >= 0; --y) { // bottom row first
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t c = pixels_[std::size_t(y) * width_ + x];
            // BMP stores blue, green, red, the reverse of 0xRRGGBB.
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>((c >> 8) & 0xFF));
            out.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        out.append(std::size_t(rowBytes - width_ * 3), '\0');
    }
    return out;
}

} // namespace common
