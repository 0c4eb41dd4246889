/*
 * Explains a failed save by looking at what stands at the path now, and falls back on the system's
 * text for the error when that tells nothing special.
 */
#include "common/settings_not_saved.h"

#include "platform/system/drives.h"
#include "platform/system/save_records.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace common {

std::string saveRefusalReason(const std::string& windowsPath, int error) {
    if (error == 0) return "its folder cannot be written";
    const std::string host = sys::toHostPath(windowsPath);
    struct stat st {};
    // stat follows links, so a link to a pipe is reported as a pipe.
    if (!host.empty() && ::stat(host.c_str(), &st) == 0) {
        if (S_ISFIFO(st.st_mode)) return "it is a pipe, not a file";
        if (S_ISSOCK(st.st_mode)) return "it is a socket, not a file";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a file";
        if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    } else if (!host.empty() && ::lstat(host.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Reached when stat failed but lstat finds a link: the link exists and its target cannot
        // be reached. ELOOP from the save tells a circle from other causes.
        return error == ELOOP ? "it is a link whose links lead round in a circle"
                              : "it is a link that leads nowhere";
    }
    // Regular files end here, as do paths where nothing was found.
    return sys::saveFailureText(error);
}

std::string settingsNotSavedText(const std::string& windowsPath, int error) {
    return "The settings could not be saved in " + windowsPath + ": " + saveRefusalReason(windowsPath, error);
}

} // namespace common
