#include "platform/wave/riff_writer.h"

#include "platform/system/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wave {

namespace {
void littleEndian32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
} // namespace

RiffWriter::RiffWriter(WriteFunction write) : write_(std::move(write)) {
    if (!write_) write_ = [](int fd, const void* data, size_t size) { return ::write(fd, data, size); };
}

RiffWriter::~RiffWriter() { close(); }

void RiffWriter::clearEndedRuns(const std::string&) { sys::clearUpEndedSaves(); }

bool RiffWriter::createBeside(const std::string& hostFolder) {
    close();
    clearEndedRuns(hostFolder);
    position_ = 0;
    // A name of its own that no listing of recordings shows; O_EXCL makes it this writer's.
    static std::atomic<unsigned> made{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = hostFolder + "/.recording-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(made.fetch_add(1)) + ".part";
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::unlink(path.c_str());
            ::close(fd);
            errno = error;
            return false;
        }
        // Recorded so that a later run removes it should this one end first. A disk too full for
        // the record is too full for the recording, whose first write then says so.
        (void)record_.make(path, fd);
        fd_ = fd;
        hiddenPath_ = path;
        return true;
    }
    errno = EEXIST;
    return false;
}

bool RiffWriter::putInPlace(const std::string& hostPath) {
    if (fd_ < 0 || hiddenPath_.empty()) {
        errno = EBADF;
        return false;
    }
    struct stat st {};
    if (::lstat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = EACCES;
        return false;
    }
    // The recording goes on into this file under its name, so it takes the old one's place even
    // where it cannot take all the old one had.
    if (!sys::renameStagedOver(hiddenPath_, hostPath, sys::Replacing::NewDocument,
                               sys::IfNotAlike::ReplaceAnyway))
        return false;
    hiddenPath_.clear();
    record_.release();
    return true;
}

bool RiffWriter::isAt(const std::string& hostPath) const {
    struct stat mine {
    }, named{};
    return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && mine.st_nlink > 0 &&
           ::lstat(hostPath.c_str(), &named) == 0 && named.st_dev == mine.st_dev &&
           named.st_ino == mine.st_ino;
}

bool RiffWriter::beingWritten(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) != 0 &&
                      errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

FolderClaim::FolderClaim(const std::string& hostFolder) {
    fd_ = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // Another recorder holds the claim only while it looks and renames, a moment; a few quick
    // tries let that moment pass. Any other holder may keep its lock for good: never wait on it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) return; // no locks here: nothing to respect
        ::usleep(10000);
    }
    taken_ = true;
}

FolderClaim::~FolderClaim() {
    if (fd_ >= 0) ::close(fd_);
}

std::int64_t RiffWriter::write(const void* data, std::int64_t size) {
    if (fd_ < 0) {
        errno = EBADF;
        return 0;
    }
    const auto* next = static_cast<const std::uint8_t*>(data);
    std::int64_t done = 0;
    while (done < size) {
        const ssize_t n = write_(fd_, next + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            break;
        }
        done += n;
    }
    position_ += done;
    return done;
}

bool RiffWriter::createChunk(ChunkInfo& chunk, ChunkKind kind) {
    std::uint8_t head[12];
    littleEndian32(head, kind == ChunkKind::Riff ? fourCC("RIFF") : chunk.id);
    littleEndian32(head + 4, chunk.size);
    std::int64_t length = 8;
    if (kind == ChunkKind::Riff) {
        chunk.id = fourCC("RIFF");
        littleEndian32(head + 8, chunk.formType);
        length = 12;
    }
    const std::int64_t start = position_;
    if (write(head, length) != length) return false;
    chunk.dataOffset = start + 8;
    return true;
}

bool RiffWriter::putSizeAt(std::int64_t offset, std::uint32_t size) {
    std::uint8_t bytes[4];
    littleEndian32(bytes, size);
    return ::pwrite(fd_, bytes, 4, offset) == 4;
}

bool RiffWriter::ascend(ChunkInfo& chunk) {
    if (fd_ < 0 || chunk.dataOffset < 8 || position_ < chunk.dataOffset) return false;
    const auto size = static_cast<std::uint32_t>(position_ - chunk.dataOffset);
    if (!putSizeAt(chunk.dataOffset - 4, size)) return false;
    chunk.size = size;
    if (size % 2 != 0) {
        const std::uint8_t fill = 0;
        if (write(&fill, 1) != 1) return false;
    }
    return true;
}

bool RiffWriter::rewriteSizes(const ChunkInfo& riff, const ChunkInfo& data) {
    if (fd_ < 0 || position_ < data.dataOffset) return false;
    return putSizeAt(riff.dataOffset - 4, static_cast<std::uint32_t>(position_ - 8)) &&
           putSizeAt(data.dataOffset - 4, static_cast<std::uint32_t>(position_ - data.dataOffset));
}

bool RiffWriter::truncate(std::int64_t length) {
    if (fd_ < 0 || ::ftruncate(fd_, length) != 0 || ::lseek(fd_, length, SEEK_SET) != length) return false;
    position_ = length;
    return true;
}

bool RiffWriter::sync() { return fd_ >= 0 && ::fdatasync(fd_) == 0; }

bool RiffWriter::close() {
    if (fd_ < 0) return true;
    if (!hiddenPath_.empty()) ::unlink(hiddenPath_.c_str());
    hiddenPath_.clear();
    record_.release();
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
}

} // namespace wave
