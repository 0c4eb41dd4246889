#pragma once
// What one part of a multi-part posting must be, and the part numbers a posting lacks. The
// decoders (several parts saved in one file) and the part mergers (one file a part) check parts
// by these same rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yenc {

// Whether a part's data agrees with its lines: the trailer's "pcrc32=" and "size=" (when the
// trailer was met) and the "=ypart" line's "begin="/"end=" range.
bool partAgrees(std::string_view partLine, std::string_view trailer, bool trailerMet, std::uint32_t crc,
                std::uint64_t length);

// The part numbers from 1 to the highest of `total` and `present` that no present part carries.
// Numbers past a hundred thousand are not listed: unlistedMissingParts counts them.
std::vector<std::uint64_t> missingPartNumbers(const std::vector<std::uint64_t>& present, std::uint64_t total);
std::uint64_t unlistedMissingParts(const std::vector<std::uint64_t>& present, std::uint64_t total);

// "2-4, 7": the numbers, ascending, with runs joined; past twenty runs the rest are counted, and
// so are `more` numbers not listed ("… and 1480 more").
std::string numberRangesText(const std::vector<std::uint64_t>& numbers, std::uint64_t more = 0);
// "part 2", "parts 2-4, 7".
std::string partNumbersText(const std::vector<std::uint64_t>& numbers, std::uint64_t more = 0);

} // namespace yenc
