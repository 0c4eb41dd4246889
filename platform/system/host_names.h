#pragma once
// Host names are bytes; the programs' texts are UTF-8. The conversion between them keeps every
// byte: a byte that is not part of valid UTF-8 becomes a code point of a reserved private-use
// range (U+EF80 + byte - 0x80) and turns back into that byte on the way out. Valid UTF-8 that
// itself encodes a code point of that range is escaped byte by byte too, so host bytes -> text
// -> host bytes is always the identity. A backslash inside one entry's name (never a separator on
// the host) stands as U+EF5C in that name's text, so a Windows path holding it still names that one
// entry and not a folder and a file.
#include <string>
#include <string_view>

namespace sys {

// The text of host bytes (a name, a path, an argument): always valid UTF-8.
std::string textOfHostName(std::string_view hostBytes);

// The text of one folder entry's name (a single component, not a path): as textOfHostName, with
// each backslash as U+EF5C.
std::string textOfHostEntry(std::string_view hostName);

// The host bytes of a text: the reserved code points become their bytes; everything else,
// invalid UTF-8 included, stays as it is.
std::string hostNameOfText(std::string_view text);

// The text as it may be shown: control characters as their visible pictures (a line end as
// "␊"), marks that turn the drawing order by their codes ("<U+202E>"), a backslash of a name as
// itself, other reserved code points (bytes that were not UTF-8) as "�". Never shorter in
// characters than the text, never cut.
std::string visibleText(std::string_view text);

// The text with each mark that turns the drawing order (a right-to-left override and its kin)
// shown by its code ("<U+202E>"), everything else as it is: what a list shows of a name.
std::string visibleDirectionMarks(std::string_view text);

} // namespace sys
