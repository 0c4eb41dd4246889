#pragma once
// What a run extracts and sets aside outside its own folders, written down as it goes in a record
// of its own (in the program's state folder, locked while the run lives), so that a later run can
// undo what a run that was killed left: the user's files it set aside come back, and the archive's
// copies it wrote go while they are still the archive's own. A file is known by the record alone,
// never by its name, so no file of the user's can be taken for one of these.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace decoder {

// The folder the records are kept in: $XDG_STATE_HOME/torvane/extractions (~/.local/state when
// unset).
std::string extractionRecordFolder();

class ExtractionRecord {
public:
    ExtractionRecord() = default;
    ExtractionRecord(const ExtractionRecord&) = delete;
    ExtractionRecord& operator=(const ExtractionRecord&) = delete;
    ~ExtractionRecord();

    // Where the record goes (the folder is made now); "" records nothing. The file is made at the
    // first line.
    void keepIn(const std::string& hostFolder);

    // The user's file (its device and inode) at `place` is about to be renamed to `aside`.
    void settingAside(const std::string& place, const std::string& aside, dev_t device, ino_t inode);
    // The archive's entry of this size and CRC-32 is about to be written at `host`.
    void extracting(const std::string& host, std::uint64_t size, std::uint32_t crc);
    // The copy at `host` was written: it is this file (its device and inode).
    void written(const std::string& host, dev_t device, ino_t inode);
    // The copy at `host` is to go again when its window closes (a book's page).
    void temporary(const std::string& host);
    // A folder the extraction made.
    void madeFolder(const std::string& host);
    // The file at `host` is no longer this run's (moved, deleted, or put back into the archive).
    void forget(const std::string& host);
    // Everything was settled: the record goes.
    void remove();

private:
    bool ready();
    void write(const std::string& line);
    std::string folder_;
    std::string path_;
    int fd_ = -1;
    bool failed_ = false;
};

// Settles the records in `hostFolder` of runs that ended without settling (a run holding its
// record's lock lives): each user's file set aside comes back where its place is free or still
// holds the archive's copy, each temporary copy (a book's page) that the user never had a file for
// goes while it is still the archive's own, the folders made go when empty, and the record goes.
// The hidden paths of the user's files whose places hold copies changed since are returned, to be
// named.
std::vector<std::string> settleEndedRuns(const std::string& hostFolder);

} // namespace decoder
