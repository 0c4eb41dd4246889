#pragma once
// Toolbar item files (".hpp"): a picture followed by one text record "^target^caption". Two
// layouts are read: the bitmap layout the add command writes (a bitmap, then the record of
// 257 bytes or more filled with "*", then CR LF) and the older icon layout (a 766-byte icon,
// then a 256-byte record). Records are single-byte text in ISO 8859-1, so that their lengths
// count bytes whatever the caption holds; the functions here convert to and from the
// programs' UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hub {

struct ToolbarRecord {
    std::string target;
    std::string caption;
};

// The bitmap layout's record as the reader sees it: the 256 bytes before the file's last two.
inline constexpr std::size_t kBitmapRecordTail = 256;
inline constexpr std::int64_t kBitmapRecordFromEnd = 258;
// The icon layout's record: 256 bytes from byte offset 766 (counted from 0).
inline constexpr std::int64_t kIconRecordOffset = 766;
inline constexpr std::size_t kIconRecordLength = 256;
// Records shorter than this are filled with "*" up to it.
inline constexpr std::size_t kWrittenRecordLength = 257;

// The caption an item file's name gives: the name without its last four characters.
std::string itemFileCaption(const std::string& fileName);

// The bitmap layout's record from its last 256 bytes (without the leading "^" and the line
// end). The text ends before the first "*" from its second character on; the caption follows
// the last "^" before the final character. Without such a "^" the whole text is the target and
// the caption is the file name without its last four characters. "wd$" is the desktop folder.
ToolbarRecord readBitmapRecord(std::string_view tail, const std::string& fileName,
                               const std::string& windowsDir);

// The icon layout's record: the caption is everything after the last "^" among the first 255
// bytes (fill included), the target what lies between the leading "^" and that mark. Nothing
// when no "^" is there.
std::optional<ToolbarRecord> readIconRecord(std::string_view record);

// The record the add command appends (before its CR LF): "^", target, "^", caption, then "*"
// up to 257 bytes; longer text is not filled.
std::string toolbarItemRecord(const std::string& target, const std::string& caption);

// One item file read from disk: its record and its file name. Nothing for a file too short for
// its layout's record or one that cannot be read.
struct ToolbarItem {
    std::string file;
    ToolbarRecord record;
};
std::optional<ToolbarItem> readToolbarItemFile(const std::string& folder, const std::string& fileName,
                                               const std::string& windowsDir);

// The item files of a toolbar folder: every file the file box would show whose name ends in
// ".hpp" in any case, sorted without regard to case (digits before letters). Listed here rather than through the
// window's file box, so a filter the user set never hides an item.
std::vector<std::string> toolbarItemNames(const std::string& folder);

// Whether the caption can name an item file in the toolbar folder: not empty, not "." or "..",
// no folder separator, no character Windows refuses in names, no control character.
bool isItemFileName(const std::string& caption);

// Whether the name is one name inside a folder, whatever characters it holds: not empty, not "."
// or "..", no folder separator or drive.
bool isSingleComponent(const std::string& name);

// ISO 8859-1 bytes to UTF-8 and back; characters outside it are written as "?".
std::string latin1ToUtf8(std::string_view bytes);
std::string utf8ToLatin1(std::string_view text);

} // namespace hub
