/*
 * Wraps the staged output so that a failed host call comes back as an Outcome under the shown
 * name, and opens and searches the inputs. An output is created, then written or copied into while
 * the byte count grows, then committed. Creating comes first, since it also stores the name that
 * failures report.
 */
#include "common/part_merge/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace part_merge {
namespace {

constexpr std::size_t kBlock = std::size_t(1) << 20;

} // namespace

// Reads errno, so it must run straight after the failing call, before anything else can change it.
Outcome OutputFile::failed() const { return failedCall(Stop::WriteFailed, shownName_, errno); }

Outcome OutputFile::create(const std::string& finalHostPath, const std::string& shownName) {
    shownName_ = shownName;
    return file_.open(finalHostPath, sys::Replacing::NewDocument) ? Outcome{} : failed();
}

Outcome OutputFile::write(std::string_view bytes) {
    if (!file_.write(bytes)) return failed();
    written_ += std::int64_t(bytes.size());
    return {};
}

Outcome OutputFile::copyFrom(int inFd, std::int64_t offset, std::int64_t length) {
    const std::int64_t copied = file_.copyFrom(inFd, offset, length);
    if (copied < 0) return failed();
    written_ += copied;
    return {};
}

Outcome OutputFile::commit() { return file_.commit(sys::Flush::WhenReplacing) ? Outcome{} : failed(); }

int openForReading(const std::string& hostPath) {
    // O_NONBLOCK keeps the open of a FIFO without a writer from hanging, so the check below can
    // refuse it.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    return fd;
}

InputFile::~InputFile() {
    if (fd >= 0) ::close(fd);
}

std::int64_t lengthOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? std::int64_t(st.st_size) : 0;
}

std::int64_t findMarker(int fd, std::int64_t from, std::string_view marker) {
    auto buffer = std::make_unique<char[]>(kBlock);
    std::size_t carried = 0; // the end of the last block, where a marker may begin
    std::int64_t bufferStart = from;
    for (;;) {
        const ssize_t n =
            ::pread(fd, buffer.get() + carried, kBlock - carried, bufferStart + std::int64_t(carried));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        const std::size_t have = carried + std::size_t(n);
        const std::string_view view(buffer.get(), have);
        const auto at = view.find(marker);
        if (at != std::string_view::npos) return bufferStart + std::int64_t(at);
        // One byte less than the marker is kept, so a marker split between two reads is still
        // found: of a 10-byte marker, 9 bytes stay.
        carried = std::min(have, marker.size() - 1);
        std::memmove(buffer.get(), buffer.get() + have - carried, carried);
        bufferStart += std::int64_t(have - carried);
    }
}

} // namespace part_merge
