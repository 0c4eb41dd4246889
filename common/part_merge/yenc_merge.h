#pragma once
// The yEnc multi-part merge: the part files of one posting, listed in any order, become one
// file holding a single yEnc block. Only the header lines, the part number and the trailer are
// read; the encoded lines are copied unchanged, and checking them is left to the decoder.
//
// Part numbers stand at fixed columns of the "=ybegin" line before each "=ypart begin" marker;
// the parts are put in the order 1, 2, ... up to the number of listed files, dropping gaps and
// repeats. The first part is copied from its first byte up to its first "=yend", middle parts
// from after their header lines up to their first "=yend", the last part from after its header
// to its end (the trailer and what follows it included).
#include "common/part_merge/listed_file.h"
#include "common/part_merge/outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace part_merge {

// The part-number text of the line before a marker, from its fixed columns; nothing when the
// line is too short to hold it (the collection of numbers stops there).
std::optional<std::string> partNumberText(std::string_view line);

// Whether a line is a multi-part marker: more than 10 characters, the first 10 "=ypart beg" in
// any case.
bool isPartMarker(std::string_view line);

// The part-number texts of the listed files, one per marker line, in list and line order. Stops
// at a file that cannot be opened or holds no marker (named in the outcome).
struct PartNumbers {
    std::vector<std::string> texts;
    Outcome outcome;
};
PartNumbers collectPartNumbers(const std::vector<ListedFile>& files);

// Positions of `files` in part order: for n = 1 .. count, the file at the first position whose
// text reads as n.
std::vector<std::size_t> partOrder(std::size_t count, const std::vector<std::string>& texts);

// Bytes before a part's data: its lines through the first "=ybegi" line of more than 7
// characters, and the "=ypart" line after it, each counted with a two-byte line end. -1 when the
// file cannot be opened.
std::int64_t partHeaderBytes(const std::string& hostPath);

// Progress while copying: the position of the next byte (counted from 1) and the part's number
// in the merged order (from 1).
using MergeProgress = std::function<void(std::int64_t position, int fileNumber)>;

struct YencMergeResult {
    Outcome outcome;
    // The last progress text's figures, as the merge leaves them shown.
    std::optional<std::pair<std::int64_t, int>> lastProgress;
};

// The whole merge into `outputHostPath` (written beside it and renamed in when whole).
YencMergeResult mergeYencParts(const std::vector<ListedFile>& files, const std::string& outputHostPath,
                               const std::string& outputName, const MergeProgress& progress = {});

// "1501 of file #2 done."
std::string progressText(std::int64_t position, int fileNumber);

} // namespace part_merge
