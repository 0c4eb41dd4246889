#pragma once
// Where the drive table comes from besides its defaults: the entries of the drives file and of
// TORVANE_DRIVES, and the removable and optical media the host has mounted.
#include "platform/system/drives.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace sys {

// One entry: "D=/host/folder" maps D:, "D:cdrom=/host/folder" also gives its type (fixed,
// removable, cdrom, remote, ramdisk), "D=" takes the letter out of the table (any letter but C). A leading "~/" in
// the folder stands for the home folder. Blank lines and lines starting with '#' are skipped.
struct DriveEntry {
    char letter = 'C';
    std::optional<std::string> hostRoot; // empty optional: remove the letter
    std::optional<DriveType> type;
};

// Entries of a drives file (one a line) or of TORVANE_DRIVES (separated by ';' or line ends).
// Malformed entries are skipped.
std::vector<DriveEntry> parseDriveEntries(const std::string& text);

// Media mounted below /media or /run/media, in mount order, from text in the form of
// /proc/self/mounts. Letters are left for the caller to assign.
std::vector<Drive> mediaDrivesFromMounts(std::istream& mounts);

// Lexically normalised absolute host folder without a trailing slash ("/" stays "/").
std::string cleanHostFolder(const std::string& folder);

} // namespace sys
