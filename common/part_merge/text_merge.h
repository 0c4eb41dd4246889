#pragma once
// The text merge: the lines of every listed file, in list order, into one text file. A line ends
// at CR or CR LF (a lone LF stays in the line); every line is written with CR LF, the last one
// too. Nothing is put between the files. The hub's merge cuts two blanks off the end of a line;
// the decoder program's line merge keeps every byte of a line.
#include "common/part_merge/listed_file.h"
#include "common/part_merge/outcome.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace part_merge {

struct TextMergeOptions {
    bool cutLineEndBlanks = true;
    // An empty result is refused (Stop::Empty) and nothing is written: the old file stays.
    bool refuseEmpty = false;
    std::function<void(std::size_t fileIndex)> fileStarted; // before each file is read
};

// Writes the merged text to `outputHostPath` (written beside it and renamed in when whole).
// Fewer than two files are refused.
[[nodiscard]] Outcome mergeText(const std::vector<ListedFile>& files, const std::string& outputHostPath,
                                const std::string& outputName, const TextMergeOptions& options = {});

} // namespace part_merge
