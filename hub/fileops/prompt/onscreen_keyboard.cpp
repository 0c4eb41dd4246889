// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "hub/fileops/prompt/onscreen_keyboard.h"

#include "platform/system/ascii_case.h"

#include <array>
#include <stdexcept>

namespace hub::prompt {

namespace {

constexpr int kRowTop[] = {2070, 2460, 2850, 3240};
constexpr int kKeyHeight = 360;
constexpr int kSquare = 360;      // a letter or digit key
// The 15 left over after a square key is the gap that keyPlace also puts after the wide keys.
constexpr int kPitch = 375;       // from one square key to the next
constexpr int kRowLeft = 150;
constexpr int kDigitLeft = 5175;  // the digit block

struct WideKey {
    int index;
    const char* caption;
    int width;
};

// The third and fourth rows, from the left.
constexpr std::array<WideKey, 9> kWideKeys{{
    {27, ":", kSquare},
    {28, "\\", kSquare},
    {29, ".  (period)", 1050},
    {30, "(blank space)", 1350},
    {31, "*", kSquare},
    {32, "~", kSquare},
    {33, "Upper case", 1350},
    {34, "Clear", 900},
    {35, "<  Back 1 space", 1800},
}};

void checkIndex(int index) {
    if (index < 1 || index > kKeyCount) throw std::out_of_range("no key " + std::to_string(index));
}

} // namespace

// Keys run in blocks: letters first, then 27 to 35 from the table, 36 to 44 as digits 1 to 9, then
// 0 and the period.
std::string keyCaption(int index) {
    checkIndex(index);
    if (index <= kLetterKeys) return std::string(1, static_cast<char>('a' + index - 1));
    if (index <= 35) return kWideKeys[static_cast<std::size_t>(index - 27)].caption;
    if (index <= 44) return std::string(1, static_cast<char>('1' + index - 36));
    return index == 45 ? "0" : ".";
}

KeyPlace keyPlace(int index) {
    checkIndex(index);
    if (index <= kLetterKeys) {
        // Thirteen letters to a row: key 14 gives row 1, column 0, so it starts the second row at
        // the left edge.
        const int row = (index - 1) / 13, column = (index - 1) % 13;
        return {kRowLeft + column * kPitch, kRowTop[row], kSquare, kKeyHeight};
    }
    if (index <= 35) {
        const int row = index <= 32 ? 2 : 3;
        int left = kRowLeft;
        for (const WideKey& k : kWideKeys) {
            if (k.index == index) return {left, kRowTop[row], k.width, kKeyHeight};
            const bool sameRow = (k.index <= 32) == (index <= 32);
            // Adds up the keys to the left in the same row. Key 29 follows two square keys, so its
            // left is 150 + 375 + 375 = 900.
            if (sameRow) left += k.width + kPitch - kSquare;
        }
    }
    // Key 45 gives digit 9, so row 3, column 0: the 0 stands under the 7.
    const int digit = index - 36; // 1 2 3 / 4 5 6 / 7 8 9 / 0 .
    return {kDigitLeft + (digit % 3) * kPitch, kRowTop[digit / 3], kSquare, kKeyHeight};
}

bool showsSelectedLabel(int index) { return index != 30 && index != 33 && index != 34 && index != 35; }

KeyAction keyAction(int index) {
    switch (index) {
    case kUpperCaseKey: return KeyAction::ToggleCase;
    case 34: return KeyAction::Clear;
    case 35: return KeyAction::Back;
    default: return KeyAction::Append;
    }
}

// Keys 29 and 30 need their own cases because their captions describe the character. Other
// appending keys add the caption passed in, so a letter is typed in the case its key shows.
std::string typedWithKey(int index, const std::string& caption, const std::string& text) {
    switch (index) {
    case 29: return text + ".";
    case 30: return text + " ";
    case 34: return {};
    case 35: {
        if (text.empty()) return text;
        // The last character, with the continuation bytes of a UTF-8 sequence.
        std::size_t end = text.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        // For "aé" the end steps back from the second byte of é to its first, and "a" remains.
        return text.substr(0, end);
    }
    default: return text + caption;
    }
}

// The case key's caption is the only state read here: it names the case the next press brings, so
// this text must match the key table and caseKeyCaptionAfter.
bool asksForUpperCase(const std::string& caseKeyCaption) { return caseKeyCaption == "Upper case"; }

std::string caseKeyCaptionAfter(bool nowUpper) { return nowUpper ? "Lower case" : "Upper case"; }

std::string letterCaptionAfter(const std::string& caption, bool nowUpper) {
    return nowUpper ? sys::upperAscii(caption) : sys::lowerAscii(caption);
}

} // namespace hub::prompt
