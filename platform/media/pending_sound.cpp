/*
 * Copies decoded sound out in whole frames and asks for more only while nothing is copied yet, so
 * a read may come back short.
 */
#include "platform/media/pending_sound.h"

#include <algorithm>
#include <cstring>

namespace media {

std::int64_t handOverDecoded(float* into, std::int64_t frames, int channels, PendingSound& pending,
                             const std::function<bool()>& decodeMore) {
    const std::size_t frameBytes = std::size_t(channels) * sizeof(float);
    auto* out = reinterpret_cast<unsigned char*>(into);
    const std::size_t wanted = std::size_t(frames) * frameBytes;
    std::size_t filled = 0;
    while (filled < wanted) {
        if (pending.bytes < frameBytes) {
            pending.clear(); // a part of a frame is not sound the output can take
            // A decode that succeeds but leaves less than a frame just goes round again.
            if (filled > 0 || !decodeMore()) break;
            continue;
        }
        // In stereo (8 bytes a frame), 20 pending bytes with 64 wanted give 16; the next pass
        // drops the other 4.
        const std::size_t taken = std::min(pending.bytes - pending.bytes % frameBytes, wanted - filled);
        std::memcpy(out + filled, pending.at, taken);
        filled += taken;
        pending.at += taken;
        pending.bytes -= taken;
    }
    return std::int64_t(filled / frameBytes);
}

} // namespace media
