/*
 * Paints the chooser's title-strip pictures at run time, sizing and clearing the canvas, painting
 * the tabs and returning its image. Both pictures share one canvas, so each is fetched before the
 * next is begun.
 */
#include "decoder/chooser/chooser_strip.h"

namespace decoder {

namespace {

constexpr forms::Colour kTabFace = 0xC0E0FF;   // the open mode's page colour, a shade lighter
constexpr forms::Colour kMergeFace = 0xFFC0FF; // the merge page's colour
constexpr forms::Colour kRecentFace = 0xE0E0E0;
constexpr forms::Colour kEdge = 0x404040;
constexpr int kStripHeight = 465;

void tab(forms::PictureBox& c, int left, int right, forms::Colour face, const std::string& text) {
    c.Line(left + 30, 45, right - 30, kStripHeight, face, forms::LineBox::BF);
    c.Line(left + 30, 45, right - 30, kStripHeight, kEdge, forms::LineBox::B);
    // Centres the text between the tab's edges: for 2475 to 5580 and a text 1005 wide, it starts
    // at 2475 + 2100 / 2 = 3525.
    c.CurrentX(left + (right - left - c.TextWidth(text)) / 2);
    c.CurrentY((kStripHeight + 45 - c.TextHeight(text)) / 2);
    c.Print(text, false);
}

void prepare(forms::PictureBox& c, int width) {
    c.Move(c.Left(), c.Top(), width, kStripHeight);
    // Drawing must persist for Image to return it, so this comes before any painting.
    c.AutoRedraw(true);
    c.Cls();
}

} // namespace

forms::Picture drawStripTabs(forms::PictureBox& canvas) {
    prepare(canvas, 5610);
    tab(canvas, 0, 2475, kTabFace, "Files");
    tab(canvas, 2475, 5580, kMergeFace, "Merge multi-part files");
    return canvas.Image();
}

forms::Picture drawStripRecent(forms::PictureBox& canvas) {
    prepare(canvas, 1725);
    tab(canvas, 0, 1725, kRecentFace, "Recent folders");
    return canvas.Image();
}

} // namespace decoder
