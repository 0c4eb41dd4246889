/*
 * Sorts the headers of one file into a posting and the rest, when some of its parts carry another
 * name. joinPartsOfHitNames settles which name is the posting's and moves parts between its two
 * lists. tyingParts makes the decision in two stages: fitsBetween compares header fields alone,
 * and only candidates that pass are decoded through the callback.
 */
#include "common/yenc/hit_name_parts.h"

#include "common/yenc/control_fields.h"
#include "common/yenc/part_check.h"

#include <algorithm>
#include <map>
#include <optional>

namespace yenc {

namespace {

std::optional<std::uint64_t> fieldOf(const HeaderScan& part, std::string_view key) {
    return decimalField(part.headerLine, key);
}

struct Range {
    std::uint64_t begin = 0, end = 0;
};

std::optional<Range> rangeOf(const HeaderScan& part) {
    const auto begin = decimalField(part.partLine, "begin"), end = decimalField(part.partLine, "end");
    // An inverted range counts as none, so the comparisons in fitsBetween can rely on begin <=
    // end.
    if (!begin || !end || *end < *begin) return std::nullopt;
    return Range{*begin, *end};
}

// Number, count, size and range: the checks that need no data.
bool fitsBetween(const HeaderScan& part, const std::vector<HeaderScan>& posting) {
    const auto number = fieldOf(part, "part"), total = fieldOf(part, "total"), size = fieldOf(part, "size");
    const auto range = rangeOf(part);
    const HeaderScan& lead = posting.front();
    if (!number || !total || !size || !range || *number == 0 || *number > *total || range->end > *size)
        return false;
    // `total` and `size` are known to be set here, so a lead part without these fields compares
    // unequal and the candidate is refused.
    if (fieldOf(lead, "total") != total || fieldOf(lead, "size") != size) return false;
    // A candidate must touch something known: an end of the file or a neighbouring part. With
    // parts 1 and 2 of 5 present, part 4 overlaps nothing but is still refused, as nothing
    // confirms its place.
    bool anchored = (*number == 1 && range->begin == 1) || (*number == *total && range->end == *size);
    if ((*number == 1 && range->begin != 1) || (*number == *total && range->end != *size)) return false;
    for (const HeaderScan& other : posting) {
        const auto n = fieldOf(other, "part");
        const auto r = rangeOf(other);
        if (!n || *n == *number) return false;
        // A posting part without a usable range can neither contradict the candidate nor anchor
        // it.
        if (!r) continue;
        if (r->begin <= range->end && range->begin <= r->end) return false;
        if (*n + 1 == *number) {
            // Ranges include both ends, so if part 1 ends at 1000, part 2 must begin at 1001.
            if (r->end + 1 != range->begin) return false;
            anchored = true;
        }
        if (*n == *number + 1) {
            if (range->end + 1 != r->begin) return false;
            anchored = true;
        }
    }
    return anchored;
}

// Which of `candidates` tie to `posting` beyond doubt.
std::vector<bool> tyingParts(const std::vector<HeaderScan>& candidates,
                             const std::vector<HeaderScan>& posting, const ReadPart& read) {
    std::vector<bool> ties(candidates.size(), false);
    std::vector<std::size_t> fitting;
    for (std::size_t k = 0; k < candidates.size(); ++k)
        if (candidates[k].found && candidates[k].yencName != posting.front().yencName &&
            fitsBetween(candidates[k], posting))
            fitting.push_back(k);
    if (fitting.empty()) return ties;
    // The file's CRC-32 as the posting's own parts give it.
    std::optional<std::uint32_t> postingCrc;
    // Decodes the posting's parts only until one trailer gives "crc32"; if none does, nothing can
    // tie.
    for (const HeaderScan& part : posting)
        if ((postingCrc = hexField(read(part).trailer, "crc32"))) break;
    if (!postingCrc) return ties;
    std::map<std::uint64_t, int> claims;
    for (const std::size_t k : fitting) {
        const PartFacts facts = read(candidates[k]);
        // `postingCrc` is set by now, so a candidate whose trailer has no "crc32" fails the last
        // comparison.
        ties[k] = facts.trailerMet && hexField(facts.trailer, "pcrc32") &&
                  partAgrees(candidates[k].partLine, facts.trailer, true, facts.crc, facts.length) &&
                  hexField(facts.trailer, "crc32") == postingCrc;
        if (ties[k]) ++claims[*fieldOf(candidates[k], "part")];
    }
    // A number two parts claim is no tie beyond doubt.
    for (const std::size_t k : fitting)
        if (ties[k] && claims[*fieldOf(candidates[k], "part")] > 1) ties[k] = false;
    return ties;
}

void byFileOrder(std::vector<HeaderScan>& parts) {
    std::stable_sort(parts.begin(), parts.end(),
                     [](const HeaderScan& a, const HeaderScan& b) { return a.headerAt < b.headerAt; });
}

} // namespace

std::string joinPartsOfHitNames(std::vector<HeaderScan>& parts, std::vector<HeaderScan>& others,
                                const ReadPart& read) {
    if (parts.empty()) return {};
    // The other names' parts, by name: one with more parts than `parts` may be the posting whose
    // name was hit in `parts`.
    std::map<std::string, std::size_t> counts;
    for (const HeaderScan& other : others)
        if (other.found && fieldOf(other, "part")) ++counts[other.yencName];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // Only a strictly larger group can take over: at two parts against two, `parts` stays the
    // posting. An empty map gives end(), hence the first test.
    if (most != counts.end() && most->second > parts.size()) {
        std::vector<HeaderScan> posting, rest;
        // Copies instead of moving, because `others` is still needed whole if the ties fail below.
        for (HeaderScan& other : others)
            (other.found && other.yencName == most->first && fieldOf(other, "part") ? posting : rest)
                .push_back(other);
        const std::vector<bool> ties = tyingParts(parts, posting, read);
        // All or nothing: if one of `parts` does not tie, both lists are left as they were and the
        // join is tried the other way round.
        if (std::all_of(ties.begin(), ties.end(), [](bool tie) { return tie; })) {
            posting.insert(posting.end(), parts.begin(), parts.end());
            byFileOrder(posting);
            parts = std::move(posting);
            others = std::move(rest);
            return most->first;
        }
    }
    // Taken before sorting, since a joined part with a hit name may come first in file order.
    std::string name = parts.front().yencName;
    const std::vector<bool> ties = tyingParts(others, parts, read);
    std::vector<HeaderScan> rest;
    // The ties were judged against the original `parts`, so a part joined here does not anchor
    // another. With parts 1 and 2 of 5, candidate 3 may join while candidate 4 stays apart.
    for (std::size_t k = 0; k < others.size(); ++k) (ties[k] ? parts : rest).push_back(std::move(others[k]));
    others = std::move(rest);
    byFileOrder(parts);
    return name;
}

} // namespace yenc
