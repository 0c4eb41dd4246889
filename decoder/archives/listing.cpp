/*
 * Walks an archive's entries through the unzip library into a ListingView and words the messages
 * for what goes wrong. Both public listings run the same loop, which opens the archive, empties
 * the view, asks for one entry at a time and shows the sums last. An outcome other than Listed can
 * be handed to unlistableText, which examines the file itself again to say why. The archive
 * window's listing also keeps the file's identity in zip.listedArchive, and listingStillHolds
 * compares the file on disk with it later.
 */
#include "decoder/archives/listing.h"

#include "decoder/archives/extraction.h"

#include "common/unzip_calls.h"
#include "common/zip_list_row.h"

#include "platform/runtime/format.h"
#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace decoder {

namespace {

// list() treats this name like an empty one: the view is emptied and no file is looked for.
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

// The same records serve the whole walk: one Open call, then a NextEntry call per row, with the
// status fields zeroed before each call.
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
    // Returning ahead of view.Clear() is what keeps the old rows when the archive is refused;
    // moving the clear up would lose them.
    if (zip.unzipLibrary.call(r, &whole) != zipio::UnzipResult::Ok) return ListingOutcome::Refused;
    // Taken only for the archive window and only after a successful open. The contents window
    // leaves it alone, so listing there cannot make an outdated archive window list pass as
    // current.
    if (!contentsWindow) zip.listedArchive = zipio::identityOf(sys::toHostPath(whole.archivePath));
    // The whole count: the record's 16 bits would break past 32,767 entries.
    const std::uint64_t count = zip.unzipLibrary.openEntryCount();
    const std::string lengthText =
        rt::format(double(length), contentsWindow ? "###,###,###,###" : "###,###,###");

    view.Clear();
    std::uint64_t total = 0, i = 0;
    // The sums are shown once the rows are in (nothing is drawn between rows): labels set 10,000
    // times over would cost more than the rows themselves.
    const auto showTotals = [&] {
        view.totals(rt::format(double(total), contentsWindow ? "###,###,###,###" : "###,###,###"),
                    lengthText);
    };
    // The count is tested after the body, so an archive with no entries still asks for one. When
    // that call fails the outcome is CutShort with no rows, a case unlistableText tells apart from
    // damage by the entry count.
    do {
        r.command.setFunction(zipio::UnzipFunction::NextEntry);
        clearStatus(r.status);
        if (zip.unzipLibrary.call(r, &whole) != zipio::UnzipResult::Ok) {
            // Shows the sum of the rows that did arrive: when the fourth entry fails, the total
            // covers the first three.
            if (i > 0) showTotals();
            return ListingOutcome::CutShort;
        }
        if (contentsWindow && (r.item.attributes() & zipio::ZipItemInfo::encryptedAttribute))
            session.encryptedFlag = 1;
        view.AddItem(common::zipListRow(r.item));
        total += r.item.uncompressedSize();
        ++i;
    } while (i < count);
    showTotals();
    if (contentsWindow) view.itemCount(std::to_string(count) + " items");
    return ListingOutcome::Listed;
}

} // namespace

std::string invalidZipText(const std::string& archivePath) {
    return archivePath + "is an invalid Zip file, operation aborted!";
}

namespace {

// Builds the number from the last byte down to the first, so the bytes 16 00 00 00 (hex) give 22.
// The cast keeps bytes from 80 (hex) up from being sign-extended. Nothing is range-checked here:
// the caller must know that four bytes lie at `at`.
std::uint32_t le32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return v;
}

// How many bytes stand in front of a ZIP file whose end record (at `end` in `tail`, which begins at
// `tailAt` in the file) places its list of files that much before where it lies; 0 when none.
std::uint64_t unaccountedBytes(const std::string& tail, std::size_t end, std::uint64_t tailAt) {
    // An end record takes at least 22 bytes, so past this test the reads at +12 and +16 stay
    // inside the tail.
    if (end == std::string::npos || end + 22 > tail.size()) return 0;
    const std::uint64_t listSize = le32At(tail, end + 12), listAt = le32At(tail, end + 16);
    const std::uint64_t endAt = tailAt + end;
    // The second test also keeps the subtraction below from wrapping around.
    if (listAt == 0xFFFFFFFFu || listSize > endAt) return 0; // ZIP64: read elsewhere
    const std::uint64_t lies = endAt - listSize;
    // The list ends where the end record starts. With the end record at 5,000 and a list of 200
    // bytes, the list lies at 4,800; if the record says 4,300, then 500 bytes stand in front.
    if (lies <= listAt) return 0;
    // Only when the list of files really begins there.
    const std::size_t inTail = lies >= tailAt ? std::size_t(lies - tailAt) : std::string::npos;
    // A list that begins before the tail cannot be checked from here, so the difference alone
    // decides; an empty list has no signature to look for.
    if (inTail != std::string::npos && tail.compare(inTail, 4, "PK\x01\x02") != 0 && listSize > 0) return 0;
    return lies - listAt;
}

} // namespace

