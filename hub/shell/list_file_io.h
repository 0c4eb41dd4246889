#pragma once
// Reading and writing the hub's list files in home and its hyperlink files. Reads go item by
// item (a comma or line end ends an item, blanks trimmed, quotes dropped); a list is rewritten
// whole by replacing the file, so a failure leaves the old list as it was.
#include "hub/shell/hyperlink.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace hub {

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

// Records a file opened from the shown folder (item relative to it, or a full path) at the top
// of lastload.ini in home.
void recordRecentFile(const std::string& homeDir, const std::string& item, const std::string& currentDir);

// Records the folder shown in the recent-folder box at the top of lastdirs.ini in home; item is
// the name being opened, which only guards against recording the list itself.
void recordRecentFolder(const std::string& homeDir, const std::string& item, const std::string& folderText);

// The non-empty items of lastdirs.ini, creating it empty when missing.
std::vector<std::string> readRecentFolders(const std::string& homeDir);

// The items of load2.ini and newmenu.ini, each created empty when missing.
std::vector<std::string> readLoad2Programs(const std::string& homeDir);
std::vector<std::string> readNewMenuItems(const std::string& homeDir);

// The hyperlink in a .hyp file; an unreadable file gives an empty target and caption.
Hyperlink readHyperlinkFile(const std::string& path);

// Writes caption.hyp in the folder holding target^caption. Refuses (false) a caption that is
// not a plain name, and reports a failed write.
bool writeHyperlinkFile(const std::string& folder, const std::string& target, const std::string& caption);

} // namespace hub
