#include "decoder/create_wizard/page_folder.h"

#include "decoder/create_wizard/page_scan.h"

#include "platform/system/drives.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

PageFolder::PageFolder(const std::string& windowsFolder)
    : windowsPrefix_(windowsFolder.size() == 3 ? windowsFolder : windowsFolder + "\\"),
      hostReal_(realHostPath(sys::toHostPath(windowsFolder))) {}

std::string PageFolder::windowsPath(const std::string& target) const {
    std::string path = windowsPrefix_ + target;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

bool PageFolder::holds(const std::string& target) const {
    if (hostReal_.empty()) return false;
    // The name as written first; the drive's case-blind lookup only when that is not there.
    std::string host = hostReal_ + "/" + target;
    for (char& c : host)
        if (c == '\\') c = '/';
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
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(st.st_size, kMaxPageBytes));
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            scan.scanText(std::string_view(static_cast<const char*>(mapped), size));
            ::munmap(mapped, size);
        } else {
            scan.scanText(readPage(target));
        }
    }
    ::close(fd);
}

} // namespace decoder
