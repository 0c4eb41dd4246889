#include "platform/system/atomic_file.h"

#include "platform/system/fd_write.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace sys {
namespace {

constexpr std::size_t kBlock = std::size_t(1) << 20;

std::string folderOf(const std::string& hostPath) {
    const auto slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

} // namespace

StagedFile::StagedFile(StagedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), stagedPath_(std::move(other.stagedPath_)),
      finalPath_(std::move(other.finalPath_)) {
    other.stagedPath_.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        drop();
        fd_ = std::exchange(other.fd_, -1);
        stagedPath_ = std::exchange(other.stagedPath_, {});
        finalPath_ = std::move(other.finalPath_);
    }
    return *this;
}

bool StagedFile::open(const std::string& finalHostPath) {
    drop();
    const std::string folder = folderOf(finalHostPath);
    std::string pattern = (folder == "/" ? "" : folder) + "/.new-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return false;
    stagedPath_ = pattern;
    finalPath_ = finalHostPath;
    // mkostemp makes the file private; a new document is readable by others as usual. A file
    // system that keeps no modes (FAT) may refuse, which leaves the file as good as it can be.
    (void)::fchmod(fd_, 0644);
    return true;
}

bool StagedFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return writeFully(fd_, bytes.data(), bytes.size());
}

namespace {

// Appends up to `length` bytes of `inFd` from `offset` to `out` at its position: in the kernel
// where it can, else by a plain loop from where it stopped. The number copied, -1 with errno set.
std::int64_t appendBytes(int inFd, int out, std::int64_t offset, std::int64_t length) {
    std::int64_t copied = 0;
    while (copied < length) {
        loff_t in = offset + copied;
        const ssize_t n = ::copy_file_range(inFd, &in, out, nullptr,
                                            std::size_t(std::min<std::int64_t>(length - copied, 1 << 30)), 0);
        if (n > 0) {
            copied += n;
            continue;
        }
        if (n == 0) return copied;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return -1;
        break;
    }
    if (copied == length) return copied;
    auto buffer = std::make_unique<char[]>(kBlock);
    while (copied < length) {
        const std::size_t wanted = std::size_t(std::min<std::int64_t>(length - copied, std::int64_t(kBlock)));
        const ssize_t n = ::pread(inFd, buffer.get(), wanted, offset + copied);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        if (!writeFully(out, buffer.get(), std::size_t(n))) return -1;
        copied += n;
    }
    return copied;
}

} // namespace

std::int64_t StagedFile::copyFrom(int inFd, std::int64_t offset, std::int64_t length) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    // The input's holes stay holes: only its data is written, the output's position stepped over
    // the rest, so a sparse source is not written back fully allocated.
    struct stat st {};
    if (::fstat(inFd, &st) != 0) return -1;
    const std::int64_t end = std::min<std::int64_t>(offset + length, st.st_size);
    std::int64_t at = offset;
    while (at < end) {
        off_t data = ::lseek(inFd, at, SEEK_DATA);
        if (data < 0 && errno != ENXIO) {
            // A file system that cannot tell holes from data: every byte is copied.
            const std::int64_t n = appendBytes(inFd, fd_, at, end - at);
            if (n < 0) return -1;
            at += n;
            break;
        }
        if (data < 0 || data > end) data = end; // a hole to the end
        if (data > at) {
            if (::lseek(fd_, data - at, SEEK_CUR) < 0) return -1;
            at = data;
            continue;
        }
        off_t hole = ::lseek(inFd, at, SEEK_HOLE);
        if (hole < 0 || hole > end) hole = end;
        const std::int64_t n = appendBytes(inFd, fd_, at, hole - at);
        if (n < 0) return -1;
        at += n;
        if (n < hole - data) break; // the input ended early
    }
    // A hole at the end has no bytes to write: the length says it.
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    struct stat now {};
    if (position < 0 || ::fstat(fd_, &now) != 0) return -1;
    if (now.st_size < position && ::ftruncate(fd_, position) != 0) return -1;
    return at - offset;
}

bool StagedFile::commit(Flush flush) {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    struct stat existing {};
    const bool sync = flush == Flush::Always || ::stat(finalPath_.c_str(), &existing) == 0;
    bool ok = !sync || ::fsync(fd_) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    fd_ = -1;
    if (ok && std::rename(stagedPath_.c_str(), finalPath_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) ::unlink(stagedPath_.c_str());
    stagedPath_.clear();
    errno = error;
    return ok;
}

void StagedFile::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!stagedPath_.empty()) ::unlink(stagedPath_.c_str());
    stagedPath_.clear();
}

bool replaceFileContents(const std::string& hostPath, const std::string& bytes) {
    std::error_code ec;
    fs::path target(hostPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    StagedFile file;
    return file.open(hostPath) && file.write(bytes) && file.commit(Flush::Always);
}

std::optional<std::string> readRegularHostFile(const std::string& hostPath) {
    // Only a regular file, opened without waiting: a FIFO would hold the open for ever.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.emplace();
        char block[65536];
        for (;;) {
            const ssize_t got = ::read(fd, block, sizeof block);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) bytes.reset();
            if (got <= 0) break;
            bytes->append(block, std::size_t(got));
        }
    }
    ::close(fd);
    return bytes;
}

std::string readHostFile(const std::string& hostPath) { return readRegularHostFile(hostPath).value_or(""); }

} // namespace sys
