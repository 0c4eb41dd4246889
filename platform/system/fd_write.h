#pragma once
// Writing a whole buffer to a host file descriptor: write(2) may take fewer bytes than asked or be
// interrupted by a signal, so callers that need everything written go through this loop.
#include <cstddef>

namespace sys {

// Writes all `size` bytes; false (errno set by the failing write) when the descriptor refuses any.
bool writeFully(int fd, const void* data, std::size_t size);

} // namespace sys
