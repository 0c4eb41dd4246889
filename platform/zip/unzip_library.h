#pragma once
// The unzip library: one call taking the four records, whose function code says what it does
// (open and count, next entry, entry by index, extract by names). The archive stays open
// between calls on the same path, so a listing opens it once.
#include "platform/zip/data_spans.h"
#include "platform/zip/open_archive.h"
#include "platform/zip/unzip_limits.h"
#include "platform/zip/unzip_records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zipio {

// The whole archive path, entry names and destination of a call, beside the records whose fields
// hold them cut at their widths: a call given these takes them in place of the fields.
// Told after each stretch an extraction writes: the bytes written so far and the entries'
// declared total. False asks the extraction to stop before its next entry.
using ExtractionHook = std::function<bool(std::uint64_t written, std::uint64_t total)>;

struct UnzipCallLists {
    std::string archivePath;
    std::vector<std::string> names; // the entries to extract, as the entry record shows them
    std::string destination;
    ExtractionHook progress = {};
    // When given, the password whole, in place of the record's field (which cuts it at its width
    // and drops blanks at its end).
    std::optional<std::string> password = {};
};

// Why an entry of the last extraction was not written.
enum class EntryFailure {
    None,
    UnsafeName,      // it would land outside the destination
    Link,            // a symbolic link
    Overlapping,     // its data overlaps another entry's
    NoPassword,      // encrypted, and no password was given
    WrongPassword,   // encrypted, and the password is wrong
    Damaged,         // CRC or size mismatch, bad data, a method that cannot be read
    DiskFull,        // the disk filled while it was written
    ReadOnly,        // the destination may not be written
    WriteFailed,     // the destination refused it otherwise
    ReplacesArchive, // its file is the archive being read
    UnknownMethod,   // compressed or encrypted with a method this program cannot read
    SharedName,      // an entry before it in this extraction was written under the same name
};

// The name of a compression method by its code ("PPMd"), or "method " and the code.
std::string compressionMethodName(std::uint16_t method);

// What became of one entry of the last extraction.
struct ExtractedEntry {
    std::string name;        // as the entry record shows it
    std::string writtenPath; // below the destination, "/" between the parts; empty when not written
    UnzipResult result = UnzipResult::Ok;
    EntryFailure failure = EntryFailure::None;
    std::uint16_t method = 0; // how its data is compressed
};

// The sizes behind an extraction refused before it wrote anything.
struct SizeRefusal {
    std::uint64_t declared = 0; // the entries' declared total
    std::uint64_t allowed = 0;  // the size limit, or the free space
    bool freeSpace = false;     // the free space decided it
};

class UnzipLibrary {
public:
    explicit UnzipLibrary(UnzipLimits limits = {});
    ~UnzipLibrary();
    UnzipLibrary(const UnzipLibrary&) = delete;
    UnzipLibrary& operator=(const UnzipLibrary&) = delete;

    // The call as the programs make it; 0 for success (an UnzipResult). Paths in the string
    // record are Windows paths on the virtual drives.
    [[nodiscard]] std::int16_t dunzipVB(UnzipCommandRecord& command, UnzipStrings& strings, ZipItemInfo& item,
                                        ZipStatus& status, const UnzipCallLists* whole = nullptr);
    [[nodiscard]] UnzipResult call(UnzipRecords& records, const UnzipCallLists* whole = nullptr) {
        return static_cast<UnzipResult>(
            dunzipVB(records.command, records.strings, records.item, records.status, whole));
    }

    // Each named entry of the last extraction, in archive order, with its fate.
    const std::vector<ExtractedEntry>& lastExtraction() const { return report_; }
    // The sizes when the last extraction was refused before writing (LimitReached, DiskFull).
    const std::optional<SizeRefusal>& lastRefusal() const { return refusal_; }
    const UnzipLimits& limits() const { return limits_; }

    // The entry count of the open archive in full (the record holds what fits 31 bits).
    std::uint64_t openEntryCount() const { return archive_ ? archive_->entryCount() : 0; }

private:
    UnzipResult open(const std::string& windowsArchive, UnzipCommandRecord& command);
    UnzipResult describe(std::uint64_t index, ZipItemInfo& item) const;
    UnzipResult extract(const std::string& windowsArchive, const std::vector<std::string>& names,
                        const std::string& windowsDestination, const std::optional<std::string>& password,
                        const ExtractionHook& progress);
    // The archive of this path, opened again when it is another file or changed on disk.
    OpenArchive* archiveFor(const std::string& windowsArchive);
    const std::vector<std::uint64_t>* entriesNamed(const std::string& name);

    UnzipLimits limits_;
    std::unique_ptr<OpenArchive> archive_;
    std::string archiveWindowsPath_; // the Windows path archive_ was found at, looked up once
    std::uint64_t cursor_ = 0;
    std::unordered_map<std::string, std::vector<std::uint64_t>> names_; // by the name the entry record shows
    std::optional<DataSpans> spans_;                                    // read at the first extraction
    bool spansRead_ = false;
    std::uint64_t uniqueSeed_;
    std::vector<char> buffer_;
    std::vector<ExtractedEntry> report_;
    std::optional<SizeRefusal> refusal_;
};

// The date and time text of the entry record: "mm/dd/yy hh:mm" in local time, blank-padded.
std::string entryDateText(std::time_t modified);

} // namespace zipio
