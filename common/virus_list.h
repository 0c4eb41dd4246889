#pragma once
// The virus-name list viri.dat: items of file names (compared exactly with a lower-cased name)
// and of file sizes ("=" and a number), read in file order. Nothing writes entries into it; a
// reader creates a missing list empty.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace common {

inline constexpr const char* kVirusListName = "viri.dat";

enum class VirusMatch { Size, Name };

enum class SizeItems { Checked, Skipped };

// The matches of the list at `listPath` (a Windows path) for a file, in file order: one for each
// size item equal to `fileLength` and one for each name item equal to `lowerName`. A file whose
// length is unknown (missing) matches no size item. A list that cannot be created or read
// matches nothing.
std::vector<VirusMatch> virusListMatches(const std::string& listPath, const std::string& lowerName,
                                         std::optional<std::uint64_t> fileLength, SizeItems sizes);

// The length a size item stands for: the text after "=" read as a number, rounded half to even;
// no number reads as 0. Nothing for a name item.
std::optional<double> sizeOfItem(const std::string& item);

} // namespace common
