/*
 * Turns an open command's file name into a host path and asks the host's file system what is
 * there: its length, its kind, or a descriptor to read it by.
 */
#include "platform/media/host_path.h"

#include "platform/system/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

std::string hostPathOf(const std::string& element) {
    if (!element.empty() && element[0] == '/') return element;
    return sys::toHostPath(element);
}

int openSongFile(const std::string& hostPath) {
    if (hostPath.empty()) return -1;
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    // The kind is asked of the open descriptor, not of the path, so the file checked is the very
    // one that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::int64_t fileLengthOf(const std::string& hostPath) {
    struct stat st {};
    // An empty file gives 0, which stays apart from the -1 of a missing path or a folder.
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? std::int64_t(st.st_size) : -1;
}

bool isOtherThanFile(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode); // stat never waits on a FIFO
}

} // namespace media
