#pragma once
// Where an archive entry's extracted copy lies in the work folder. Only names that stay inside it
// become paths: an entry named to lead outside (an absolute name, a drive, "..") has no copy.
#include <optional>
#include <string>

namespace decoder {

// The Windows path of the entry's copy below workDir, its folders joined with "\"; nothing for a
// name that would lead outside workDir. The name may be in another case than the file on disk:
// the drives find it without regard to case.
std::optional<std::string> extractedCopyPath(const std::string& workDir, const std::string& entryName);

} // namespace decoder
