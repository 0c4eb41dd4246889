#pragma once
// Where an archive entry's extracted copy lies in the work folder. Only names that stay inside it
// become paths: an entry named to lead outside (an absolute name, a drive, "..") has no copy.
#include "decoder/archives/extracted_files.h"
#include <optional>

#include <set>
#include <string>

namespace decoder {

// The Windows path of the entry's copy below workDir, its folders joined with "\"; nothing for a
// name that would lead outside workDir. The name may be in another case than the file on disk:
// the drives find it without regard to case.
std::optional<std::string> extractedCopyPath(const std::string& workDir, const std::string& entryName);

// An entry's copy that this run put into the work folder and that is still there as a plain file.
struct OwnCopy {
    std::string path; // Windows path
    std::string host; // the file on the host, in its own case
};

// The copy of the entry when it is one of `extracted` (host paths of the files this run
// extracted or copied in); nothing for an entry that was left out, a folder, or a copy that is gone.
std::optional<OwnCopy> ownCopy(const std::string& workDir, const std::string& entryName,
                               const ExtractedFiles& extracted);

} // namespace decoder
