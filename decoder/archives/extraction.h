#pragma once
// Extracting an archive's entries into the work folder, with the launcher's progress strip.
#include "decoder/archives/new_zip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace decoder {

// The rows of the archive window's full list: row i is entry i of the archive.
class EntryRows {
public:
    virtual ~EntryRows() = default;
    virtual int ListCount() const = 0;
    virtual bool Selected(int row) const = 0;
    virtual void Selected(int row, bool on) = 0;
};

// The launcher's progress strip: `done` of the entries' `total` bytes written, and its Cancel.
class ExtractionProgress {
public:
    virtual ~ExtractionProgress() = default;
    virtual void step(std::uint64_t done, std::uint64_t total) = 0;
    // Whether the user asked to stop; the extraction stops before its next entry.
    virtual bool cancelRequested() { return false; }
};

// The strip's numbers after `done` of `total` rows: the cover's left edge in a strip `width`
// wide (rounded half to even) and the percentage text (its whole part, then "%").
int progressLeft(int width, std::uint64_t done, std::uint64_t total);
std::string progressText(std::uint64_t done, std::uint64_t total);

// What an extraction left undone, told to the user once after it.
struct ExtractionReport {
    std::vector<std::string> notExtracted; // entry names left out, whatever the reason
    std::vector<std::string> declined;     // entries the user chose not to extract over existing files
    bool tooManyEntries = false;           // nothing was extracted: the archive passes the entry limit
    bool cancelled = false;                // the user stopped it between entries
    std::string told;                      // the message about it ("" when all went well)
};

// Extracts the entries of every row into workDir, selecting every row first; nothing when no row
// is selected. A file this run did not extract is set aside before an entry takes its place (in
// the program's own work folders without a word, anywhere else only after one question for the
// whole extraction) and comes back when this run's file goes; the archive being read is never
// replaced. A "./" entry is the folder itself and passes quietly. The entries' declared
// sizes are weighed against the size limits and the free space before anything is written; a
// disk that fills anyway stops it at once. Ends with workDir current. Each problem is told
// through `dialogs` with its own reason, in one message.
ExtractionReport extractentries(NewZip& zip, const Session& session, EntryRows& rows,
                                ExtractionProgress& progress, ArchiveDialogs& dialogs);

// The question before replacing files this run did not extract, and the report after.
std::string replaceQuestion(const std::string& folder, const std::vector<std::string>& names);
std::string tooManyEntriesText(std::uint64_t limit);

// A byte count as the messages show it: "10,485,760,000 bytes (9.8 GB)".
std::string byteCountText(std::uint64_t bytes);

} // namespace decoder
