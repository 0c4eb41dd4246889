#include "decoder/launcher/button_pictures.h"

namespace decoder {

namespace {

void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

PixelArt::PixelArt(int width, int height, std::uint32_t background)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, background) {}

void PixelArt::set(int x, int y, std::uint32_t rgb) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[std::size_t(y) * width_ + x] = rgb;
}

void PixelArt::fill(int left, int top, int width, int height, std::uint32_t rgb) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) set(x, y, rgb);
}

std::string PixelArt::bmp() const {
    const int rowBytes = (width_ * 3 + 3) & ~3;
    const std::uint32_t imageBytes = std::uint32_t(rowBytes) * height_;
    std::string out = "BM";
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
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>((c >> 8) & 0xFF));
            out.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        out.append(std::size_t(rowBytes - width_ * 3), '\0');
    }
    return out;
}

forms::Picture pictureViewerPicture() {
    PixelArt art(28, 20, 0x000000);
    art.fill(0, 0, 28, 20, 0xC0C0C0);   // frame
    art.fill(2, 2, 24, 16, 0x80C0FF);   // sky
    art.fill(19, 4, 4, 4, 0xFFE040);    // sun
    for (int x = 2; x < 26; ++x) {      // two hills
        const int a = 17 - (x < 12 ? x - 2 : 22 - x) / 2;
        const int b = 17 - (x < 14 ? 0 : (x < 22 ? x - 14 : 30 - x)) / 2;
        for (int y = std::min(a, b); y < 18; ++y) art.set(x, y, y >= a ? 0x208040 : 0x40A060);
    }
    return forms::LoadPictureFromBytes(art.bmp());
}

forms::Picture favouriteListsPicture() {
    PixelArt art(20, 20, 0x000000);
    art.fill(2, 1, 14, 18, 0xF0F0F0);   // the sheet
    for (int row = 0; row < 5; ++row) art.fill(4, 4 + 3 * row, 9, 1, 0x606060);
    // A yellow star over the sheet's corner.
    const char* star[] = {"....#....", "...###...", "#########", ".#######.", "..#####..", ".###.###.", ".##...##."};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            if (star[y][x] == '#') art.set(10 + x, 12 + y, 0xFFD000);
    return forms::LoadPictureFromBytes(art.bmp());
}

} // namespace decoder
