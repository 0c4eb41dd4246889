#include "decoder/archives/listing.h"

#include "common/unzip_calls.h"
#include "common/zip_list_row.h"

#include "platform/runtime/format.h"
#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"

#include <sys/stat.h>

namespace decoder {

namespace {

constexpr const char* kNoZipFile = "No ZIP File Selected";

// The archive's length; 0 when it is missing or no plain file.
std::uint64_t archiveLength(const std::string& windowsPath) {
    const std::string host = sys::toHostPath(windowsPath);
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

void clearStatus(zipio::ZipStatus& status) {
    status.setField(0, 0);
    status.setField(1, 0);
}

ListingOutcome list(NewZip& zip, Session& session, ListingView& view, bool contentsWindow) {
    zipio::UnzipRecords& r = zip.unzip;
    common::resetunzipcmd(r.command, r.strings, r.status);
    const zipio::UnzipCallLists whole{archivePathOf(session), {}, {}};
    r.strings.set(zipio::UnzipField::ArchivePath, whole.archivePath);
    if (session.currentName.empty() || session.currentName == kNoZipFile) {
        view.Clear();
        return ListingOutcome::NoArchive;
    }
    r.command.setFunction(zipio::UnzipFunction::Open);
    clearStatus(r.status);
    r.item.preset();
    // A missing or empty file is not opened: the list empties and nothing more is read.
    const std::uint64_t length = archiveLength(whole.archivePath);
    if (length == 0) {
        view.Clear();
        return ListingOutcome::NoArchive;
    }
    if (zip.unzipLibrary.call(r, &whole) != zipio::UnzipResult::Ok) return ListingOutcome::Refused;
    // The whole count: the record's 16 bits would break past 32,767 entries.
    const std::uint64_t count = zip.unzipLibrary.openEntryCount();
    const std::string lengthText =
        rt::format(double(length), contentsWindow ? "###,###,###,###" : "###,###,###");

    view.Clear();
    std::uint64_t total = 0, i = 0;
    do {
        r.command.setFunction(zipio::UnzipFunction::NextEntry);
        clearStatus(r.status);
        if (zip.unzipLibrary.call(r, &whole) != zipio::UnzipResult::Ok) return ListingOutcome::CutShort;
        if (contentsWindow && (r.item.attributes() & zipio::ZipItemInfo::encryptedAttribute))
            session.encryptedFlag = 1;
        view.AddItem(common::zipListRow(r.item));
        total += r.item.uncompressedSize();
        view.totals(rt::format(double(total), contentsWindow ? "###,###,###,###" : "###,###,###"),
                    lengthText);
        ++i;
    } while (i < count);
    if (contentsWindow) view.itemCount(std::to_string(count) + " items");
    return ListingOutcome::Listed;
}

} // namespace

std::string invalidZipText(const std::string& archivePath) {
    return archivePath + "is an invalid Zip file, operation aborted!";
}

ListingOutcome listarchiveview(NewZip& zip, Session& session, ListingView& view) {
    return list(zip, session, view, true);
}

ListingOutcome listarchive(NewZip& zip, Session& session, ListingView& view) {
    return list(zip, session, view, false);
}

bool isArchiveName(const std::string& name) {
    const std::string tail = sys::lowerAscii(name.size() > 3 ? name.substr(name.size() - 3) : name);
    return tail == "zip" || tail == "htx";
}

} // namespace decoder
