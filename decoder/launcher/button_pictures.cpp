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

forms::Picture programIcon() {
    PixelArt art(32, 32, 0x204080);
    art.fill(3, 8, 26, 18, 0xF8F0D8); // the envelope
    for (int x = 0; x < 13; ++x) {    // its flap, folded down to the middle
        art.set(3 + x, 8 + x * 8 / 13, 0x806040);
        art.set(28 - x, 8 + x * 8 / 13, 0x806040);
    }
    art.fill(19, 20, 9, 3, 0xFFD000); // a key's bit and shaft
    art.fill(19, 23, 2, 3, 0xFFD000);
    art.fill(23, 23, 2, 2, 0xFFD000);
    art.fill(13, 18, 6, 7, 0xFFD000); // its bow, with a hole
    art.fill(15, 20, 2, 3, 0x204080);
    return forms::LoadPictureFromBytes(art.bmp());
}

} // namespace decoder
