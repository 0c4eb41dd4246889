#pragma once
// Names compared as Windows compares them: without regard to case. Works on UTF-8 text and folds
// the letters of the Latin, Greek and Cyrillic alphabets; other characters compare as they stand.
#include <string>
#include <string_view>

namespace sys {

std::string foldCase(const std::string& utf8);
bool sameNameIgnoringCase(const std::string& a, const std::string& b);
// Whether `text` folds to `folded` (a name folded once for many comparisons). Plain ASCII text,
// the usual case, is compared in place without a folded copy.
bool equalsFolded(std::string_view text, std::string_view folded);

} // namespace sys
