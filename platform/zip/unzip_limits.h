#pragma once
// Limits that stop an extraction before it fills the disk (ZIP bombs). Settings, not constants:
// tests lower them, and may stand in for the disk's free space.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace zipio {

struct UnzipLimits {
    // An extraction is refused when its entries' declared sizes add up past both this many bytes
    // and `ratio` times the archive's size...
    std::uint64_t ratioFloorBytes = 100'000'000;
    std::uint64_t ratio = 1000;
    // ...or past this many bytes, or past the destination's free space.
    std::uint64_t totalBytes = 8'000'000'000;
    // An extraction of more entries than this stops before it writes anything.
    std::uint64_t entries = 1'000'000;
    // The free bytes of the file system of the folder open on the descriptor; nothing when it
    // cannot be told. Empty: the file system is asked.
    std::function<std::optional<std::uint64_t>(int folderFd)> freeSpace = {};
    // Tests refuse writes of extracted files through it, as a full disk would: given the bytes
    // written so far and the size of the next write, 0 lets it through, an errno refuses it.
    std::function<int(std::uint64_t written, std::size_t size)> writeFault = {};
};

} // namespace zipio
