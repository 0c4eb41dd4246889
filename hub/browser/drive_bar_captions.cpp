/*
 * Builds drive captions and reads them back. Both the drive entry and the current directory are
 * cut to two characters and lower-cased, so drives compare as plain strings.
 */
#include "hub/browser/drive_bar_captions.h"

#include "hub/browser/name_text.h"

namespace hub {

std::string currentDriveCaption(const std::string& currentDir) { return lowerAscii(currentDir.substr(0, 2)); }

std::string driveBarCaption(const std::string& driveEntry, const std::string& currentDir) {
    const std::string drive = lowerAscii(driveEntry.substr(0, 2));
    // With "C:\Work" current, "C: [disk]" gives "c:" and "D: [data]" gives " d:".
    return drive == currentDriveCaption(currentDir) ? drive : " " + drive;
}

bool namesCurrentDrive(const std::string& caption, const std::string& currentDir) {
    const std::string current = currentDriveCaption(currentDir);
    return caption == current || caption == " " + current;
}

std::string driveOfCaption(const std::string& caption) {
    // Only a leading blank is cut off; a caption without one, even an empty one, comes back
    // unchanged.
    return !caption.empty() && caption[0] == ' ' ? lastChars(caption, 2) : caption;
}

} // namespace hub
