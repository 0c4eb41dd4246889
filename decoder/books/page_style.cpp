// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/books/page_style.h"

#include <array>
#include <cstdio>

namespace decoder::books {

namespace {

// Each ladder step with the sizes the font may report for it.
struct LadderStep {
    // The nominal size, which a step up or down returns whichever spelling in reported matched.
    double size;
    std::array<double, 3> reported;
    const char* tag;
};
// Rows run from smallest to largest, because a step up or down moves to the neighbouring row.
// Where the font has no second or third spelling, the nominal size is repeated so that stepOf can
// compare all three slots alike.
constexpr std::array<LadderStep, 7> kLadder{{
    {8,  {8, 8.25, 8},       "<font size=-2>"},
    {10, {10, 9.75, 10},     "<font size=-1>"},
    {12, {12, 12, 12},       ""},
    {14, {14, 13.5, 14.25},  "<font size=+1>"},
    {18, {18, 18, 18},       "<font size=+2>"},
    {24, {24, 24, 24},       "<font size=+3>"},
    {36, {36, 36, 36},       "<font size=+4>"},
}};

// Sizes are compared exactly: 13.5 and 14.25 both find the 14-point row, while 13 finds none.
std::optional<std::size_t> stepOf(double reported) {
    for (std::size_t i = 0; i < kLadder.size(); ++i)
        for (double size : kLadder[i].reported)
            if (size == reported) return i;
    return std::nullopt;
}

} // namespace

std::optional<double> largerLetterSize(double reported) {
    const std::optional<std::size_t> step = stepOf(reported);
    // The bound is tested before the next row is read; 8.25 matches the first row and gives 10,
    // and 36 gives nothing.
    if (!step || *step + 1 >= kLadder.size()) return std::nullopt;
    return kLadder[*step + 1].size;
}

std::optional<double> smallerLetterSize(double reported) {
    const std::optional<std::size_t> step = stepOf(reported);
    // Step 0 is ruled out first, because subtracting one from an unsigned index would wrap.
    if (!step || *step == 0) return std::nullopt;
    return kLadder[*step - 1].size;
}

std::string fontSizeTag(double reported) {
    const std::optional<std::size_t> step = stepOf(reported);
    return step ? kLadder[*step].tag : "";
}

std::string hexcolor(forms::Colour colour) {
    // Six digits plus the terminating null that snprintf writes.
    char digits[7];
    std::snprintf(digits, sizeof digits, "%02X%02X%02X", forms::redOf(colour), forms::greenOf(colour),
                  forms::blueOf(colour));
    return digits;
}

void PageStyle::makeLarger() {
    smallerEnabled = true;
    if (const std::optional<double> next = largerLetterSize(fontSize)) {
        fontSize = *next;
        // Looking one step further switches the button off on arrival: from 24 the size becomes
        // 36, which has no next step.
        if (!largerLetterSize(fontSize)) largerEnabled = false;
    }
}

void PageStyle::makeSmaller() {
    largerEnabled = true;
    if (const std::optional<double> next = smallerLetterSize(fontSize)) {
        fontSize = *next;
        if (!smallerLetterSize(fontSize)) smallerEnabled = false;
    }
}

void PageStyle::chooseBackground(std::optional<forms::Colour> chosen) {
    if (!chosen) return;
    backgroundColour = *chosen;
    colorsChosen = true;
}

void PageStyle::chooseLetterColour(std::optional<forms::Colour> chosen) {
    if (!chosen) return;
    letterColour = *chosen;
    colorsChosen = true;
}

void PageStyle::reset() {
    // Saved first, because assigning a fresh PageStyle clears this flag with everything else.
    const bool chosen = colorsChosen;
    *this = PageStyle{};
    colorsChosen = chosen;
}

std::string PageStyle::boldCaption() const { return bold ? "Make the letters not bold" : "Make the letters bold"; }

std::string PageStyle::italicCaption() const {
    return italic ? "Make the letters not italicized" : "Make the letters italicized";
}

} // namespace decoder::books
