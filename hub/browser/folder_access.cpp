#include "hub/browser/folder_access.h"

#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace hub {

std::string folderListingProblem(const std::string& windowsFolder) {
    const std::string host = sys::toHostPath(windowsFolder);
    if (host.empty()) return "Drive not responding";
    DIR* folder = ::opendir(host.c_str());
    if (!folder) {
        const int error = errno;
        if (error == EACCES || error == EPERM) return "Access denied";
        return std::strerror(error);
    }
    ::closedir(folder);
    return {};
}

std::string folderRefusedText(const std::string& windowsFolder, const std::string& problem) {
    return "   " + problem + "\n\n" + sys::visibleText(windowsFolder);
}

std::string goneFolderText(const std::string& goneFolder, const std::string& shownInstead) {
    return "   " + sys::visibleText(goneFolder) +
           " is no longer there: another program has moved, renamed or deleted it. Now showing " +
           sys::visibleText(shownInstead) + ".";
}

} // namespace hub
