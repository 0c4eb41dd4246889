#pragma once
// The yEnc multi-part merge: the part files of one posting, listed in any order, become one
// file holding a single yEnc block. Header lines, part numbers and trailers are read; the encoded
// lines are copied unchanged and, in the same pass, decoded (the output thrown away) to check
// each part's CRC-32 and size, and the whole file's CRC-32 when every part is there.
//
// Each file's part number is the "part=" keyword of the "=ybegin" line before its "=ypart begin"
// marker; the parts are put in the order 1, 2, ... up to the number of listed files, dropping
// gaps, repeats and numbers beyond. The first part is copied from its first byte up to its first
// "=yend", middle parts from after their header lines up to their first "=yend", the last part
// from after its header to its end (the trailer and what follows it included).
//
// Progress, the question about gaps and what follows a merge are the caller's: the hub's merge
// panel and the decoder program's merge page both run this one routine.
#include "common/part_merge/listed_file.h"
#include "common/part_merge/outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace part_merge {

// Whether a line is a multi-part marker: more than 10 characters, the first 10 "=ypart beg" in
// any case.
bool isPartMarker(std::string_view line);

// The part number a "=ybegin" line gives with its "part=" keyword, wherever that stands.
std::optional<std::uint64_t> partNumberOf(std::string_view beginLine);

// The part number of every listed file (from its first marker) and the largest "total=" given.
// Stops at a file that cannot be opened or holds no marker with a number (named in the outcome).
struct PartNumbers {
    std::vector<std::uint64_t> numbers;
    std::uint64_t total = 0;
    Outcome outcome;
};
PartNumbers collectPartNumbers(const std::vector<ListedFile>& files);

// Positions of the listed files in part order: for n = 1 .. count, the first file carrying n
// whose data agrees with its lines (`partChecks`, asked only where several files carry n), else
// the first carrying it.
using PartChecks = std::function<bool(std::size_t file)>;
std::vector<std::size_t> partOrder(std::size_t count, const std::vector<std::uint64_t>& numbers,
                                   const PartChecks& partChecks = {});

// Whether a part file's data agrees with its CRC-32, size and range (a file that cannot be read,
// or whose trailer is missing, does not).
bool partDataAgrees(const std::string& hostPath);

// A part file's data as decoded: its CRC-32 and length, whether they agree with its lines, and the
// whole posting's CRC-32 where its trailer gives one.
struct PartCheck {
    bool agrees = false;
    std::uint32_t crc = 0;
    std::uint64_t length = 0;
    std::optional<std::uint32_t> wholeCrc;
};
PartCheck checkPartData(const std::string& hostPath);

// Where a part is given in several copies that each pass their own checks (or none does), the
// files in part order whose data together gives the posting's CRC-32 (`order` as partOrder made it;
// `check` gives each file's check). None when no choice does, or there is no choice to make.
std::optional<std::vector<std::size_t>>
orderFittingWholeCrc(const std::vector<std::uint64_t>& numbers, const std::vector<std::size_t>& order,
                     const std::function<PartCheck(std::size_t)>& check);

// What the ordering leaves out: part numbers no listed file carries (up to the largest number or
// total given), and the listed files that are not merged (repeats, numbers beyond the count).
struct PartGaps {
    std::vector<std::uint64_t> missing;
    std::uint64_t unlistedMissing = 0; // missing past those listed
    std::vector<std::string> dropped;  // "name (part n)"
    // "name (part n)": a part already merged from another file; "name (part n, damaged)" when its
    // data does not agree with its lines, or when with it the posting's CRC-32 does not pass
    std::vector<std::string> duplicates;
    bool empty() const {
        return missing.empty() && unlistedMissing == 0 && dropped.empty() && duplicates.empty();
    }
    // Parts the merged file lacks; duplicates alone leave it whole.
    bool leavesGaps() const { return !missing.empty() || unlistedMissing > 0 || !dropped.empty(); }
};
// `misfits`: copies left out that pass their own checks but not the posting's CRC-32 with the rest.
PartGaps gapsOf(const std::vector<ListedFile>& files, const PartNumbers& numbers,
                const std::vector<std::size_t>& order, const PartChecks& partChecks = {},
                const std::set<std::size_t>& misfits = {});

// Where a part's data starts: after its first "=ybegi" line of more than 7 characters and the
// "=ypart" line right after it, at their real byte positions (a line ends at CR LF or a lone CR).
// The file's length when there is no such line; -1 when the file cannot be opened.
struct PartHeader {
    std::int64_t dataOffset = -1;
    std::string beginLine, partLine;
};
PartHeader readPartHeader(const std::string& hostPath);

// One step of the copy: the next byte's position (from 1), the part file's length, the part's
// place in the merged order (from 1) and the number of parts merged.
struct MergeStep {
    std::int64_t position = 0;
    std::int64_t length = 0;
    int part = 0;
    int parts = 0;
};

struct YencMergeHooks {
    std::function<void(const MergeStep&)> progress;
    // Asked when parts are missing or dropped; false stops the merge before anything is written.
    // Without it the merge goes on with the parts it has.
    std::function<bool(const PartGaps&)> acceptGaps;
};

enum class WholeCheck { NotChecked, Good, Damaged };

struct YencMergeResult {
    Outcome outcome;
    // The last progress text's figures, as the hub leaves them shown.
    std::optional<std::pair<std::int64_t, int>> lastProgress;
    std::vector<std::string> damagedParts; // parts whose CRC-32 or sizes disagree with their data
    WholeCheck whole = WholeCheck::NotChecked;
    std::uint64_t bytesWritten = 0;
    bool damaged() const { return !damagedParts.empty() || whole == WholeCheck::Damaged; }
};

// The whole merge into `outputHostPath` (written beside it and renamed in when whole; an empty
// result is not written).
YencMergeResult mergeYencParts(const std::vector<ListedFile>& files, const std::string& outputHostPath,
                               const std::string& outputName, const YencMergeHooks& hooks = {});

// "1501 of file #2 done."
std::string progressText(std::int64_t position, int fileNumber);

// What the user is told about a merge whose checks failed; "" for a clean one.
std::string damageText(const YencMergeResult& result, const std::string& outputName);
// The question about missing and dropped parts.
std::string gapsQuestion(const PartGaps& gaps);

} // namespace part_merge
