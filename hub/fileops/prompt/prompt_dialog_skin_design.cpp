// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The prompt dialog's skin panel and the picture picker that lies over it when shown; both hidden
// until the setup wizard opens the panel.
#include "hub/fileops/prompt/prompt_dialog_design.h"

namespace hub {

// Each parent named here, apart from Picture7, is appended before the rows that name it, so a new
// control belongs after its container. Positions are relative to the parent: the lowest panel
// button ends at 2880 + 420 = 3300, inside Picture1's height of 3495.
void addSkinPanelRows(std::vector<ControlRow>& r) {
    using K = ControlKind;
    // All three bytes of each grey are equal, so the colours read the same in red-green-blue or
    // blue-green-red order.
    constexpr std::int32_t kPanelGrey = 0xE0E0E0, kPickerGrey = 0xC0C0C0;
    // Of the rows here, just this one and Frame1 carry kHidden; the controls inside them have no
    // such flag and depend on their container being hidden.
    r.push_back({.name = "Picture1", .kind = K::PictureBox, .parent = "Picture7", .left = 120, .top = 120, .width = 6375, .height = 3495, .flags = kHidden, .backColour = kPanelGrey});
    r.push_back({.name = "lad", .kind = K::Label, .parent = "Picture1", .left = 120, .top = 60, .width = 6135, .height = 615,
                 .caption = "You can select any picture your computer supports as your background (skin) for around the edges of the program or leave it blank and set it to any color under the Setup menu, Run Setup Wizard item.",
                 .flags = kTransparent});
    // The preview ends at 780 + 1095 = 1875, level with the two buttons to its right (1500 + 375).
    // A change to its height needs theirs changed too.
    r.push_back({.name = "Image1", .kind = K::Image, .parent = "Picture1", .left = 240, .top = 780, .width = 1575, .height = 1095, .flags = kStretch | kBordered});
    r.push_back({.name = "Label7", .kind = K::Label, .parent = "Picture1", .left = 1920, .top = 780, .width = 4335, .height = 255, .caption = "Selected background picture (skin):", .flags = kTransparent});
    r.push_back({.name = "Text1", .kind = K::TextBox, .parent = "Picture1", .left = 1920, .top = 1050, .width = 4335, .height = 315, .flags = kDisabled});
    r.push_back({.name = "delthem", .kind = K::CommandButton, .parent = "Picture1", .left = 1920, .top = 1500, .width = 2040, .height = 375, .caption = "Select or change picture"});
    // The right edge, 4020 + 2235 = 6255, is shared with the caption and text box above (1920 +
    // 4335) and with Command6 below (3300 + 2955).
    r.push_back({.name = "deldont", .kind = K::CommandButton, .parent = "Picture1", .left = 4020, .top = 1500, .width = 2235, .height = 375, .caption = "Don't use any background"});
    r.push_back({.name = "Command10", .kind = K::CommandButton, .parent = "Picture1", .left = 240, .top = 2100, .width = 2955, .height = 375, .caption = "Use backgrounds sequentially"});
    r.push_back({.name = "Command6", .kind = K::CommandButton, .parent = "Picture1", .left = 3300, .top = 2100, .width = 2955, .height = 375, .caption = "Use random backgrounds"});
    r.push_back({.name = "Command1", .kind = K::CommandButton, .parent = "Picture1", .left = 1440, .top = 2880, .width = 1755, .height = 420, .caption = "Save changes"});
    r.push_back({.name = "Command5", .kind = K::CommandButton, .parent = "Picture1", .left = 3300, .top = 2880, .width = 1755, .height = 420, .caption = "Cancel"});
    // The top of 3600 is past Picture1's height of 3495, so at these values the picker starts
    // below the panel's lower edge.
    r.push_back({.name = "Frame1", .kind = K::Frame, .parent = "Picture1", .left = 120, .top = 3600, .width = 6165, .height = 3555, .flags = kHidden, .backColour = kPickerGrey});
    // No caption is given in this row, unlike the other labels here.
    r.push_back({.name = "Label8", .kind = K::Label, .parent = "Frame1", .left = 120, .top = 180, .width = 5925, .height = 255, .flags = kTransparent});
    r.push_back({.name = "Drive1", .kind = K::DriveListBox, .parent = "Frame1", .left = 120, .top = 540, .width = 2775, .height = 315});
    r.push_back({.name = "Dir1", .kind = K::DirListBox, .parent = "Frame1", .left = 120, .top = 930, .width = 2775, .height = 2040});
    // The file list ends at 540 + 2430 = 2970, the same as the folder list beside it (930 + 2040),
    // which leaves 90 before the buttons at 3060.
    r.push_back({.name = "File1", .kind = K::FileListBox, .parent = "Frame1", .left = 3000, .top = 540, .width = 3045, .height = 2430});
    r.push_back({.name = "Command3", .kind = K::CommandButton, .parent = "Frame1", .left = 1680, .top = 3060, .width = 1335, .height = 375, .caption = "Select"});
    // Command5 on the panel has the same caption, so the two can be told apart by name or parent
    // but not by text.
    r.push_back({.name = "Command4", .kind = K::CommandButton, .parent = "Frame1", .left = 3120, .top = 3060, .width = 1335, .height = 375, .caption = "Cancel"});
}

} // namespace hub
