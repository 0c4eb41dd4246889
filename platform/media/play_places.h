#pragma once
// Where a play starts and stops, checked against the song it plays: one rule for a song that is
// open when the play comes and for one that was still opening, which kept the play until then.
#include "platform/media/mci_error.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace media {

struct PlayPlaces {
    std::optional<std::int64_t> fromMs, toMs;
};

// The places checked against the song's length `endMs` (`lastMs`: the length as the time format
// names it, at least `endMs`): a place past it, or an end before the start, is out of range; a
// start is held to the length; an end at the length (or `toNamesEnd`, the end named as the length
// is) is dropped, so the song plays to where its data ends.
[[nodiscard]] std::variant<PlayPlaces, MciError> placesWithin(PlayPlaces asked, std::int64_t endMs,
                                                              std::int64_t lastMs, bool toNamesEnd = false);

// A place for a seek, checked the same way: out of range past the song's length.
[[nodiscard]] MciError seekWithin(std::int64_t ms, std::int64_t lastMs);

} // namespace media
