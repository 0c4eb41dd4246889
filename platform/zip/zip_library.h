#pragma once
// The zip library: one call taking the zip records, whose function code says what it does (add
// files to an archive, creating it when missing; delete entries by their stored names). Calls on
// one archive inside a job change one open archive, written once when the job ends; outside a
// job each call writes at once. The new archive is written beside the old one and renamed over
// it, so a failed call leaves the old archive as it was.
#include "platform/zip/archive_file_source.h"
#include "platform/zip/zip_records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace zipio {

// The call's result: 0 for success, anything else a failure whose text zipErrorText gives.
enum class ZipResult : std::int16_t {
    Ok = 0,
    ArchiveUnreadable = 1, // the archive is there but is no ZIP archive that can be changed
    FileUnreadable = 2,    // a file to add is missing, no plain file, or cannot be read
    NoSuchEntry = 3,       // a name to delete is not in the archive
    NoArchive = 4,         // no archive path
    UnknownFunction = 5,
    BadEntryName = 6,     // a file would be stored under an empty name
    EncryptionFailed = 7, // the entry could not be set to be encrypted
    WriteFailed = 9,      // the new archive could not be written
    ArchiveExists = 10,   // a new archive's name is taken by a file that is left as it was
    DiskFull = 11,        // the disk filled while the new archive was written
    ReadOnly = 12,        // the archive's folder may not be written
};

// The error texts by result code, 0 to 51; codes the library never gives have an empty text.
using ZipErrorTexts = std::array<std::string_view, 52>;
const ZipErrorTexts& zipErrorTexts();

// How added entries are encrypted when a call carries a password: the traditional scheme every
// unzip program reads, or AES-256. An archive that already holds encrypted entries keeps their
// method: a replaced entry its own, a new one the archive's.
enum class ZipEncryption { Traditional, Aes256 };

struct ZipSettings {
    ZipEncryption encryption = ZipEncryption::Traditional;
    WriteFault writeFault = {}; // tests refuse writes of the new archive through it
};

// The whole archive path and item list of a call, beside the records whose fields hold them cut
// at their widths: a call given these takes them in place of the fields. Items are the Windows
// paths of the files to add, or the stored names of the entries to delete.
struct ZipCallLists {
    std::string archivePath;
    std::vector<std::string> items;
    // When given, one for each item: the name an added file is stored under, in place of the
    // name its path gives (an entry put back where it was, its folders kept).
    std::vector<std::string> storedNames = {};
    // When given, one for each item: the place in the archive of the entry an added file replaces
    // (its stored name, its bytes kept as they are, must still read as the item's stored name), or
    // -1 for a file added as a new entry. An entry is found by its place, never by a name encoded
    // again.
    std::vector<std::int64_t> replacing = {};
    // When given, one for each name to delete: which of the entries sharing that name goes (0 for
    // the first in the archive's order). Without them every entry of the name goes.
    std::vector<int> occurrences = {};
    // When given, the password whole, in place of the record's field (which cuts it at its width
    // and drops blanks at its end).
    std::optional<std::string> password = {};
};

class ZipLibrary {
public:
    explicit ZipLibrary(ZipSettings settings = {});
    // An unfinished job's changes are dropped: the archive stays as it was.
    ~ZipLibrary();
    ZipLibrary(const ZipLibrary&) = delete;
    ZipLibrary& operator=(const ZipLibrary&) = delete;

    // The call as the programs make it; 0 for success (a ZipResult).
    [[nodiscard]] std::int16_t dzipVB(ZipCommandRecord& command, ZipStrings& strings, ZipStatus& status,
                                      const ZipCallLists* whole = nullptr);
    [[nodiscard]] ZipResult call(ZipRecords& records, const ZipCallLists* whole = nullptr) {
        return static_cast<ZipResult>(dzipVB(records.command, records.strings, records.status, whole));
    }

    // Calls between these change the archive in memory; endJob writes it (Ok when there was
    // nothing to write). A call on another archive writes the pending one first. A job on a new
    // archive refuses a path that is taken, and its write never replaces a file that appeared
    // there meanwhile (ArchiveExists).
    void beginJob();
    void beginNewArchiveJob();
    // Ends a job without writing: the archive stays as it was (a new one is not made).
    void discardJob();
    [[nodiscard]] ZipResult endJob();
    bool inJob() const { return inJob_; }

    ZipSettings& settings() { return settings_; }

private:
    ZipResult add(struct zip* archive, const ZipCommandRecord& command, const ZipStrings& strings,
                  const std::vector<std::string>& items, const ZipCallLists* whole);
    ZipResult remove(struct zip* archive, const std::vector<std::string>& names,
                     const std::vector<int>& occurrences);
    // The archive of this host path, open for changing; nullptr with `result` set when not.
    struct zip* archiveFor(const std::string& hostPath, ZipResult& result);
    ZipResult write();

    ZipSettings settings_;
    bool inJob_ = false;
    bool newArchive_ = false;
    struct zip* open_ = nullptr;
    std::string openPath_;
    std::string openWindowsPath_;
};

// The name a file is stored under: its bare name, or with `keepFolders` its Windows path without
// drive or root, "." and ".." resolved (never above the root), "/" between the parts. Empty
// when nothing is left.
std::string storedName(std::string_view windowsPath, bool keepFolders);

} // namespace zipio
