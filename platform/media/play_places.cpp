/*
 * Checks play and seek places against limits the caller passes, without touching a device; a place
 * equal to the limit still passes.
 */
#include "platform/media/play_places.h"

#include <algorithm>

namespace media {

std::variant<PlayPlaces, MciError> placesWithin(PlayPlaces asked, std::int64_t endMs, std::int64_t lastMs,
                                                bool toNamesEnd) {
    auto& [from, to] = asked;
    if ((from && *from > lastMs) || (to && *to > lastMs) || (from && to && *to < *from))
        return MciError::OutOfRange;
    // With endMs 1000 and lastMs 1020, a from of 1010 becomes 1000 and a to of 1010 is dropped.
    if (from) from = std::min(*from, endMs);
    if (to && (*to >= endMs || toNamesEnd)) to.reset();
    return asked;
}

MciError seekWithin(std::int64_t ms, std::int64_t lastMs) {
    return ms > lastMs ? MciError::OutOfRange : MciError::None;
}

} // namespace media
