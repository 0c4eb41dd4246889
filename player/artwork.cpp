/*
 * Draws the player's small pictures into a pixel canvas at fixed sizes, then turns each canvas
 * into a form picture through its BMP bytes. Every public function stands alone: it starts a new
 * canvas with a background colour, paints over it and returns the result, with no state kept
 * between calls. Later fills cover earlier ones, so the order of the drawing steps decides what
 * shows.
 */
#include "player/artwork.h"

#include "common/pixel_art.h"

#include <algorithm>
#include <cmath>

namespace player {

namespace {

using common::PixelArt;

// Top-to-bottom blend of two 0xRRGGBB colours.
void gradient(PixelArt& art, int width, int height, std::uint32_t top, std::uint32_t bottom) {
    for (int y = 0; y < height; ++y) {
        std::uint32_t c = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            // Each channel is blended apart in signed ints, so a falling one works: the title's
            // red goes from 32 to 16, and row 13 of 28 gets 32 + (-16 * 13) / 27 = 25. Dividing by
            // height - 1 makes the last row exactly the bottom colour; the max keeps a one-row
            // picture from dividing by zero.
            const int a = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
            c |= std::uint32_t(a + (b - a) * y / std::max(1, height - 1)) << shift;
        }
        art.fill(0, y, width, 1, c);
    }
}

forms::Picture picture(const PixelArt& art) { return forms::LoadPictureFromBytes(art.bmp()); }

constexpr std::uint32_t kInk = 0xFFFFFF;

} // namespace

forms::Picture titlePicture() {
    PixelArt art(344, 28, 0);
    gradient(art, 344, 28, 0x203060, 0x102040);
    art.fill(0, 27, 344, 1, 0x405080);
    return picture(art);
}

forms::Picture mainPicture() {
    PixelArt art(338, 192, 0);
    gradient(art, 338, 192, 0xFFC080, 0xE09050);
    return picture(art);
}

forms::Picture playBarPicture() {
    PixelArt art(217, 23, 0);
    gradient(art, 217, 23, 0x304070, 0x101830);
    return picture(art);
}

forms::Picture windowButtonPicture(WindowButton button) {
    const int w = button == WindowButton::End ? 28 : 23, h = button == WindowButton::End ? 20 : 28;
    PixelArt art(w, h, 0x102040);
    // Centres the 12-pixel inner box: 4 + 12 + 4 in the 20-high End button, 8 + 12 + 8 in the
    // others.
    const int top = button == WindowButton::End ? 4 : 8;
    art.fill(4, top, w - 8, 12, 0x405080);
    switch (button) {
    case WindowButton::Minimise: art.fill(7, top + 8, w - 14, 2, kInk); break;
    case WindowButton::PlayBar: art.fill(7, top + 4, w - 14, 4, kInk); break;
    case WindowButton::End:
        for (int i = 0; i < 8; ++i) {
            art.fill(w / 2 - 4 + i, top + 2 + i, 1, 1, kInk);
            art.fill(w / 2 + 3 - i, top + 2 + i, 1, 1, kInk);
        }
        break;
    }
    return picture(art);
}

forms::Picture transportPicture(Transport button) {
    const bool small = button == Transport::FullWindow || button == Transport::Close;
    // Indexed by the Transport value, so the widths must stay in the enum's order.
    const int widths[] = {21, 17, 16, 14, 11, 11};
    const int w = widths[static_cast<int>(button)], h = small ? 10 : 13;
    PixelArt art(w, h, 0x203058);
    const int cy = h / 2;
    switch (button) {
    case Transport::Stop: art.fill(w / 2 - 4, cy - 4, 8, 8, kInk); break;
    case Transport::Pause:
        art.fill(w / 2 - 4, cy - 4, 3, 9, kInk);
        art.fill(w / 2 + 1, cy - 4, 3, 9, kInk);
        break;
    case Transport::Play:
    case Transport::Next:
        // Each column is two pixels shorter than the last and starts one lower (11, 9, 7, 5, 3,
        // 1), which gives a triangle pointing right.
        for (int x = 0; x < 6; ++x) art.fill(3 + x, cy - 5 + x, 1, 11 - 2 * x, kInk);
        if (button == Transport::Next) art.fill(10, cy - 5, 2, 11, kInk);
        break;
    case Transport::FullWindow:
        art.fill(2, 2, 7, 1, kInk);
        art.fill(2, 7, 7, 1, kInk);
        art.fill(2, 2, 1, 6, kInk);
        art.fill(8, 2, 1, 6, kInk);
        break;
    case Transport::Close:
        for (int i = 0; i < 6; ++i) {
            art.fill(2 + i, 2 + i, 1, 1, kInk);
            art.fill(7 - i, 2 + i, 1, 1, kInk);
        }
        break;
    }
    return picture(art);
}

forms::Picture cdPicture(int frame) {
    constexpr int size = 25;
    PixelArt art(size, size, 0xFFC080);
    const double c = (size - 1) / 2.0, shine = frame * 20 * 3.14159265358979 / 180;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - c, dy = c - y, r = std::sqrt(dx * dx + dy * dy);
            if (r > 12 || r < 2) continue;
            // The remainder by pi folds opposite directions together, so the shine is two facing
            // wedges, each reaching about 20 degrees to either side of its axis. Frame 9, at 180
            // degrees, therefore looks like frame 0.
            double d = std::fabs(std::remainder(std::atan2(dy, dx) - shine, 3.14159265358979));
            std::uint32_t colour = r < 4 ? 0x808890 : 0xC8D0D8;
            if (r >= 4 && d < 0.35) colour = 0xF8F8FF;
            // Tested last, so the dark rim covers the ends of the shine.
            if (r > 11) colour = 0x707880;
            art.set(x, y, colour);
        }
    }
    return picture(art);
}

} // namespace player

namespace player {

forms::Picture dragPicture(DragLook look) {
    PixelArt art(32, 32, 0xFFFFFF);
    const std::uint32_t ink = look == DragLook::OverNewOrder ? 0x008000 : 0x000080;
    // A note: its head, stem and flag.
    art.fill(8, 20, 8, 6, ink);
    art.fill(14, 6, 2, 16, ink);
    art.fill(16, 6, 6, 2, ink);
    art.fill(20, 8, 2, 4, ink);
    // Over the new order the note also gets a plus sign at its lower right.
    if (look == DragLook::OverNewOrder) {
        art.fill(22, 22, 8, 2, ink);
        art.fill(25, 19, 2, 8, ink);
    }
    return picture(art);
}

forms::Picture shortcutPicture(FolderShortcut shortcut) {
    PixelArt art(21, 21, 0xE0E0E0);
    switch (shortcut) {
    case FolderShortcut::Desktop:
        art.fill(2, 3, 17, 11, 0x404040);
        art.fill(3, 4, 15, 9, 0x3070C0);
        art.fill(8, 14, 5, 3, 0x404040);
        art.fill(5, 17, 11, 2, 0x404040);
        break;
    case FolderShortcut::Documents:
        art.fill(3, 5, 15, 13, 0xC09030);
        art.fill(3, 3, 7, 3, 0xC09030);
        art.fill(6, 8, 10, 8, 0xFFFFFF);
        break;
    case FolderShortcut::Recent:
        art.fill(3, 5, 15, 13, 0xC09030);
        art.fill(3, 3, 7, 3, 0xC09030);
        art.fill(9, 8, 2, 6, 0x202020);
        art.fill(9, 13, 5, 2, 0x202020);
        break;
    }
    return picture(art);
}

} // namespace player
