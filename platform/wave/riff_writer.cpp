#include "platform/wave/riff_writer.h"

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

bool RiffWriter::create(const std::string& hostPath) {
    close();
    position_ = 0;
    // Not emptied before it is known to be a regular file no other writer holds; O_NONBLOCK
    // so that a FIFO of the name cannot hold the open.
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        error = EACCES;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    else if (::ftruncate(fd, 0) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    return true;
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
    // Another recorder holds the claim only while it looks and creates: a moment.
    if (fd_ >= 0)
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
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
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
}

} // namespace wave
