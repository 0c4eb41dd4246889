/*
 * Cleans the name typed for a new backup folder, compares folder paths and builds the messages
 * shown when a backup place is missing or refused. Everything here works on strings alone: no
 * function looks at a disk, so the caller finds out whether a drive or directory exists and then
 * picks the message.
 */
#include "hub/fileops/backup_folder.h"

#include "platform/system/ascii_case.h"

namespace hub {

namespace {

// Stopping at three characters keeps the backslash of a drive root such as "C:\"; below that, a
// whole run of closing backslashes goes.
std::string withoutClosingBackslash(std::string path) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

} // namespace

std::string backupFolderName(const std::string& typed) {
    std::string name = typed;
    // "D:\old\May 3" becomes "May 3"; a name that ends in a separator becomes empty.
    const std::size_t cut = name.find_last_of("\\/");
    if (cut != std::string::npos) name = name.substr(cut + 1);
    // Must come before the replacement below, which would turn "d:letters" into "d_letters"
    // instead of "letters".
    if (name.size() >= 2 && name[1] == ':') name = name.substr(2);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 ||
            std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
            c = '_';
    // Leading dots stay but closing ones go: " .notes. " becomes ".notes", and a name of only dots
    // and spaces becomes empty.
    const std::size_t first = name.find_first_not_of(' ');
    const std::size_t last = name.find_last_not_of(" .");
    name = first == std::string::npos || last == std::string::npos || last < first
               ? std::string()
               : name.substr(first, last - first + 1);
    return name == "." || name == ".." ? std::string() : name;
}

bool sameFolder(const std::string& a, const std::string& b) {
    return sys::lowerAscii(withoutClosingBackslash(a)) == sys::lowerAscii(withoutClosingBackslash(b));
}

std::string backupDriveMissing(const std::string& backupDir) {
    // The first three characters are the drive: "D:\" from "D:\backup\may".
    return "   The backup drive " + backupDir.substr(0, 3) +
           " was not found. If it is a removable drive, please attach it, then restart the program and try "
           "again "
           "or you can select another drive and directory now.";
}

std::string backupDirectoryMissing(const std::string& backupDir) {
    return "   The backup directory " + backupDir +
           " was not found on this drive. Please check to make sure the right disk is in if it is a "
           "removable media "
           "drive and try again after you correct this, or recreate the directory structure and then try "
           "again, or "
           "select a different directory now.";
}

std::string backupFolderRefused(const std::string& typed) {
    return "The backup folder \"" + typed +
           "\" could not be made. Please type a name that a folder can have, such as today's date.";
}

} // namespace hub
