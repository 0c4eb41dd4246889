#pragma once
// File names: names found inside encoded data made safe, and numbered alternatives.
#include <string>
#include <string_view>

namespace codec {

// Given to an encoded file that carries no usable name.
inline constexpr std::string_view nonameName = "NONAME.DAT";

// A name from inside data cut to a plain name: the part after the last "/" or "\", control
// characters and the characters Windows refuses replaced by "_"; empty, "." and ".." give
// NONAME.DAT; ";" becomes "_" too, since names are joined with it. The result never leaves the
// folder it is joined to.
std::string plainName(std::string_view raw);

// A plain name from the name an encoded file carries (begin line, MIME parameter, BinHex
// header): the part after the last "/" or "\", the characters Windows refuses replaced by "_",
// text that is not UTF-8 read as Windows-1252, cut to a length every file system takes;
// empty, "." and ".." give NONAME.DAT. The result never leaves the folder it is joined to.
// Blanks around the name are dropped unless the format counts them as part of it.
enum class EdgeBlanks { Trim, Keep };
std::string plainNameFromEncoded(std::string_view raw, EdgeBlanks blanks = EdgeBlanks::Trim);

// The path with the number before its file name's extension raised by one; no number counts
// as 0 ("a.txt" gives "a1.txt", "a9.txt" gives "a10.txt", "a" gives "a1"). `separator` ends
// the folder part.
std::string nextNumberedName(const std::string& path, char separator);

} // namespace codec
