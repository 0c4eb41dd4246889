#pragma once
// The text merge: the lines of every listed file, in list order, into one text file. A line ends
// at CR or CR LF (a lone LF stays in the line); a line ending in two blanks loses them; every
// line is written with CR LF, the last one too. Nothing is put between the files.
#include "common/part_merge/listed_file.h"
#include "common/part_merge/outcome.h"

#include <vector>

namespace part_merge {

// Writes the merged text to `outputHostPath` (written beside it and renamed in when whole).
// Fewer than two files are refused.
[[nodiscard]] Outcome mergeText(const std::vector<ListedFile>& files, const std::string& outputHostPath,
                                const std::string& outputName);

} // namespace part_merge
