#pragma once
// The unzip library: one call taking the four records, whose function code says what it does
// (open and count, next entry, entry by index, extract by names). The archive stays open
// between calls on the same path, so a listing opens it once.
#include "platform/zip/data_spans.h"
#include "platform/zip/open_archive.h"
#include "platform/zip/unzip_limits.h"
#include "platform/zip/unzip_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zipio {

class UnzipLibrary {
public:
    explicit UnzipLibrary(UnzipLimits limits = {});
    ~UnzipLibrary();
    UnzipLibrary(const UnzipLibrary&) = delete;
    UnzipLibrary& operator=(const UnzipLibrary&) = delete;

    // The call as the programs make it; 0 for success (an UnzipResult). Paths in the string
    // record are Windows paths on the virtual drives.
    [[nodiscard]] std::int16_t dunzipVB(UnzipCommandRecord& command, UnzipStrings& strings, ZipItemInfo& item,
                                        ZipStatus& status);
    [[nodiscard]] UnzipResult call(UnzipRecords& records) {
        return static_cast<UnzipResult>(
            dunzipVB(records.command, records.strings, records.item, records.status));
    }

    // The entry count of the open archive in full (the record holds what fits 31 bits).
    std::uint64_t openEntryCount() const { return archive_ ? archive_->entryCount() : 0; }

private:
    UnzipResult open(const UnzipStrings& strings, UnzipCommandRecord& command);
    UnzipResult describe(std::uint64_t index, ZipItemInfo& item) const;
    UnzipResult extract(const UnzipStrings& strings, bool usePassword);
    // The archive of the path field, opened again when it is another file or changed on disk.
    OpenArchive* archiveFor(const UnzipStrings& strings);
    const std::vector<std::uint64_t>* entriesNamed(const std::string& name);

    UnzipLimits limits_;
    std::unique_ptr<OpenArchive> archive_;
    std::uint64_t cursor_ = 0;
    std::unordered_map<std::string, std::vector<std::uint64_t>> names_; // by the name the entry record shows
    std::optional<DataSpans> spans_;                                    // read at the first extraction
    bool spansRead_ = false;
    std::uint64_t uniqueSeed_;
    std::vector<char> buffer_;
};

// The date and time text of the entry record: "mm/dd/yy hh:mm" in local time, blank-padded.
std::string entryDateText(std::time_t modified);

} // namespace zipio
