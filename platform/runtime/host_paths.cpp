/*
 * Turns Windows paths into host paths and answers questions about the results. hostPathOf
 * translates through the drive mapping, and splitHostFolder ends in it for the folder part, so
 * both fail with the same errors. The last component does not go through hostPathOf, so a wildcard
 * pattern is handed back as text.
 */
#include "platform/runtime/host_paths.h"

#include "platform/runtime/err.h"
#include "platform/system/drives.h"

namespace rt {

bool hostPathOf(const std::string& windowsPath, std::string& hostPath) {
    if (windowsPath.empty()) return fail(ErrPathFileAccess);
    hostPath = sys::toHostPath(windowsPath);
    if (hostPath.empty()) return fail(ErrDeviceUnavailable);
    return true;
}

bool splitHostFolder(const std::string& windowsPath, std::string& hostFolder, std::string& name) {
    if (windowsPath.empty()) return fail(ErrPathFileAccess);
    char lastChar = windowsPath.back();
    bool driveOnly = windowsPath.size() == 2 && windowsPath[1] == ':';
    if (lastChar == '\\' || lastChar == '/' || driveOnly) {
        name.clear();
        return hostPathOf(windowsPath, hostFolder);
    }
    std::string full = sys::absolutePath(windowsPath);
    size_t cut = full.rfind('\\');
    name = full.substr(cut + 1);
    // A backslash at index 2 belongs to the drive's root and must stay: "C:\a.txt" gives "C:\",
    // while "C:\dir\a.txt" is cut at 6 to "C:\dir".
    std::string folder = cut <= 2 ? full.substr(0, 3) : full.substr(0, cut);
    return hostPathOf(folder, hostFolder);
}

std::string hostChild(const std::string& hostFolder, const std::string& name) {
    if (!hostFolder.empty() && hostFolder.back() == '/') return hostFolder + name;
    return hostFolder + "/" + name;
}

bool isReadOnly(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

int missingFileError(const std::string& hostPath) {
    size_t cut = hostPath.rfind('/');
    // A cut of 0 means the file lies in the root, whose path would otherwise come out empty.
    std::string folder = cut == 0 ? "/" : hostPath.substr(0, cut);
    struct stat st {};
    if (cut != std::string::npos && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return ErrFileNotFound;
    return ErrPathNotFound;
}

} // namespace rt
