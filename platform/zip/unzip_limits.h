#pragma once
// Limits that stop an extraction before it fills the disk (ZIP bombs). Settings, not constants:
// tests lower them.
#include <cstdint>

namespace zipio {

struct UnzipLimits {
    // An extraction stops once its output passes both this many bytes and `ratio` times the
    // archive's size...
    std::uint64_t ratioFloorBytes = 100'000'000;
    std::uint64_t ratio = 1000;
    // ...or this many bytes, or the destination's free space, whichever is less.
    std::uint64_t totalBytes = 8'000'000'000;
    // An extraction of more entries than this stops before it writes anything.
    std::uint64_t entries = 1'000'000;
};

} // namespace zipio
