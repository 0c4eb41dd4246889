#pragma once
// The hub's ZIP listing and extraction: an archive listed into a list, one row per entry in the
// archive's order, and the selected rows extracted into a folder. Silent: no progress, no totals,
// no messages.
#include "platform/zip/unzip_library.h"
#include "platform/zip/unzip_records.h"

#include <string>

namespace hub {

// The ZIP module's records, reused by every call, and the library they go to.
struct NewZip {
    zipio::UnzipLibrary library;
    zipio::UnzipRecords records;
};

// Where the archive lies and where its entries go.
struct ZipPlace {
    std::string sourceDir; // no trailing backslash; a drive root as "C:"
    std::string fileName;
    std::string targetDir; // a drive root keeps its backslash
    std::string archivePath() const { return sourceDir + "\\" + fileName; }
};

// The list the rows go into (the main window's hidden List1): any list with rows and selection.
class ZipRowList {
public:
    virtual ~ZipRowList() = default;
    virtual int ListCount() const = 0;
    virtual bool Selected(int row) const = 0;
    virtual void Clear() = 0;
    virtual void AddItem(const std::string& row) = 0;
};

// Refills `list` with the archive's rows: true when it was listed. An empty name or "No ZIP File
// Selected" empties the list; an archive that cannot be read leaves the list as it was.
bool ziplist(NewZip& zip, const ZipPlace& place, ZipRowList& list);

// Extracts the entries of the selected rows into place.targetDir with one extraction call, once
// every selected row's entry was found; then makes targetDir the current drive and folder. With
// no row or no selection it returns at once (NoSuchEntry). The extraction call's result: entries
// it refused are left out, the others extracted.
zipio::UnzipResult zipextract(NewZip& zip, const ZipPlace& place, ZipRowList& list);

} // namespace hub
