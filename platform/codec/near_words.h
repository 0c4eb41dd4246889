#pragma once
// How far a word read from an input is from the word an encoder writes: the opening lines of
// encoded files ("begin", "begin-base64", "=ybegin") are found where a transport hit one of
// their characters.
#include <cstddef>
#include <string_view>

namespace codec {

// The fewest characters put in, left out, replaced or swapped with a neighbour that turn `a` into
// `b` (cases count); past `limit` the count stops at limit + 1. For short words only.
std::size_t wordDistance(std::string_view a, std::string_view b, std::size_t limit);

// A word at most `hits` characters away from `word` (cases count), but not `word` itself.
inline bool isHitWord(std::string_view seen, std::string_view word, std::size_t hits) {
    const std::size_t d = wordDistance(seen, word, hits);
    return d > 0 && d <= hits;
}

} // namespace codec
