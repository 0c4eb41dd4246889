/*
 * Works out from the control lines of yEnc files which part each one holds, in what order the
 * parts are merged and what to tell the user about the rest. collectPartNumbers comes first: its
 * numbers stand in file order, so an index means the same file in partOrder and gapsOf. partOrder
 * turns them into file indexes by rising part number, and gapsOf holds that order against the
 * numbers to find what is missing, left out or given twice. The text functions put such results
 * into words.
 */
#include "common/part_merge/yenc_merge.h"

#include "common/textscan/text_reader.h"
#include "common/yenc/control_fields.h"
#include "common/yenc/part_check.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace part_merge {

// The line is folded to lower case but kMarker is not, so kMarker must stay in lower case. A line
// that is exactly the marker is refused: something has to follow "beg".
bool isPartMarker(std::string_view line) {
    static constexpr std::string_view kMarker = "=ypart beg";
    if (line.size() <= kMarker.size()) return false;
    for (std::size_t i = 0; i < kMarker.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != kMarker[i]) return false;
    return true;
}

// Expects the =ybegin line, which stands above the =ypart marker and carries the part number.
std::optional<std::uint64_t> partNumberOf(std::string_view beginLine) {
    return yenc::decimalField(beginLine, "part");
}

// Stops at the first file that cannot be opened or gives no part number; numbers then covers just
// the files before it.
PartNumbers collectPartNumbers(const std::vector<ListedFile>& files) {
    PartNumbers found;
    for (const ListedFile& file : files) {
        textscan::TextReader reader;
        if (!reader.open(file.hostPath, textscan::LineEnds::CrOrCrLf)) {
            found.outcome = failedCall(Stop::CannotOpen, file.name, errno);
            return found;
        }
        std::string previous;
        std::optional<std::uint64_t> number;
        std::string_view line;
        while (reader.nextLine(line)) {
            if (isPartMarker(line)) {
                // Only the first marker counts: one file, one part.
                number = partNumberOf(previous);
                // The largest total wins where the files disagree: 5 in one and 7 in another give
                // 7. A line without the field changes nothing.
                if (const auto total = yenc::decimalField(previous, "total"))
                    found.total = std::max(found.total, *total);
                break;
            }
            // Copied out of the view, so the line above the marker is still there after the next
            // read.
            previous.assign(line);
        }
        // Empty when no marker was met, and also when the line above the marker had no part
        // number.
        if (!number) {
            found.outcome = {Stop::NotMultipartYenc, file.name, {}};
            return found;
        }
        found.numbers.push_back(*number);
    }
    return found;
}

// Gives file indexes, not part numbers. With count 3 and numbers {3, 1, 3}, part 1 is at index 1,
// part 2 is skipped and part 3 is first at index 0, so the order is {1, 0}. A part numbered 0 or
// above count gets no place and is left for gapsOf to report.
std::vector<std::size_t> partOrder(std::size_t count, const std::vector<std::uint64_t>& numbers,
                                   const PartChecks& partChecks) {
    std::vector<std::size_t> order;
    for (std::uint64_t n = 1; n <= count; ++n) {
        const auto at = std::find(numbers.begin(), numbers.end(), n);
        if (at == numbers.end()) continue;
        std::size_t chosen = std::size_t(at - numbers.begin());
        // A part given twice: the copy whose data agrees with its lines, not merely the first.
        if (partChecks && std::count(numbers.begin(), numbers.end(), n) > 1)
            for (std::size_t i = chosen; i < numbers.size(); ++i)
                if (numbers[i] == n && partChecks(i)) {
                    // When no copy passes its checks, this is not reached and the first copy stays
                    // chosen.
                    chosen = i;
                    break;
                }
        order.push_back(chosen);
    }
    return order;
}

