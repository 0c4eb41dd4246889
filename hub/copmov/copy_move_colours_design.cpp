// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The colour panel's controls inside the copy/move window's frame1, which the load moves over
// the whole window.
#include "hub/copmov/copy_move_design.h"

namespace hub {

// Places are relative to frame1, whose row must already be in the table, so rows() calls this
// after adding it. The controls reach 9,060 twips at most, inside the frame's width of 9,470.
void addColourPanelRows(std::vector<ControlRow>& r) {
    using K = ControlKind;
    // Label11 is the text colour sample as well as the instruction. Being transparent, it lets
    // frame1's back colour through, so the text is seen on the list background being chosen.
    r.push_back({.name = "Label11", .kind = K::Label, .parent = "frame1", .left = 360, .top = 360, .width = 8700, .height = 735,
                 .caption = "This is the approximate rendering of the colors of the existing setup as it is now set. Click OK when you are happy with the color.",
                 .flags = kTransparent | kCentred, .fontSize = 9.75});
    r.push_back({.name = "Shape1", .kind = K::Shape, .parent = "frame1", .left = 3660, .top = 1200, .width = 2055, .height = 135});
    const char* const names[] = {"Red", "Green", "Blue"};
    // Tops are 1560, 2040 and 2520, and the last row ends at 2775, above the option buttons at
    // 3120. The indices follow the order in which the sliders are passed to forms::RGB. The range
    // is set in wireColourPanel(), not here.
    for (int i = 0; i <= 2; ++i) {
        r.push_back({.name = "lblRGB", .index = i, .kind = K::Label, .parent = "frame1", .left = 360, .top = 1560 + i * 480, .width = 900, .height = 255, .caption = names[i], .flags = kTransparent});
        r.push_back({.name = "Scrl_RGB", .index = i, .kind = K::HScrollBar, .parent = "frame1", .left = 1320, .top = 1560 + i * 480, .width = 7700, .height = 255, .interval = 1, .largeChange = 16});
    }
    // These indices must match the Sample values: 1 recolours Shape1, 2 frame1 and 3 Label11.
    r.push_back({.name = "Option5", .index = 1, .kind = K::OptionButton, .parent = "frame1", .left = 360, .top = 3120, .width = 2900, .height = 285, .caption = "Change background color"});
    r.push_back({.name = "Option5", .index = 2, .kind = K::OptionButton, .parent = "frame1", .left = 3360, .top = 3120, .width = 3000, .height = 285, .caption = "Change text background color"});
    r.push_back({.name = "Option5", .index = 3, .kind = K::OptionButton, .parent = "frame1", .left = 6480, .top = 3120, .width = 2600, .height = 285, .caption = "Change font color"});
    r.push_back({.name = "Command9", .kind = K::CommandButton, .parent = "frame1", .left = 360, .top = 3720, .width = 2900, .height = 420, .caption = "Get color from palette"});
    r.push_back({.name = "Command6", .kind = K::CommandButton, .parent = "frame1", .left = 3360, .top = 3720, .width = 2900, .height = 420, .caption = "Apply to the program in backround"});
    r.push_back({.name = "Command7", .kind = K::CommandButton, .parent = "frame1", .left = 6360, .top = 3720, .width = 2700, .height = 420, .caption = "Close this window"});
}

} // namespace hub
