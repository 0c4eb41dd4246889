#pragma once
// Decoded sound on its way to a song's output. A decoder may have to search a long stretch of
// damage or a file's tail before it gives its next sound, so what it has decoded goes out before
// it is asked for more: the output does not run dry with the sound before that stretch held back.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace media {

// Samples (interleaved floats) decoded and not read yet.
struct PendingSound {
    const unsigned char* at = nullptr;
    std::size_t bytes = 0;
    void hold(const void* from, std::size_t count) {
        at = static_cast<const unsigned char*>(from);
        bytes = count;
    }
    void clear() { hold(nullptr, 0); }
};

// Up to `frames` frames of `channels` samples into `into`, and how many: the pending sound
// first; `decodeMore` (which holds the next sound in `pending`, false at the end of the data)
// is called only while nothing has been given yet. Fewer frames than asked do not mean the end:
// 0 does.
std::int64_t handOverDecoded(float* into, std::int64_t frames, int channels, PendingSound& pending,
                             const std::function<bool()>& decodeMore);

} // namespace media
