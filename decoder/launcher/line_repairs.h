#pragma once
// Repairs of damaged line ends, written to a working copy; the input stays as it is.
#include <cstdio>
#include <string>

namespace decoder {

enum class LineEndRepair {
    DoubleBlanks, // every line loses its last two characters (a shorter line becomes empty)
    BreakTags,    // a line ending in "<BR>" loses it; other lines stay
};

// The first three lines ask for the repair: each ends in two blanks, or any ends in "<BR>".
bool needsRepair(const std::string& hostPath, LineEndRepair repair);

// Copies `hostPath` into `out` line by line (CR LF) with the repair. False when a write failed.
[[nodiscard]] bool copyRepaired(const std::string& hostPath, std::FILE* out, LineEndRepair repair);

} // namespace decoder
