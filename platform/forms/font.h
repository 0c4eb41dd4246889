#pragma once
// Fonts by the names the designs use; drawing maps them onto installed families.
#include <string>

namespace forms {

// A font with no Name is the container's font, as a control placed on a form takes the form's
// font; a form without one uses "MS Sans Serif" 8.25.
struct Font {
    std::string Name{};
    double Size = 8.25; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    bool operator==(const Font&) const = default;
};

// Installed family for a design font name: a sans for "MS Sans Serif" and other sans faces, a
// mono for "Courier New" and "Courier", a serif for "Times New Roman" and "MS Serif"; unknown
// names stay as they are (the font system finds its nearest match).
std::string hostFontFamily(const std::string& designName);

// The width in pixels of one line of `text` in `font`, as a control draws it.
int textWidthPixels(const Font& font, const std::string& text);

} // namespace forms
