#include "smalldecoder/program_icon.h"

#include "common/pixel_art.h"

namespace smalldecoder {

forms::Picture programIcon() {
    common::PixelArt art(32, 32, 0x106030);
    art.fill(3, 3, 15, 20, 0xF0F0F0); // the sheet of encoded text
    for (int row = 0; row < 6; ++row) art.fill(5, 6 + 3 * row, 11, 1, 0x404040);
    art.fill(19, 12, 4, 3, 0xFFD000); // an arrow to the file
    for (int x = 0; x < 4; ++x) art.fill(23 + x, 10 + x, 1, 7 - 2 * x, 0xFFD000);
    art.fill(16, 19, 13, 10, 0x3070E0); // the decoded file
    return forms::LoadPictureFromBytes(art.bmp());
}

} // namespace smalldecoder
