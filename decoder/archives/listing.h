#pragma once
// Listing an archive into a list, one row per entry in archive order, with the running totals
// beside it: the contents window's listing and the archive window's.
#include "decoder/archives/new_zip.h"

#include <string>

namespace decoder {

// The list and the labels a listing fills.
class ListingView {
public:
    virtual ~ListingView() = default;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& row) = 0;
    // After the rows: the sum of their uncompressed sizes and the archive file's length,
    // each already formatted ("" for 0).
    virtual void totals(const std::string& uncompressed, const std::string& archiveLength) = 0;
    // At the end of a whole listing: the entry count followed by " items" (the contents window).
    virtual void itemCount(const std::string&) {}
};

enum class ListingOutcome {
    Listed,    // every entry was listed
    NoArchive, // no archive chosen, or the file is missing or empty: the list is emptied
    Refused,   // the file is no archive that can be read: the list stays as it was
    CutShort,  // an entry could not be read: the rows so far stay
};

// The text a refused listing shows.
std::string invalidZipText(const std::string& archivePath);

// What is wrong with a file that did not list as an archive (an outcome other than Listed),
// told once in place of an empty window: missing, empty, no ZIP file, cut short or damaged.
std::string unlistableText(const std::string& archivePath, ListingOutcome outcome);
// The message for a file named that is not there.
std::string cannotBeFoundText(const std::string& path);

// Whether the archive window's listing stands: false when the archive was changed, replaced or
// removed since it was listed. Every change to the archive checks this first.
bool listingStillHolds(const NewZip& zip, const Session& session);

// The message when the archive changed since it was listed and was listed again instead.
std::string archiveChangedText(const std::string& archivePath);

// Whether a name ends in "zip" or "htx", case ignored: the archives this module opens.
bool isArchiveName(const std::string& name);

// The contents window's listing: sets encryptedFlag when an entry is encrypted (never back to
// empty) and the item count at the end.
[[nodiscard]] ListingOutcome listarchiveview(NewZip& zip, Session& session, ListingView& view);
// The archive window's listing.
[[nodiscard]] ListingOutcome listarchive(NewZip& zip, Session& session, ListingView& view);

} // namespace decoder
