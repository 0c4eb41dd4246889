#pragma once
// Pictures drawn in code, pixel by pixel, for programs whose artwork is their own.
#include <cstdint>
#include <string>
#include <vector>

namespace common {

// A small true-colour drawing that becomes a BMP file's bytes.
class PixelArt {
public:
    PixelArt(int width, int height, std::uint32_t background);
    void fill(int left, int top, int width, int height, std::uint32_t rgb);
    void set(int x, int y, std::uint32_t rgb);
    std::string bmp() const;

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_; // 0xRRGGBB
};

} // namespace common
