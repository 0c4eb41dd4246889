#pragma once
// What both programs tell the user about a merge or split that stopped.
#include "common/part_merge/outcome.h"

#include <string>

namespace part_merge {

inline constexpr const char* kNotEnoughToMerge =
    "There are not enough files on the list to merge. To add files to the merge list, select some files and "
    "click 'Edit' on the top menu bar, then click 'Add files to merge list'.";

// The message for a stop; `output` names the file being written. "" for none or a declined merge.
std::string stopText(const Outcome& outcome, const std::string& output);

} // namespace part_merge
