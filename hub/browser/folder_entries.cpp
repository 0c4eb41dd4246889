#include "hub/browser/folder_entries.h"

#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hub {

std::vector<FileEntry> fileDetails(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<FileEntry> files;
    files.reserve(names.size());
    // The folder is found once; each file is then a name inside it.
    const std::string host = sys::toHostPath(folder);
    const int dirFd = host.empty() ? -1 : ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const std::string& name : names) {
        FileEntry entry{name, 0, std::nullopt};
        struct stat st {};
        const std::string hostName = sys::hostNameOfText(name);
        // Links count as what they point to; a dangling one as itself.
        if (dirFd >= 0 && (::fstatat(dirFd, hostName.c_str(), &st, 0) == 0 ||
                           ::fstatat(dirFd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)) {
            entry.length = static_cast<std::int64_t>(st.st_size);
            entry.modified = rt::localDateTimeFromEpoch(static_cast<std::int64_t>(st.st_mtime));
        }
        files.push_back(std::move(entry));
    }
    if (dirFd >= 0) ::close(dirFd);
    return files;
}

} // namespace hub
