/*
 * Repeats write(2), moving the pointer and the remaining count past the bytes taken; a size of 0
 * succeeds without a call.
 */
#include "platform/system/fd_write.h"

#include <cerrno>
#include <unistd.h>

namespace sys {

bool writeFully(int fd, const void* data, std::size_t size) {
    const char* next = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, next, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        next += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace sys
