#include "recorder/program_icon.h"

#include "common/pixel_art.h"

namespace recorder {

forms::Picture programIcon() {
    common::PixelArt art(32, 32, 0x203040);
    art.fill(12, 3, 8, 15, 0xC0C0C8); // the head
    for (int y = 5; y < 17; y += 3) art.fill(13, y, 6, 1, 0x606070);
    art.fill(9, 14, 2, 6, 0xE0E0E0); // the cradle round it
    art.fill(21, 14, 2, 6, 0xE0E0E0);
    art.fill(9, 20, 14, 2, 0xE0E0E0);
    art.fill(15, 22, 2, 5, 0xE0E0E0); // the stand and its foot
    art.fill(10, 27, 12, 2, 0xE0E0E0);
    art.fill(24, 4, 3, 3, 0xE02020); // the red light of a recording
    return forms::LoadPictureFromBytes(art.bmp());
}

} // namespace recorder
