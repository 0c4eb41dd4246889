#pragma once
// Format$ for the patterns the programs use.
//
// Numbers: "#" a digit shown only when significant, "0" a digit always shown, "," between digit
// placeholders groups the whole part in thousands, "." the decimal point followed by the
// decimal places; other characters stand as they are. So "###,###,###" gives "1,234,567" for
// 1234567 and "" for 0; "#0" gives "0" for 0. Decimals round half away from zero.
//
// Texts: "@" a character or a blank, "&" a character or nothing; placeholders fill from the
// right unless the pattern starts with "!"; "<" and ">" turn the text to lower or upper case.
// "!@@@@@" left-aligns in a field of five. A text longer than its placeholders is kept whole.
#include <string>
#include <string_view>

namespace rt {

std::string format(double value, std::string_view pattern);
std::string format(std::string_view text, std::string_view pattern);
inline std::string format(const char* text, std::string_view pattern) {
    return format(std::string_view(text), pattern);
}
inline std::string format(const std::string& text, std::string_view pattern) {
    return format(std::string_view(text), pattern);
}

} // namespace rt
