#pragma once
// Putting extracted copies back into their archive in place of their entries (their stored names,
// folders and case kept), and finding the copies that were changed since they were extracted.
// The archive is written once, beside the old one, and renamed in: a failure leaves it as it was.
#include "decoder/archives/new_zip.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace decoder {

// A copy and the entry it came from.
struct CopyOfEntry {
    std::string rowName;     // the name as the list shows it
    std::string copyPath;    // Windows path of the copy in the work folder
    std::string storedName;  // the entry's name in the archive
    std::int64_t index = -1; // the entry's place in the archive, where the copy goes back
};

// The copies of the archive's entries (row i is entry i) that this run extracted, still there,
// whose size or CRC-32 differs from their entry's: a copy untouched since it was written is not
// read at all, then sizes, and a CRC only where the sizes match. Nothing when the archive cannot
// be read or no longer holds the entries the rows name.
std::optional<std::vector<CopyOfEntry>> changedCopies(const NewZip& zip, const std::string& archiveHost,
                                                      const std::vector<std::string>& rowNames,
                                                      const std::string& workDir);

// The entry of row `row` with this run's copy of it, for saving it back; nothing when the row's
// entry is a folder, has no copy of this run, or the archive cannot be read.
std::optional<CopyOfEntry> copyOfRow(const NewZip& zip, const std::string& archiveHost, int row,
                                     const std::string& rowName, const std::string& workDir);

// Puts the copies back into the session's archive in one write, encrypted with the archive's
// password when it has one.
[[nodiscard]] zipio::ZipResult putCopiesBack(NewZip& zip, const Session& session,
                                             const std::vector<CopyOfEntry>& copies);

// The question before "Repack and exit" deletes changed copies.
std::string changedCopiesQuestion(const std::string& archivePath, const std::vector<CopyOfEntry>& copies);
// The message when the selected entry has no copy of this run to save back.
std::string noCopyToSaveText(const std::string& entryName, const std::string& workDir);
// The message when putting them back failed.
std::string putBackFailedText(const std::string& workDir);

} // namespace decoder
