#pragma once
// The page style of a picture book's captions as the style panel keeps it: letter size on the
// ladder 8, 10, 12, 14, 18, 24, 36 points, bold, italic, letter and background colours, and
// whether a colour was ever chosen. The panel's buttons call these; the book writer reads them.
#include "platform/forms/colour.h"

#include <optional>
#include <string>

namespace decoder::books {

// The next size up or down the ladder from a size as the font reports it (8.25 for 8, 9.75
// for 10, 13.5 or 14.25 for 14); nothing at the ladder's end or off the ladder.
std::optional<double> largerLetterSize(double reported);
std::optional<double> smallerLetterSize(double reported);

// The caption's opening size tag for a reported size ("" for 12 points and sizes off the table).
std::string fontSizeTag(double reported);

// Six upper-case hex digits, red first.
std::string hexcolor(forms::Colour colour);

struct PageStyle {
    double fontSize = 12;
    bool bold = false;
    bool italic = false;
    forms::Colour letterColour = forms::vbBlack;
    forms::Colour backgroundColour = forms::vbWhite;
    bool colorsChosen = false; // once set, Reset keeps it
    bool largerEnabled = true;
    bool smallerEnabled = true;

    void makeLarger();
    void makeSmaller();
    void toggleBold() { bold = !bold; }
    void toggleItalic() { italic = !italic; }
    // A colour from the colour dialog; nothing (cancelled) changes nothing.
    void chooseBackground(std::optional<forms::Colour> chosen);
    void chooseLetterColour(std::optional<forms::Colour> chosen);
    void reset();

    std::string boldCaption() const; // what the next click of the bold button does
    std::string italicCaption() const;
};

} // namespace decoder::books
