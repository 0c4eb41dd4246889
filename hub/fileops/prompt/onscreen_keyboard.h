#pragma once
// The prompt dialog's on-screen keyboard as plain data and rules: the 46 keys with their
// captions and places, and what a key does to the input text.
#include <string>

namespace hub::prompt {

inline constexpr int kKeyCount = 46;
inline constexpr int kUpperCaseKey = 33;
inline constexpr int kLetterKeys = 26; // keys 1 to 26 are the letters a to z

// A key's caption as designed (lower case).
std::string keyCaption(int index);

struct KeyPlace {
    int left, top, width, height; // twips inside the dialog's background
};
// Four rows of keys, the digit block at the right end of the rows.
KeyPlace keyPlace(int index);

// Whether hovering the key shows "Selected character =" beside its caption (not for the blank,
// case, clear and back keys).
bool showsSelectedLabel(int index);

enum class KeyAction { Append, ToggleCase, Clear, Back };
KeyAction keyAction(int index);

// The input after pressing an appending or taking-back key whose present caption is given;
// characters always go to the end of the text.
std::string typedWithKey(int index, const std::string& caption, const std::string& text);

// The case key: whether its caption asks for upper case, and the captions after a press.
bool asksForUpperCase(const std::string& caseKeyCaption);
std::string caseKeyCaptionAfter(bool nowUpper);
std::string letterCaptionAfter(const std::string& caption, bool nowUpper);

} // namespace hub::prompt
