#include "platform/codec/near_words.h"

#include <algorithm>
#include <array>

namespace codec {

std::size_t wordDistance(std::string_view a, std::string_view b, std::size_t limit) {
    constexpr std::size_t longest = 64;
    const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    // (A long word is no opening word, however it reads.)
    if (gap > limit || a.size() > longest || b.size() > longest) return limit + 1;
    // Three rows of the table: two back for a swap of neighbours.
    std::array<std::size_t, longest + 1> before{}, last{}, row{};
    for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        std::size_t least = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], before[j - 2] + 1);
            least = std::min(least, row[j]);
        }
        if (least > limit) return limit + 1;
        before = last;
        last = row;
    }
    return std::min(last[b.size()], limit + 1);
}

} // namespace codec
