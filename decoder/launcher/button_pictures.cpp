#include "decoder/launcher/button_pictures.h"

#include <algorithm>

namespace decoder {

forms::Picture pictureViewerPicture() {
    PixelArt art(28, 20, 0x000000);
    art.fill(0, 0, 28, 20, 0xC0C0C0); // frame
    art.fill(2, 2, 24, 16, 0x80C0FF); // sky
    art.fill(19, 4, 4, 4, 0xFFE040);  // sun
    for (int x = 2; x < 26; ++x) {    // two hills
        const int a = 17 - (x < 12 ? x - 2 : 22 - x) / 2;
        const int b = 17 - (x < 14 ? 0 : (x < 22 ? x - 14 : 30 - x)) / 2;
        for (int y = std::min(a, b); y < 18; ++y) art.set(x, y, y >= a ? 0x208040 : 0x40A060);
    }
    return forms::LoadPictureFromBytes(art.bmp());
}

forms::Picture favouriteListsPicture() {
    PixelArt art(20, 20, 0x000000);
    art.fill(2, 1, 14, 18, 0xF0F0F0); // the sheet
    for (int row = 0; row < 5; ++row) art.fill(4, 4 + 3 * row, 9, 1, 0x606060);
    // A yellow star over the sheet's corner.
    const char* star[] = {"....#....", "...###...", "#########", ".#######.",
                          "..#####..", ".###.###.", ".##...##."};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            if (star[y][x] == '#') art.set(10 + x, 12 + y, 0xFFD000);
    return forms::LoadPictureFromBytes(art.bmp());
}

} // namespace decoder
