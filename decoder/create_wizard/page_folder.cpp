#include "decoder/create_wizard/page_folder.h"

#include "decoder/create_wizard/page_scan.h"

#include "platform/system/drives.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace decoder {

namespace {

std::string realHostPath(const std::string& host) {
    char resolved[PATH_MAX];
    return !host.empty() && ::realpath(host.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool readablePlainFile(const std::string& host) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return plain;
}

// What opening a name beneath the folder found.
enum class Beneath { File, NotFile, Missing, Unknown };

// Opens `relative` beneath the folder `folderFd` in one call that fails for any path, link
// included, leading out of it. Unknown where the kernel cannot do that (the caller checks by hand).
Beneath openBeneath(int folderFd, const std::string& relative) {
    open_how how{};
    how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, folderFd, relative.c_str(), &how, sizeof how);
    if (fd < 0) {
        if (errno == ENOENT) return Beneath::Missing;
        return errno == ENOSYS || errno == EAGAIN ? Beneath::Unknown : Beneath::NotFile;
    }
    struct stat st {};
    const bool plain = ::fstat(int(fd), &st) == 0 && S_ISREG(st.st_mode);
    ::close(int(fd));
    return plain ? Beneath::File : Beneath::NotFile;
}

} // namespace

PageFolder::PageFolder(const std::string& windowsFolder)
    : windowsPrefix_(windowsFolder.size() == 3 ? windowsFolder : windowsFolder + "\\"),
      hostReal_(realHostPath(sys::toHostPath(windowsFolder))) {
    if (!hostReal_.empty()) folderFd_ = ::open(hostReal_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

PageFolder::~PageFolder() {
    if (folderFd_ >= 0) ::close(folderFd_);
}

std::string PageFolder::windowsPath(const std::string& target) const {
    std::string path = windowsPrefix_ + target;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

bool PageFolder::holds(const std::string& target) const {
    if (hostReal_.empty()) return false;
    // The name as written first; the drive's case-blind lookup only when that is not there.
    std::string relative = target;
    for (char& c : relative)
        if (c == '\\') c = '/';
    if (folderFd_ >= 0) {
        const Beneath found = openBeneath(folderFd_, relative);
        if (found == Beneath::File) return true;
        if (found == Beneath::NotFile) return false;
    }
    std::string host = hostReal_ + "/" + relative;
    if (!readablePlainFile(host)) {
        host = sys::toHostPath(windowsPath(target));
        if (host.empty() || !readablePlainFile(host)) return false;
    }
    const std::string real = realHostPath(host);
    const std::string& folder = hostReal_;
    return real.size() > folder.size() && real.compare(0, folder.size(), folder) == 0 &&
           (folder == "/" || real[folder.size()] == '/');
}

std::string PageFolder::readPage(const std::string& target) const {
    const std::string host = sys::toHostPath(windowsPath(target));
    const int fd = host.empty() ? -1 : ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // One read of the whole page (up to the limit); a page that shrank meanwhile is cut.
        text.resize(static_cast<std::size_t>(std::min<std::uint64_t>(st.st_size, kMaxPageBytes)));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    return text;
}

void PageFolder::scanPage(const std::string& target, PageScan& scan) const {
    const std::string host = sys::toHostPath(windowsPath(target));
    const int fd = host.empty() ? -1 : ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    // The page goes through a small buffer that stays in the processor's cache, whole lines at a
    // time: the part of a line a read cuts off waits at the buffer's front for the next read.
    std::vector<char> buffer(std::size_t(256) << 10);
    std::size_t kept = 0;
    std::uint64_t left = kMaxPageBytes;
    for (;;) {
        const std::size_t room =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size() - kept, left));
        const ssize_t n = room > 0 ? ::read(fd, buffer.data() + kept, room) : 0;
        if (n <= 0) {
            scan.scanText(std::string_view(buffer.data(), kept));
            break;
        }
        left -= static_cast<std::uint64_t>(n);
        const std::size_t filled = kept + static_cast<std::size_t>(n);
        std::size_t lineEnd = filled;
        while (lineEnd > 0 && buffer[lineEnd - 1] != '\r' && buffer[lineEnd - 1] != '\n') --lineEnd;
        if (lineEnd == 0) { // one line longer than the buffer: the buffer grows
            kept = filled;
            if (kept == buffer.size()) buffer.resize(buffer.size() * 2);
            continue;
        }
        scan.scanText(std::string_view(buffer.data(), lineEnd));
        kept = filled - lineEnd;
        std::memmove(buffer.data(), buffer.data() + lineEnd, kept);
    }
    ::close(fd);
}

} // namespace decoder
