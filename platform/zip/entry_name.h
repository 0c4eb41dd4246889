#pragma once
// An entry's name as UTF-8 from the bytes the archive stores. Archivers that do not set the UTF-8
// flag write names in their system's code page; read as the wrong one, a Shift_JIS, GBK or Big5
// name's second byte 0x5C becomes a folder separator and the name falls apart into new folders.
#include <optional>
#include <string>
#include <string_view>

namespace zipio {

// The code pages names without the UTF-8 flag are read in (the DOS pages of the US, Western
// Europe and Russia, the Western Windows page, and the Japanese, simplified and traditional
// Chinese double-byte pages), and UTF-8 written without its flag.
enum class NameEncoding { Utf8, Cp437, Cp850, Cp1252, Cp866, ShiftJis, Gbk, Big5 };

bool isDoubleByte(NameEncoding encoding);

// The stored bytes read in `encoding`: nothing when they are not valid there.
std::optional<std::u32string> decodeName(std::string_view raw, NameEncoding encoding);

// The name in UTF-8, read in `encoding`; bytes not valid there are read as CP437, which reads
// every byte. A byte inside a double-byte character never becomes a separator.
std::string entryNameText(std::string_view raw, NameEncoding encoding);

std::string utf8Of(const std::u32string& text);

bool isValidUtf8(std::string_view text);

} // namespace zipio
