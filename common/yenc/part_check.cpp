#include "common/yenc/part_check.h"

#include "common/yenc/control_fields.h"

#include <algorithm>

namespace yenc {

namespace {

// Gaps are listed up to here; a "total=" beyond it names no more missing numbers.
constexpr std::uint64_t kMostListedNumber = 100000;
constexpr std::size_t kMostRangesNamed = 20;

} // namespace

bool partAgrees(std::string_view partLine, std::string_view trailer, bool trailerMet, std::uint32_t crc,
                std::uint64_t length) {
    if (trailerMet) {
        if (const auto sum = hexField(trailer, "pcrc32"); sum && *sum != crc) return false;
        if (const auto size = decimalField(trailer, "size"); size && *size != length) return false;
    }
    const auto begin = decimalField(partLine, "begin"), end = decimalField(partLine, "end");
    return !(begin && end && (*end < *begin || *end - *begin + 1 != length));
}

std::vector<std::uint64_t> missingPartNumbers(const std::vector<std::uint64_t>& present,
                                              std::uint64_t total) {
    std::uint64_t highest = total;
    for (const std::uint64_t n : present) highest = std::max(highest, n);
    highest = std::min(highest, kMostListedNumber);
    std::vector<std::uint64_t> missing;
    for (std::uint64_t n = 1; n <= highest; ++n)
        if (std::find(present.begin(), present.end(), n) == present.end()) missing.push_back(n);
    return missing;
}

std::string numberRangesText(const std::vector<std::uint64_t>& numbers) {
    std::vector<std::uint64_t> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::string text;
    std::size_t ranges = 0;
    for (std::size_t i = 0; i < sorted.size();) {
        // A message box grows with its text: past a screenful of ranges the rest is counted.
        if (ranges == kMostRangesNamed) {
            text += " and " + std::to_string(sorted.size() - i) + " more";
            break;
        }
        std::size_t j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
        text += (i ? ", " : "") + std::to_string(sorted[i]);
        if (j > i) text += "-" + std::to_string(sorted[j]);
        i = j + 1;
        ++ranges;
    }
    return text;
}

std::string partNumbersText(const std::vector<std::uint64_t>& numbers) {
    return (numbers.size() == 1 ? "part " : "parts ") + numberRangesText(numbers);
}

} // namespace yenc
