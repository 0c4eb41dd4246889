/*
 * Checks a decoded part against the values its own lines state, and turns the gaps in a posting's
 * part numbers into text. The gaps are split at kMostListedNumber: missingPartNumbers lists those
 * up to it, and unlistedMissingParts only counts those beyond. Both take the same `present` and
 * `total`, so the list and the count fit together as the two arguments of the text functions.
 */
#include "common/yenc/part_check.h"

#include "common/yenc/control_fields.h"

#include <algorithm>

namespace yenc {

namespace {

// Gaps are listed up to here; a "total=" beyond it names no more missing numbers.
constexpr std::uint64_t kMostListedNumber = 100000;
constexpr std::size_t kMostRangesNamed = 20;

} // namespace

// A field that yields no value is not held against the part; only a stated value that differs
// fails it.
bool partAgrees(std::string_view partLine, std::string_view trailer, bool trailerMet, std::uint32_t crc,
                std::uint64_t length) {
    if (trailerMet) {
        if (const auto sum = hexField(trailer, "pcrc32"); sum && *sum != crc) return false;
        if (const auto size = decimalField(trailer, "size"); size && *size != length) return false;
    }
    const auto begin = decimalField(partLine, "begin"), end = decimalField(partLine, "end");
    // Both ends count: begin=1 end=100 is 100 bytes. The order is tested first because the
    // unsigned difference wraps: begin=1 end=0 would otherwise pass for a length of 0.
    return !(begin && end && (*end < *begin || *end - *begin + 1 != length));
}

std::vector<std::uint64_t> missingPartNumbers(const std::vector<std::uint64_t>& present,
                                              std::uint64_t total) {
    std::uint64_t highest = total;
    for (const std::uint64_t n : present) highest = std::max(highest, n);
    // The cap also bounds the flags allocated below, however large a "total=" the data states.
    highest = std::min(highest, kMostListedNumber);
    // Marked once, not searched for each number: a posting of many parts is checked in time that
    // grows with their count.
    std::vector<bool> here(std::size_t(highest) + 1, false);
    for (const std::uint64_t n : present)
        if (n <= highest) here[std::size_t(n)] = true;
    std::vector<std::uint64_t> missing;
    for (std::uint64_t n = 1; n <= highest; ++n)
        if (!here[std::size_t(n)]) missing.push_back(n);
    return missing;
}

// With a total of 100010 and part 100003 present twice, ten numbers lie beyond the limit, one
// distinct one is present, and 9 is returned. Counting the duplicate twice would make the result
// too small.
std::uint64_t unlistedMissingParts(const std::vector<std::uint64_t>& present, std::uint64_t total) {
    std::uint64_t highest = total;
    for (const std::uint64_t n : present) highest = std::max(highest, n);
    if (highest <= kMostListedNumber) return 0;
    std::vector<std::uint64_t> beyond;
    for (const std::uint64_t n : present)
        if (n > kMostListedNumber && n <= highest) beyond.push_back(n);
    std::sort(beyond.begin(), beyond.end());
    beyond.erase(std::unique(beyond.begin(), beyond.end()), beyond.end());
    return highest - kMostListedNumber - beyond.size();
}

std::string numberRangesText(const std::vector<std::uint64_t>& numbers, std::uint64_t more) {
    std::vector<std::uint64_t> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::string text;
    std::size_t ranges = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        // A message box grows with its text: past a screenful of ranges the rest is counted.
        if (ranges == kMostRangesNamed) {
            // Counts the numbers left over, not their ranges.
            more += sorted.size() - i;
            break;
        }
        std::size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
        text += (i ? ", " : "") + std::to_string(sorted[i]);
        if (j > i) text += "-" + std::to_string(sorted[j]);
        i = j + 1;
        ++ranges;
    }
    if (more > 0) text += " and " + std::to_string(more) + " more";
    return text;
}

// The singular needs exactly one number in all, listed or counted in `more`.
std::string partNumbersText(const std::vector<std::uint64_t>& numbers, std::uint64_t more) {
    return (numbers.size() + more == 1 ? "part " : "parts ") + numberRangesText(numbers, more);
}

} // namespace yenc
