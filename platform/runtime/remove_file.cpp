/*
 * Deletes single files by host path, Windows path or folder entry. The latter two only resolve
 * their host path and end in removeHostFile, which holds the checks for folders and missing files.
 */
#include "platform/runtime/remove_file.h"

#include "platform/runtime/err.h"
#include "platform/runtime/host_paths.h"
#include "platform/system/drives.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

bool removeHostFile(const std::string& hostPath) {
    struct stat st {};
    // lstat does not follow a link, so one that points to nothing is still found, and one to a
    // folder passes the folder check below.
    if (hostPath.empty() || ::lstat(hostPath.c_str(), &st) != 0)
        return fail(hostPath.empty() ? ErrPathFileAccess : missingFileError(hostPath));
    if (S_ISDIR(st.st_mode)) return fail(ErrPathFileAccess);
    return ::unlink(hostPath.c_str()) == 0 || failFromErrno(errno, ErrFileNotFound);
}

bool removeFile(const std::string& windowsPath) {
    std::string host;
    return hostPathOf(windowsPath, host) && removeHostFile(host);
}

bool removeFolderFile(const std::string& windowsFolder, const std::string& name) {
    const std::string host = sys::entryHostPath(windowsFolder, name);
    return host.empty() ? fail(ErrBadFileNumber) : removeHostFile(host);
}

} // namespace rt
