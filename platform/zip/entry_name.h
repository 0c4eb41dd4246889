#pragma once
// An entry's name as UTF-8 from the bytes the archive stores. Archivers that do not set the UTF-8
// flag write names in their system's code page; read as the wrong one, a Shift_JIS name's second
// byte 0x5C becomes a folder separator and the name falls apart into new folders and hidden files.
#include <string>
#include <string_view>

namespace zipio {

// The code page a name without the UTF-8 flag is read in.
enum class NameEncoding { Utf8, ShiftJis, Cp437 };

// UTF-8 when the bytes are valid UTF-8; else Shift_JIS (Windows code page 932) when they are valid
// Shift_JIS and do not read as CP437 text (accented Latin letters standing alone among ASCII, none
// of them just before a backslash); else CP437, the code page of the ZIP format's origin.
NameEncoding guessNameEncoding(std::string_view raw);

// The name in UTF-8, read in the code page guessed (a character never splits into a separator).
std::string entryNameText(std::string_view raw);

bool isValidUtf8(std::string_view text);

} // namespace zipio
