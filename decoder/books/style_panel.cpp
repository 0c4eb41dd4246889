// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/books/style_panel.h"

#include <array>
#include <optional>

namespace decoder {

namespace {

constexpr std::array<const char*, 7> kSampleLines{
    "This is approximately how your text",
    "will appear on most browsers. You can",
    "change the font size, color, and",
    "background color by clicking on one of",
    "the buttons on the left. If you don't",
    "change anything now it will use their",
    "(whoever reads the file) default browser settings",
};

const forms::Font kPreviewFont{.Name = "Times New Roman", .Size = 12};

forms::CommandButton::Props button(const char* caption) { return {.Caption = caption}; }

// The colour dialog starts from black each time; nothing when the user cancels.
std::optional<forms::Colour> pickColour() {
    forms::Colour colour = forms::vbBlack;
    if (!forms::ChooseColour(colour)) return std::nullopt;
    return colour;
}

} // namespace

std::string stylePreviewText() {
    std::string text;
    // Each sample line ends with a space and CRLF, the last one too, so the box breaks the text
    // where the table does.
    for (const char* line : kSampleLines) text += std::string(line) + " \r\n";
    return text;
}

// Picture1 is the parent of the other controls, so it has to be constructed first, and hiding it
// hides them too. The buttons sit 600 apart from 120 down, in reading order and not in the order
// of their numbers. showStyle is not called here, so until the first click the look comes from
// these properties, which must agree with the defaults of style_.
StylePanel::StylePanel(forms::Container* parent, forms::Rect at)
    : Picture1(parent,     at,                        {.BackColor = forms::vbWhite, .Visible = false}),
      Text1(&Picture1,     {2940, 120, 4695, 4095},   {.MultiLine = true, .ScrollBars = 2, .BackColor = forms::vbWhite,
                                                       .ForeColor = forms::vbBlack, .Font = kPreviewFont}),
      Command13(&Picture1, {120, 120, 2655, 495},     button("Make the letters larger")),
      Command14(&Picture1, {120, 720, 2655, 495},     button("Make the letters smaller")),
      Command10(&Picture1, {120, 1320, 2655, 495},    button("Make the letters bold")),
      Command11(&Picture1, {120, 1920, 2655, 495},    button("Make the letters italicized")),
      Command9(&Picture1,  {120, 2520, 2655, 495},    button("Change font color")),
      Command8(&Picture1,  {120, 3120, 2655, 495},    button("Change background color")),
      Command12(&Picture1, {120, 3720, 2655, 495},    button("Reset")) {
    Text1.Text(stylePreviewText());
    // The handlers capture this, so the panel must stay at the same address for as long as its
    // buttons can fire.
    Command8.Click = [this] { command8_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Command10.Click = [this] { Command10_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command12.Click = [this] { Command12_Click(); };
    Command13.Click = [this] { Command13_Click(); };
    Command14.Click = [this] { Command14_Click(); };
}

// clang-format on

void StylePanel::command8_Click() {
    // A cancelled dialog arrives as an empty optional, which is left to style_ to deal with; the
    // redraw runs either way.
    style_.chooseBackground(pickColour());
    showStyle();
}

void StylePanel::Command9_Click() {
    style_.chooseLetterColour(pickColour());
    showStyle();
}

void StylePanel::Command10_Click() {
    style_.toggleBold();
    showStyle();
}

void StylePanel::Command11_Click() {
    style_.toggleItalic();
    showStyle();
}

void StylePanel::Command12_Click() {
    style_.reset();
    showStyle();
}

void StylePanel::Command13_Click() {
    // The size limit is kept by style_; showStyle then turns this button off once largerEnabled is
    // false.
    style_.makeLarger();
    showStyle();
}

void StylePanel::Command14_Click() {
    style_.makeSmaller();
    showStyle();
}

// Copies style_ to the controls after each change, whichever button was pressed, so no handler has
// to know which properties it touched.
void StylePanel::showStyle() {
    Picture1.BackColor(style_.backgroundColour);
    Text1.BackColor(style_.backgroundColour);
    Text1.ForeColor(style_.letterColour);
    Text1.FontSize(style_.fontSize);
    Text1.FontBold(style_.bold);
    Text1.FontItalic(style_.italic);
    // Bold and italic are toggles, so their button captions are fetched again with the state.
    Command10.Caption(style_.boldCaption());
    Command11.Caption(style_.italicCaption());
    Command13.Enabled(style_.largerEnabled);
    Command14.Enabled(style_.smallerEnabled);
}

} // namespace decoder
