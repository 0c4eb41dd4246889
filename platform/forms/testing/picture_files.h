#pragma once
// Picture files made in a test, pixel by pixel.
#include <cstdint>
#include <functional>
#include <string>

namespace forms::testing {

// The bytes of a JPEG file of w x h pixels at the given quality (1 to 100); colour(x, y) gives
// each pixel as 0xBBGGRR.
std::string jpegFile(int w, int h, const std::function<std::uint32_t(int, int)>& colour, int quality = 100);
// The bytes of a PNG file of w x h pixels all of one colour (0xBBGGRR).
std::string pngFile(int w, int h, std::uint32_t colour);

} // namespace forms::testing
