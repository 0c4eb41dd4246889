/*
 * Lists an archive into a row list and extracts the selected rows, both through one set of records
 * that every library call reuses. Each operation resets those records, sets a function, calls the
 * library and reads the outcome back from them. Extraction takes a row's number as the entry's
 * position, so the list must still hold the rows ziplist made from the same archive.
 */
#include "hub/fileops/zip_listing.h"

#include "common/unzip_calls.h"
#include "common/zip_list_row.h"
#include "platform/system/current_dir.h"

namespace hub {

namespace {

constexpr const char* kNoZipFile = "No ZIP File Selected";

void reset(NewZip& zip, const ZipPlace& place) {
    zipio::UnzipRecords& r = zip.records;
    common::resetunzipcmd(r.command, r.strings, r.status);
    r.strings.set(zipio::UnzipField::ArchivePath, place.archivePath());
}

void clearStatus(zipio::ZipStatus& status) {
    status.setField(0, 0);
    status.setField(1, 0);
}

} // namespace

bool ziplist(NewZip& zip, const ZipPlace& place, ZipRowList& list) {
    zipio::UnzipRecords& r = zip.records;
    reset(zip, place);
    if (place.fileName.empty() || place.fileName == kNoZipFile) {
        list.Clear();
        return false;
    }
    r.item.preset();
    r.command.setFunction(zipio::UnzipFunction::Open);
    clearStatus(r.status);
    if (zip.library.call(r) != zipio::UnzipResult::Ok) return false;

    // The full count, so archives of more than 32,767 entries list whole.
    const std::uint64_t count = zip.library.openEntryCount();
    list.Clear();
    for (std::uint64_t i = 0; i < count; ++i) {
        r.command.setFunction(zipio::UnzipFunction::NextEntry);
        clearStatus(r.status);
        // A failed step ends the listing early: the rows added so far stay and the result is still
        // true.
        if (zip.library.call(r) != zipio::UnzipResult::Ok) break;
        list.AddItem(common::zipListRow(r.item));
    }
    return true;
}

zipio::UnzipResult zipextract(NewZip& zip, const ZipPlace& place, ZipRowList& list) {
    zipio::UnzipRecords& r = zip.records;
    reset(zip, place);
    r.command.setInt32At(36, -1);
    r.command.setInt32At(48, -1);
    r.command.setInt32At(88, 0);
    r.strings.set(zipio::UnzipField::Destination, place.targetDir);

    // Counts the selected rows still to be found. A row whose lookup fails is not subtracted, so
    // the count never reaches 0, nothing is extracted and the result stays NoSuchEntry.
    int wanted = common::countselected(list);
    const int rows = list.ListCount();
    if (wanted == 0 || rows == 0) return zipio::UnzipResult::NoSuchEntry;

    clearStatus(r.status);
    zipio::UnzipResult result = zipio::UnzipResult::NoSuchEntry;
    std::string items;
    for (int row = 0; row < rows && wanted > 0; ++row) {
        if (!list.Selected(row)) continue;
        r.command.setFunction(zipio::UnzipFunction::Entry);
        r.command.setEntryIndex(row);
        r.strings.set(zipio::UnzipField::ArchivePath, place.archivePath());
        if (zip.library.call(r) != zipio::UnzipResult::Ok) continue;
        items += '"' + r.item.name() + "\" ";
        if (--wanted == 0) {
            r.status.setField(0, 0);
            r.command.setEntryIndex(-1);
            r.command.setFunction(zipio::UnzipFunction::Extract);
            r.command.setEncrypt(false); // the hub never passes a password
            // Drops the blank after the last name: a.txt and b c.txt are passed as "a.txt" "b
            // c.txt".
            items.pop_back();
            r.strings.set(zipio::UnzipField::ItemList, items);
            // Silent: what could not be extracted is simply not there; the caller may say why.
            result = zip.library.call(r);
        }
    }
    // Reached also when a lookup or the extraction failed; only the early return above skips it.
    sys::ChDrive(place.targetDir.substr(0, 1));
    sys::ChDir(place.targetDir);
    return result;
}

} // namespace hub
