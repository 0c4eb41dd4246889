#pragma once
// A form's design-time controls as data: one row a control (or array element), with its
// container, place in twips, caption and look. The form builder turns the rows into controls.
#include <cstdint>
#include <string>
#include <vector>

namespace hub {

enum class ControlKind {
    Label,
    Image,
    PictureBox,
    CommandButton,
    TextBox,
    CheckBox,
    OptionButton,
    Frame,
    ListBox,
    ComboBox,
    HScrollBar,
    Timer,
    Shape,
    DriveListBox,
    DirListBox,
    FileListBox,
    ListView,
    ImageList,
};

// Look and behaviour switches of a row.
enum ControlFlag : unsigned {
    kHidden = 1u << 0,
    kDisabled = 1u << 1,
    kTransparent = 1u << 2,  // label back style 0
    kStretch = 1u << 3,      // image stretches its picture
    kAutoSize = 1u << 4,     // sized to its caption or picture
    kAcceptsFiles = 1u << 5, // files may be dropped on it
    kBordered = 1u << 6,
    kCentred = 1u << 7,    // centred caption
    kSorted = 1u << 8,     // sorted list box
    kAutoRedraw = 1u << 9, // persistent drawing
    kPixelScale = 1u << 10,
    kUserScale = 1u << 11, // user scale of 1 by 1 units
    kFilled = 1u << 12,    // solid shape
};

inline constexpr std::int32_t kDesignColour = -1; // keep the kind's own colour
inline constexpr int kNoIndex = -1;               // not an array element
inline constexpr int kDesignSize = -1;            // the kind's own size

struct ControlRow {
    std::string name = {};
    int index = kNoIndex;
    ControlKind kind = ControlKind::Label;
    std::string parent = {}; // "" for the form; "name" or "name(i)" of a container
    int left = 0, top = 0;
    int width = kDesignSize, height = kDesignSize;
    std::string caption = {}; // caption, text, or a list view's column headers joined by "|"
    unsigned flags = 0;
    std::string tip = {};
    std::int32_t foreColour = kDesignColour;
    std::int32_t backColour = kDesignColour;
    std::string picture = {};  // name of a stock picture of the program's artwork
    std::string fontName = {}; // "" keeps the form's font
    double fontSize = 0;
    int interval = 0;    // timers: milliseconds; scroll bars: small change
    int largeChange = 0; // scroll bars

    // "name" or "name(index)"
    std::string key() const { return index == kNoIndex ? name : name + "(" + std::to_string(index) + ")"; }
};

} // namespace hub
