#pragma once
// Plain-text list files as the programs keep them: read item by item (a comma or line end ends
// an item, blanks trimmed, quotes dropped), rewritten whole with CR LF line ends by replacing
// the file, so a failure leaves the old list as it was.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace common {

// Creates an empty file when none exists; an existing one is left as it is.
void touchFile(const std::string& path);

// The file's items in order, at most maxItems (the rest are left unread); none when it cannot
// be read.
std::vector<std::string> readListItems(const std::string& path,
                                       std::size_t maxItems = std::numeric_limits<std::size_t>::max());

// Replaces the file by the bytes: written beside it, flushed, then renamed over it. Nothing is
// written (false) when the file's folder does not exist.
bool replaceTextFile(const std::string& path, const std::string& bytes);

// Replaces the file by the lines, each ended by CR LF. False when it could not be written.
bool writeListLines(const std::string& path, const std::vector<std::string>& lines);

// A name the user typed that is to become a file name in a folder: it must not be empty and
// must not hold a folder separator, "..", a drive colon, or the list separators "^" and ",".
bool isPlainTypedName(const std::string& name);

// Whether the listings show a file or folder of this name: a name beginning with "." is hidden.
// A name the user gives an item must be one, or the item vanishes from the listing it was in.
inline bool isListedName(const std::string& name) { return !name.empty() && name.front() != '.'; }

} // namespace common
