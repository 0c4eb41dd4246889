#pragma once
// The files this run extracted or copied into a work folder, each with how it was when it was
// written: the only files outside the program's own folders that its windows replace or delete,
// and the only files a work folder is cleared of, while they are unchanged. A file the user had
// where this run writes one is set aside first (renamed, in its own folder) and comes back when
// this run's file goes: no clean-up ever deletes a file that was there before.
#include "decoder/archives/extraction_record.h"

#include "platform/zip/open_archive.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace decoder {

class ExtractedFiles {
public:
    ExtractedFiles() = default;
    ExtractedFiles(const ExtractedFiles&) = delete;
    ExtractedFiles& operator=(const ExtractedFiles&) = delete;
    ~ExtractedFiles();
    // At the program's end: the files set aside go back where their place is free; where this
    // run's file still stands (the user left the archive's file in place of theirs), the one set
    // aside goes. The run's record goes with them.
    void settle();
    // At an end the session asks for in the middle of an extraction: the files written by then
    // count as this run's, as a Cancel leaves them, then everything is settled.
    void endNow();

    // Keeps a record in the host folder of what this run extracts and sets aside, for a later
    // run to undo should this one be killed (see extraction_record.h).
    void keepRecordIn(const std::string& hostFolder) { record_.keepIn(hostFolder); }
    // The archive's entry of this size and CRC-32 is about to be written at `host`.
    void extracting(const std::string& host, std::uint64_t size, std::uint32_t crc);
    // The extraction is over: what was to be written and was not is no longer looked for.
    void doneExtracting();
    // This run's file at `host` goes again when its window closes (a book's page): a run killed
    // before that leaves it to the next run to remove.
    void markTemporary(const std::string& host) { record_.temporary(host); }

    // Records the host file as it is now.
    void insert(const std::string& host);
    // Whether the file at `host` is one of these: the very file written then (its contents may
    // have been edited since), not another put in its place.
    std::size_t count(const std::string& host) const;
    // Forgets the file (moved or deleted by the caller) and puts back what it replaced, when its
    // place is free.
    void erase(const std::string& host);
    void clear() { files_.clear(); }
    bool empty() const { return files_.empty(); }

    // Whether the file is one of these and still the very file written then: same file, size and
    // modification time.
    bool unchanged(const std::string& host) const;

    // Moves the user's file or link at `host` aside before this run writes there; true when the
    // place is free now (also when nothing was there).
    [[nodiscard]] bool setAside(const std::string& host);
    // The hidden name the user's file waits under while this run's file stands in its place.
    std::string setAsideAs(const std::string& host) const;
    // Puts back what was set aside for `host` when nothing stands there (this run's file was never
    // written, or went).
    void putBack(const std::string& host);
    // Deletes this run's file at `host` (never a folder) and puts back what it replaced; false
    // when it could not be deleted.
    bool remove(const std::string& host);

    // Folders an extraction made (host paths), removed again when empty.
    void madeFolder(const std::string& host) {
        if (madeFolders_.insert(host).second) record_.madeFolder(host);
    }
    // Removes the made folders below `hostWork` that are empty, deepest first.
    void removeEmptyMadeFolders(const std::string& hostWork);
    // This run's files below `hostWork`, and the hidden names of the user's files waiting there.
    std::vector<std::string> filesBelow(const std::string& hostWork) const;
    std::vector<std::string> waitingBelow(const std::string& hostWork) const;

private:
    struct Entry {
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
    };
    std::map<std::string, zipio::FileIdentity> files_;
    std::map<std::string, Entry> extracting_; // being written now, not yet among files_
    ExtractionRecord record_;
    std::map<std::string, std::string> setAside_; // place -> the user's file under a hidden name
    std::set<std::string> madeFolders_;
    unsigned setAsideCount_ = 0;
};

// The message naming the user's files that still wait under hidden names; "" for none.
std::string waitingFilesText(const std::vector<std::string>& hostPaths);

// What clearing a work folder left there: every file the program did not put there, or that was
// changed since.
struct ClearedFolder {
    std::vector<std::string> kept; // names of files and links directly in the folder
};

// Deletes the plain files directly in the Windows folder `folder` that are among `extracted` and
// unchanged (what they replaced comes back); links, folders and every other file stay.
ClearedFolder clearWorkFolder(const std::string& folder, ExtractedFiles& extracted);

// The message naming what clearing a work folder left there; "" when nothing stayed.
std::string keptFilesText(const std::string& folder, const std::vector<std::string>& kept);

} // namespace decoder
