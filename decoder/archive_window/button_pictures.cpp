#include "decoder/archive_window/button_pictures.h"

#include "common/pixel_art.h"

namespace decoder {

namespace {

using common::PixelArt;

constexpr std::uint32_t kPanel = 0xE0E0E0;
constexpr std::uint32_t kPanelPressed = 0xB8B8B8;
constexpr std::uint32_t kOutline = 0x404040;
constexpr std::uint32_t kFolder = 0xF0C040;
constexpr std::uint32_t kFolderDark = 0xC09020;

forms::Picture pictureOf(const PixelArt& art) { return forms::LoadPictureFromBytes(art.bmp()); }

void folder(PixelArt& art, int top) {
    art.fill(3, top, 10, 4, kFolderDark);     // the tab
    art.fill(3, top + 3, 26, 18, kOutline);   // outline
    art.fill(4, top + 4, 24, 16, kFolder);    // body
    art.fill(4, top + 4, 24, 2, kFolderDark); // its upper edge
}

} // namespace

forms::Picture openEntryPicture() {
    PixelArt art(32, 32, kPanel);
    folder(art, 10);
    art.fill(10, 2, 13, 18, kOutline); // a page standing out of it
    art.fill(11, 3, 11, 16, 0xFFFFFF);
    for (int row = 0; row < 4; ++row) art.fill(13, 6 + 3 * row, 7, 1, 0x808080);
    art.fill(4, 20, 24, 10, kFolder); // the folder's front over the page
    art.fill(3, 29, 26, 1, kOutline);
    return pictureOf(art);
}

forms::Picture moveFilesPicture() {
    PixelArt art(32, 32, kPanel);
    folder(art, 11);
    // A green arrow pointing down into the folder.
    art.fill(13, 1, 6, 12, 0x208020);
    for (int i = 0; i < 7; ++i) art.fill(9 + i, 13 + i, 14 - 2 * i, 1, 0x208020);
    return pictureOf(art);
}

forms::Picture repackPicture(bool pressed) {
    // Pressed, the picture sinks a pixel into a darker panel.
    const int d = pressed ? 1 : 0;
    PixelArt art(32, 32, pressed ? kPanelPressed : kPanel);
    art.fill(11 + d, 4 + d, 10, 6, kOutline); // handle
    art.fill(13 + d, 6 + d, 6, 4, pressed ? kPanelPressed : kPanel);
    art.fill(2 + d, 9 + d, 28, 20, kOutline); // case
    art.fill(3 + d, 10 + d, 26, 18, 0x8B5A2B);
    art.fill(3 + d, 17 + d, 26, 2, 0x5A3A1A); // strap
    art.fill(14 + d, 15 + d, 4, 6, 0xD0B040); // lock
    return pictureOf(art);
}

forms::Picture exitPicture(bool pressed) {
    const int d = pressed ? 1 : 0;
    PixelArt art(32, 32, pressed ? kPanelPressed : kPanel);
    art.fill(6 + d, 2 + d, 20, 28, kOutline); // frame
    art.fill(7 + d, 3 + d, 18, 26, 0x202020); // the dark opening
    art.fill(7 + d, 3 + d, 9, 26, 0xA06030);  // the door, swung open
    art.fill(13 + d, 16 + d, 2, 2, 0xF0D040); // its knob
    return pictureOf(art);
}

} // namespace decoder