std::string cannotBeFoundText(const std::string& path) {
    return path + " cannot be found, so it cannot be opened.";
}

// The first test that matches gives the text, so their order runs from the particular to the
// general. A self-extracting program would also match the later tests for bytes in front and for a
// missing "PK", which would give it a less useful message.
std::string unlistableText(const std::string& archivePath, ListingOutcome outcome) {
    const std::string host = sys::toHostPath(archivePath);
    struct stat st {};
    if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return cannotBeFoundText(archivePath);
    if (st.st_size == 0) return archivePath + " is empty: there is no ZIP file in it to open.";
    if (outcome == ListingOutcome::CutShort) {
        // Opened afresh because CutShort alone does not say whether the list broke off or had
        // nothing in it.
        const std::unique_ptr<zipio::OpenArchive> archive = zipio::OpenArchive::open(host);
        if (archive && archive->entryCount() == 0)
            return archivePath + " is an empty ZIP file: it holds no files.";
        return archivePath + " is damaged: its list of files breaks off, so it cannot be opened.";
    }
    std::string head(4, '\0'), tail;
    // The end record lies in the last 64 KiB and 22 bytes of a whole archive.
    const off_t from = std::max<off_t>(0, st.st_size - (65536 + 22));
    if (const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        // pread gives -1 on failure, which max turns into length 0; a short read likewise trims
        // the string to the bytes that came.
        head.resize(std::max<ssize_t>(0, ::pread(fd, head.data(), head.size(), 0)));
        tail.resize(static_cast<std::size_t>(st.st_size - from));
        tail.resize(std::max<ssize_t>(0, ::pread(fd, tail.data(), tail.size(), from)));
        ::close(fd);
    }
    // Searched from the back, so the last match in the tail counts.
    const std::size_t end = tail.rfind("PK\x05\x06");
    // The end record's own disk number: 0 in a ZIP file of one piece.
    const bool lastPart =
        end != std::string::npos && end + 6 <= tail.size() && (tail[end + 4] || tail[end + 5]);
    if (head.rfind("PK\x07\x08", 0) == 0 || head.rfind("PK00", 0) == 0 || lastPart)
        return archivePath +
               " is one part of a ZIP file split into several files (.z01, .z02 ... and .zip). This program "
               "cannot open split ZIP files: join the parts into one ZIP file first.";
    // The literal is split after \x7f because the E of ELF is a hex digit and would be read as
    // part of the escape.
    if ((head.rfind("MZ", 0) == 0 || head.rfind("\x7f"
                                                "ELF",
                                                0) == 0) &&
        end != std::string::npos)
        return archivePath +
               " is a self-extracting program whose ZIP part was not adjusted to the program in front of it, "
               "so this program cannot open it. Run it to extract its files, or adjust it with a ZIP tool "
               "first.";
    if (const std::uint64_t before = unaccountedBytes(tail, end, std::uint64_t(from)); before > 0)
        return archivePath + " begins with " + byteCountText(before) +
               " of other data in front of its ZIP file, which the ZIP file's own records do not count "
               "(it was put in front afterwards), so this program cannot open it. Remove those bytes, or "
               "adjust the ZIP file with a ZIP tool, first.";
    if (head.rfind("PK", 0) != 0) return archivePath + " is not a ZIP file, so it cannot be opened.";
    // The file begins with "PK" by now, so a missing end record points to a lost end rather than
    // to another kind of file.
    if (tail.find("PK\x05\x06") == std::string::npos)
        return archivePath + " is cut short: the end of the ZIP file is missing, so it cannot be opened.";
    return archivePath + " is damaged: its list of files cannot be read, so it cannot be opened.";
}

// Before the first archive window listing there is no identity to compare, and the answer is
// false.
bool listingStillHolds(const NewZip& zip, const Session& session) {
    return zip.listedArchive &&
           zipio::identityOf(sys::toHostPath(archivePathOf(session))) == zip.listedArchive;
}

std::string archiveChangedText(const std::string& archivePath) {
    return archivePath +
           " was changed by another program after it was listed. Its list has been read again and shows "
           "the ZIP file as it is now; nothing was changed. Please choose again.";
}

ListingOutcome listarchiveview(NewZip& zip, Session& session, ListingView& view) {
    return list(zip, session, view, true);
}

ListingOutcome listarchive(NewZip& zip, Session& session, ListingView& view) {
    return list(zip, session, view, false);
}

// Compares the last three characters and asks for no dot: "A.ZIP" and "myzip" both match.
bool isArchiveName(const std::string& name) {
    const std::string tail = sys::lowerAscii(name.size() > 3 ? name.substr(name.size() - 3) : name);
    return tail == "zip" || tail == "htx";
}

} // namespace decoder
