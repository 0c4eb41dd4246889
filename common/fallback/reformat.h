#pragma once
// The reformat of the fallback pass: the header items are copied a line each up to the item after
// the first "Content-Dispos" one; every later item becomes lines of at most 76 characters, with
// what lies beyond 76 carried to the front of the next line so that no data is lost.
#include <cstddef>

namespace textscan {
class TextReader;
class LineWriter;
} // namespace textscan

namespace fallback {

constexpr std::size_t kReformatWidth = 76;

void reformatItems(textscan::TextReader& reader, textscan::LineWriter& writer);

} // namespace fallback
