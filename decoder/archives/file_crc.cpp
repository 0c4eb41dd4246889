/*
 * Reads a file in blocks of 1 MiB and folds each block into one running zlib CRC-32, so an empty
 * file gives 0.
 */
#include "decoder/archives/file_crc.h"

#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace decoder {

std::optional<std::uint32_t> fileCrc32(const std::string& hostPath) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::vector<unsigned char> buffer(1 << 20);
    uLong crc = ::crc32(0L, Z_NULL, 0);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A failed read drops the running value, so a sum over part of a file is not returned.
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        crc = ::crc32_z(crc, buffer.data(), static_cast<z_size_t>(got));
    }
    ::close(fd);
    return static_cast<std::uint32_t>(crc);
}

} // namespace decoder
