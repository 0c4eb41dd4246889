#pragma once
// The texts of the label-list view: a seven-character size column in front of the name, cut
// to 23 characters and ".." when too long; folders get a blank column, hyperlinks a " <>" mark.
#include <cstdint>
#include <string>

namespace hub {

// Longest label text shown whole; longer ones keep their first 23 characters and get "..".
inline constexpr std::size_t kLongestLabelText = 25;

// The size column of a file of that length: tenths of a kilobyte below 1,000 bytes ("0.3"),
// whole kilobytes above, "0" for an empty file.
std::string sizeColumn(std::int64_t length);

// The length a label shows: on a single page an empty (or unreadable) file counts as one byte;
// on a paged list it shows as it is.
std::int64_t labelLength(std::int64_t length, bool paged);

// A text over 25 characters cut to its first 23 and "..".
std::string cutLabelText(const std::string& text);

// A folder's label: seven blanks and the shown name (which keeps its backslash), cut.
std::string folderLabel(const std::string& shownName);
// A file's label: its size column and the shown name, cut.
std::string fileLabel(std::int64_t length, const std::string& shownName);
// A hyperlink file's label: " <>", four blanks and the caption, never cut.
std::string hyperlinkLabel(const std::string& caption);

} // namespace hub