PartGaps gapsOf(const std::vector<ListedFile>& files, const PartNumbers& numbers,
                const std::vector<std::size_t>& order, const PartChecks& partChecks,
                const std::set<std::size_t>& misfits) {
    PartGaps gaps;
    gaps.missing = yenc::missingPartNumbers(numbers.numbers, numbers.total);
    gaps.unlistedMissing = yenc::unlistedMissingParts(numbers.numbers, numbers.total);
    // Bounded by both sizes because numbers is shorter than files after an early stop.
    for (std::size_t i = 0; i < numbers.numbers.size() && i < files.size(); ++i) {
        if (std::find(order.begin(), order.end(), i) != order.end()) continue;
        // A file outside the order is a duplicate if another file with its number was merged;
        // otherwise its part is lost to the merge and it counts as dropped.
        const bool merged = std::any_of(order.begin(), order.end(), [&](std::size_t k) {
            return numbers.numbers[k] == numbers.numbers[i];
        });
        // The check runs just for duplicates, and its note takes precedence over the misfit note.
        const bool damaged = merged && partChecks && !partChecks(i);
        const bool misfit = merged && misfits.count(i) > 0;
        (merged ? gaps.duplicates : gaps.dropped)
            .push_back(files[i].name + " (part " + std::to_string(numbers.numbers[i]) +
                       (damaged  ? ", damaged"
                        : misfit ? ", damaged: its checks pass, but the posting's CRC-32 passes only with "
                                   "the other copy"
                                 : "") +
                       ")");
    }
    return gaps;
}

// Finds where the encoded data starts: after the =ypart line if one directly follows =ybegin, else
// right after =ybegin. A file that cannot be opened gives an untouched header.
PartHeader readPartHeader(const std::string& hostPath) {
    PartHeader header;
    textscan::TextReader reader;
    if (!reader.open(hostPath, textscan::LineEnds::CrOrCrLf)) return header;
    std::string_view line;
    while (reader.nextLine(line)) {
        if (reader.lastLength() > 7 && line.substr(0, 6) == "=ybegi") {
            header.beginLine.assign(line);
            // Taken before the next read, so it still holds when the following line turns out to
            // be data.
            header.dataOffset = std::int64_t(reader.offset());
            if (reader.nextLine(line) && line.substr(0, 6) == "=ypart") {
                header.partLine.assign(line);
                header.dataOffset = std::int64_t(reader.offset());
            }
            return header;
        }
    }
    // Without a =ybegin line the offset is where reading ended, and both lines stay empty.
    header.dataOffset = std::int64_t(reader.offset());
    return header;
}

std::string progressText(std::int64_t position, int fileNumber) {
    return std::to_string(position) + " of file #" + std::to_string(fileNumber) + " done.";
}

// Duplicates alone leave the merge complete, so leavesGaps() picks both the opening sentence and
// the closing question.
std::string gapsQuestion(const PartGaps& gaps) {
    auto names = [](const std::vector<std::string>& list) {
        std::string text;
        for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + list[i];
        return text;
    };
    std::string text = gaps.leavesGaps() ? "Not every part of this posting can be merged.\n"
                                         : "Some files hold a part that another file already gives.\n";
    if (!gaps.missing.empty() || gaps.unlistedMissing > 0)
        text += "\nMissing: part " + yenc::numberRangesText(gaps.missing, gaps.unlistedMissing);
    if (!gaps.dropped.empty()) text += "\nLeft out: " + names(gaps.dropped);
    if (!gaps.duplicates.empty()) text += "\nSkipped as a duplicate: " + names(gaps.duplicates);
    if (!gaps.leavesGaps()) return text + "\n\nMerge the parts? Every part is there once.";
    return text + "\n\nMerge the parts that are there anyway? The decoded file will not be whole.";
}

// Empty text means there is nothing to report.
std::string damageText(const YencMergeResult& result, const std::string& outputName) {
    if (!result.damaged()) return {};
    std::string text = outputName + " was written, but the posting is damaged:\n";
    for (const std::string& part : result.damagedParts)
        text += "\n" + part + ": its data does not match the CRC-32 or size its lines give.";
    if (result.whole == WholeCheck::Damaged) text += "\nThe merged data does not match the posting's CRC-32.";
    return text + "\n\nA file decoded from it will not be a faithful copy.";
}

} // namespace part_merge
