#pragma once
// Names compared as Windows compares them: without regard to case. Works on UTF-8 text and folds
// the letters of the Latin, Greek and Cyrillic alphabets; other characters compare as they stand.
#include <string>

namespace sys {

std::string foldCase(const std::string& utf8);
bool sameNameIgnoringCase(const std::string& a, const std::string& b);

} // namespace sys
