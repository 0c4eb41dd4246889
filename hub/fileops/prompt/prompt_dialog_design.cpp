// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "hub/fileops/prompt/prompt_dialog_design.h"

#include "hub/fileops/prompt/onscreen_keyboard.h"

namespace hub {

namespace {

using K = ControlKind;

// Colours are written blue-green-red, so 0xFF0000 is full blue and 0x000080 a half-strength red. A
// value copied from a red-green-blue source must have its outer bytes swapped.
constexpr std::int32_t kLightGrey = 0xE0E0E0;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kDarkRed = 0x000080;

// Builds the table from three parts: sixteen rows written by hand, one row for each key, then the
// skin panel's rows. Containers have to precede what they hold, so Picture7 stays first, and
// everything that names it as parent follows.
std::vector<ControlRow> designRows() {
    // Hidden rows are shown only when a task needs them. Label2 and Label6 share one place because
    // they carry text for the handlers rather than for the user: Option2_Click copies Label2's
    // caption into a box, and the rename passes Label6's caption to renamedName.
    std::vector<ControlRow> rows = {
        {.name = "Picture7", .kind = K::PictureBox, .left = 0, .top = 0, .width = kPromptDialogWidth, .height = kPromptDialogHeight, .backColour = kLightGrey},
        {.name = "Label29", .kind = K::Label, .parent = "Picture7", .left = 150, .top = 60, .width = 5000, .height = 450, .flags = kTransparent, .foreColour = kBlue, .fontSize = 18},
        {.name = "Label32", .kind = K::Label, .parent = "Picture7", .left = 150, .top = 690, .width = 1200, .height = 255, .flags = kTransparent},
        {.name = "Text3", .kind = K::TextBox, .parent = "Picture7", .left = 1350, .top = 645, .width = 3630, .height = 315},
        {.name = "Label33", .kind = K::Label, .parent = "Picture7", .left = 150, .top = 1080, .width = 1200, .height = 255, .flags = kTransparent},
        {.name = "Text2", .kind = K::TextBox, .parent = "Picture7", .left = 1350, .top = 1035, .width = 3630, .height = 315},
        {.name = "Command43", .kind = K::CommandButton, .parent = "Picture7", .left = 5175, .top = 630, .width = 1125, .height = 345, .caption = "OK"},
        {.name = "Command58", .kind = K::CommandButton, .parent = "Picture7", .left = 5175, .top = 1020, .width = 1125, .height = 345, .caption = "Cancel"},
        {.name = "Check1", .kind = K::CheckBox, .parent = "Picture7", .left = 1350, .top = 1425, .width = 2700, .height = 255, .caption = "Keep same extension", .flags = kHidden, .backColour = kLightGrey},
        {.name = "Option1", .kind = K::OptionButton, .parent = "Picture7", .left = 150, .top = 1425, .width = 1800, .height = 255, .caption = "All files ( *.* )", .flags = kHidden, .backColour = kLightGrey},
        {.name = "Option2", .kind = K::OptionButton, .parent = "Picture7", .left = 1980, .top = 1425, .width = 2460, .height = 255, .caption = "All *.* files", .flags = kHidden, .backColour = kLightGrey},
        {.name = "Option3", .kind = K::OptionButton, .parent = "Picture7", .left = 4470, .top = 1425, .width = 1950, .height = 255, .flags = kHidden, .backColour = kLightGrey},
        {.name = "Label2", .kind = K::Label, .parent = "Picture7", .left = 5175, .top = 120, .width = 735, .height = 255, .caption = "Label2", .flags = kHidden},
        {.name = "Label6", .kind = K::Label, .parent = "Picture7", .left = 5175, .top = 120, .width = 735, .height = 255, .flags = kHidden},
        {.name = "Label4", .kind = K::Label, .parent = "Picture7", .left = 150, .top = 1755, .width = 1800, .height = 255, .caption = "Selected character =", .flags = kHidden | kTransparent, .foreColour = kDarkRed},
        {.name = "Label5", .kind = K::Label, .parent = "Picture7", .left = 1980, .top = 1695, .width = 300, .height = 330, .flags = kTransparent | kAutoSize, .foreColour = kBlue, .fontSize = 13.5},
    };
    // The keys share the name "letter" and differ by index, which starts at 1. Index 0 gets no
    // row, which leaves 0 free for hoveredKey to mean no key. With 46 keys the table holds 62 rows
    // after this loop.
    for (int i = 1; i <= prompt::kKeyCount; ++i) {
        const prompt::KeyPlace at = prompt::keyPlace(i);
        rows.push_back({.name = "letter", .index = i, .kind = K::CommandButton, .parent = "Picture7", .left = at.left, .top = at.top, .width = at.width, .height = at.height, .caption = prompt::keyCaption(i)});
    }
    // The skin panel comes last because its own container is placed on Picture7, whose row must
    // already be there.
    addSkinPanelRows(rows);
    return rows;
}

} // namespace

const std::vector<ControlRow>& promptDialogControls() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good and later calls cost nothing.
    static const std::vector<ControlRow> rows = designRows();
    return rows;
}

} // namespace hub
