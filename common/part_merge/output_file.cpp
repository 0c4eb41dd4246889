#include "common/part_merge/output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace part_merge {
namespace {

constexpr std::size_t kBlock = std::size_t(1) << 20;

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

std::string folderOf(const std::string& hostPath) {
    const auto slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string tempNameBeside(const std::string& finalHostPath) {
    static std::mt19937_64 random{std::random_device{}()};
    const std::string folder = folderOf(finalHostPath);
    return (folder == "/" ? "" : folder) + "/.merge-" + std::to_string(::getpid()) + "-" +
           std::to_string(random() % 1000000000);
}

} // namespace

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), tempPath_(std::move(other.tempPath_)),
      finalPath_(std::move(other.finalPath_)), shownName_(std::move(other.shownName_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        tempPath_ = std::move(other.tempPath_);
        finalPath_ = std::move(other.finalPath_);
        shownName_ = std::move(other.shownName_);
    }
    return *this;
}

Outcome OutputFile::create(const std::string& finalHostPath, const std::string& shownName) {
    discard();
    finalPath_ = finalHostPath;
    shownName_ = shownName;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ = tempNameBeside(finalHostPath);
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd_ >= 0) return {};
        if (errno != EEXIST) break;
    }
    const int error = errno;
    tempPath_.clear();
    return failedCall(Stop::WriteFailed, shownName_, error);
}

Outcome OutputFile::write(std::string_view bytes) {
    if (!writeAll(fd_, bytes.data(), bytes.size())) return failedCall(Stop::WriteFailed, shownName_, errno);
    return {};
}

Outcome OutputFile::copyFrom(int inFd, std::int64_t offset, std::int64_t length) {
    // The kernel copies without passing the bytes through here; where it cannot, a plain loop.
    while (length > 0) {
        loff_t in = offset;
        const ssize_t n = ::copy_file_range(inFd, &in, fd_, nullptr,
                                            std::size_t(std::min<std::int64_t>(length, 1 << 30)), 0);
        if (n > 0) {
            offset += n;
            length -= n;
            continue;
        }
        if (n == 0) return {};
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return failedCall(Stop::WriteFailed, shownName_, errno);
        break;
    }
    auto buffer = std::make_unique<char[]>(kBlock);
    while (length > 0) {
        const ssize_t n =
            ::pread(inFd, buffer.get(), std::size_t(std::min<std::int64_t>(length, kBlock)), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failedCall(Stop::WriteFailed, shownName_, errno);
        if (n == 0) break;
        if (!writeAll(fd_, buffer.get(), std::size_t(n)))
            return failedCall(Stop::WriteFailed, shownName_, errno);
        offset += n;
        length -= n;
    }
    return {};
}

Outcome OutputFile::commit() {
    struct stat existing {};
    const bool replacing = ::stat(finalPath_.c_str(), &existing) == 0;
    if (replacing && ::fsync(fd_) != 0) {
        const int error = errno;
        discard();
        return failedCall(Stop::WriteFailed, shownName_, error);
    }
    if (::close(fd_) != 0) {
        const int error = errno;
        fd_ = -1;
        discard();
        return failedCall(Stop::WriteFailed, shownName_, error);
    }
    fd_ = -1;
    if (::rename(tempPath_.c_str(), finalPath_.c_str()) != 0) {
        const int error = errno;
        discard();
        return failedCall(Stop::WriteFailed, shownName_, error);
    }
    tempPath_.clear();
    return {};
}

void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    tempPath_.clear();
}

int openForReading(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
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
        carried = std::min(have, marker.size() - 1);
        std::memmove(buffer.get(), buffer.get() + have - carried, carried);
        bufferStart += std::int64_t(have - carried);
    }
}

} // namespace part_merge
