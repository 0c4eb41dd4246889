#pragma once
// The pictures of the launcher's two picture buttons, drawn here pixel by pixel.
#include "platform/forms/picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace decoder {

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

// Image2: a framed landscape (the picture viewer). Image1: a list with a star (favourite lists).
forms::Picture pictureViewerPicture();
forms::Picture favouriteListsPicture();

} // namespace decoder
