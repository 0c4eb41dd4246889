/*
 * Finds extracted copies that were edited and writes them back over their entries in the archive.
 * changedCopies checks all rows and copyOfRow a single one; both return records holding the copy's
 * path, the stored name and the entry's index, which putCopiesBack passes to the zip library.
 * Those indexes hold only for the archive as it was when they were read, so it must not change
 * between the two steps. The remaining functions build the messages for the user.
 */
#include "decoder/archive_window/put_back.h"

#include "decoder/archive_window/entry_copies.h"
#include "decoder/archives/file_crc.h"

#include "platform/system/ascii_case.h"
#include "platform/zip/open_archive.h"
#include "platform/zip/unzip_records.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace decoder {

namespace {

std::optional<std::uint64_t> lengthOf(const std::string& hostPath) {
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

// The name a listing row shows for an entry.
std::string rowNameOf(const zipio::EntryFacts& facts) {
    // Rows show the name cut and in lower case, so the archive's name gets the same treatment
    // before the two are compared. The full stored name is kept separately for writing back.
    return sys::lowerAscii(std::string(zipio::cutUtf8(facts.name, zipio::ZipItemInfo::nameWidth - 1)));
}

} // namespace

std::optional<std::vector<CopyOfEntry>> changedCopies(const NewZip& zip, const std::string& archiveHost,
                                                      const std::vector<std::string>& rowNames,
                                                      const std::string& workDir) {
    const std::unique_ptr<zipio::OpenArchive> archive = zipio::OpenArchive::open(archiveHost);
    // No value means the archive could not be opened or does not match the rows; an empty list
    // means that nothing changed. Callers have to keep the two apart.
    if (!archive) return std::nullopt;
    std::vector<CopyOfEntry> changed;
    const std::uint64_t n = std::min<std::uint64_t>(archive->entryCount(), rowNames.size());
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::optional<zipio::EntryFacts> facts = archive->facts(i);
        if (!facts || facts->folder) continue;
        // Rows and entries are paired by position, and that position later selects the entry to
        // replace. One mismatch puts the other pairs in doubt too, so the whole search is given
        // up.
        if (rowNameOf(*facts) != rowNames[i]) return std::nullopt; // the archive is not as listed
        const std::optional<OwnCopy> copy = ownCopy(workDir, rowNames[i], zip.extractedFiles);
        if (!copy) continue;
        // Untouched since it was written: the same file, size and time. (An AES entry of other
        // tools carries a CRC of 0, so only a touched copy is weighed by its CRC.)
        if (zip.extractedFiles.unchanged(copy->host)) continue;
        const std::optional<std::uint64_t> length = lengthOf(copy->host);
        if (!length) continue;
        // A different length already proves a change: an entry of 120 bytes whose copy now has 121
        // is listed without being read. Only at equal length is the CRC worked out, which drops a
        // file that was saved again with the same contents.
        if (*length == facts->size) {
            const std::optional<std::uint32_t> crc = fileCrc32(copy->host);
            if (!crc || *crc == facts->crc) continue;
        }
        changed.push_back({rowNames[i], copy->path, facts->name, std::int64_t(i)});
    }
    return changed;
}

std::optional<CopyOfEntry> copyOfRow(const NewZip& zip, const std::string& archiveHost, int row,
                                     const std::string& rowName, const std::string& workDir) {
    // A negative row would become a huge index in the cast below.
    if (row < 0) return std::nullopt;
    const std::optional<OwnCopy> copy = ownCopy(workDir, rowName, zip.extractedFiles);
    if (!copy) return std::nullopt;
    const std::unique_ptr<zipio::OpenArchive> archive = zipio::OpenArchive::open(archiveHost);
    if (!archive) return std::nullopt;
    const std::optional<zipio::EntryFacts> facts = archive->facts(static_cast<std::uint64_t>(row));
    // The name is checked again because the archive may have changed since it was listed, and the
    // row number alone could then point at another entry.
    if (!facts || facts->folder || rowNameOf(*facts) != rowName) return std::nullopt;
    return CopyOfEntry{rowName, copy->path, facts->name, row};
}

zipio::ZipResult putCopiesBack(NewZip& zip, const Session& session, const std::vector<CopyOfEntry>& copies) {
    zipio::ZipCommandRecord command;
    // The strings and status belong to the zip object and are used by other calls, so they are
    // reset before this call's values go in.
    zipio::resetzipcmd(command, zip.zip.strings, zip.zip.status);
    zipio::ZipCallLists whole{archivePathOf(session), {}, {}};
    // The three lists run in parallel: position i in each describes the same copy, its file, its
    // name in the archive and the entry it replaces.
    for (const CopyOfEntry& copy : copies) {
        whole.items.push_back(copy.copyPath);
        whole.storedNames.push_back(copy.storedName);
        whole.replacing.push_back(copy.index);
    }
    zip.zip.strings.set(zipio::ZipField::ArchivePath, whole.archivePath);
    // This field takes a single path, so it is filled only for one copy; with several it stays
    // empty and the lists carry them.
    zip.zip.strings.set(zipio::ZipField::ItemList, copies.size() == 1 ? copies.front().copyPath : "");
    command.setFunction(zipio::ZipFunction::Add);
    command.setInt32At(zipio::ZipCommandRecord::levelWordAt, 5);
    command.setNoPaths(true);
    // The password typed for the archive decides this, so copies put back into an encrypted
    // archive are encrypted again.
    zip.zipEncrypt = session.zipPassword.empty() ? 0 : -1;
    command.setEncrypt(zip.zipEncrypt != 0);
    if (zip.zipEncrypt) zip.zip.strings.set(zipio::ZipField::Password, session.zipPassword);
    if (zip.zipEncrypt) whole.password = session.zipPassword; // whole, as typed
    zip.zip.status.setField(0, 0);
    zip.zip.status.setField(1, 0);
    const auto result = static_cast<zipio::ZipResult>(
        zip.zipLibrary.dzipVB(command, zip.zip.strings, zip.zip.status, &whole));
    // The result is held until the password has been cleared from the shared strings, so it does
    // not stay there for later calls, whether the zip call succeeded or not.
    zip.zip.strings.set(zipio::ZipField::Password, "");
    return result;
}

// The files are named as the rows show them, so the user can recognise them from the window's
// list.
std::string changedCopiesQuestion(const std::string& archivePath, const std::vector<CopyOfEntry>& copies) {
    std::string text = "These files were changed after they were taken out of " + archivePath + ":\n";
    for (const CopyOfEntry& copy : copies) text += "\n   " + copy.rowName;
    return text +
           "\n\nWould you like to put the changes back into the ZIP file before the files are deleted? "
           "(No deletes them with the changes.)";
}

std::string noCopyToSaveText(const std::string& entryName, const std::string& workDir) {
    return entryName +
           " was not saved into the ZIP file: there is no copy of it taken out by this program in " +
           workDir + " (it was not extracted, is a folder, or was moved or deleted).";
}

std::string putBackFailedText(const std::string& workDir) {
    return "The changed files could not be put back into the ZIP file, so nothing was deleted: the files are "
           "still in " +
           workDir + ".";
}

} // namespace decoder
