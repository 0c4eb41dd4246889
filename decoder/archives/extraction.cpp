/*
 * Writes the entries of a ZIP file below a work folder and tells the user in one message what was
 * left out. extractentries first reads the entries one by one, refusing some and finding those
 * that meet a file already there. It then asks, sets the user's files aside and hands the
 * remaining names to the library in a single call. The results go into zip.extractedFiles and into
 * a LeftOut, which leftOutText puts into words. The order matters: files are set aside and noted
 * before the library writes, and go back only once the results are in.
 */
#include "decoder/archives/extraction.h"

#include "common/unzip_calls.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/zip/entry_path.h"
#include "platform/zip/open_archive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unordered_set>

namespace decoder {

namespace {

// A few names of a long list, then how many more.
std::string someNames(const std::vector<std::string>& names) {
    constexpr std::size_t shown = 10;
    std::string text;
    // Each name starts a line of its own, so callers can append the text right after a colon.
    for (std::size_t i = 0; i < names.size() && i < shown; ++i) text += "\n    " + names[i];
    if (names.size() > shown) text += "\n    ... and " + std::to_string(names.size() - shown) + " more";
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
    return path;
}

// lstat does not follow links, so even a dangling link counts as something in the way, while a
// folder does not.
bool isFileOrLink(const std::string& host) {
    struct stat st {};
    return ::lstat(host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Whether the folders of an entry's path below the work folder are real folders there: a link
// among them could lead a deletion outside.
bool foldersStayInside(const std::string& hostWork, const std::vector<std::string>& components) {
    std::string at = hostWork;
    // Only the folders are tested, not the last component, which is the entry itself. Written as i
    // + 1 < size, the bound also holds for an empty list, where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        at += "/" + components[i];
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) return true; // missing: nothing below it to delete
        if (!S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

// A link to a folder does not count as one, so it is not noted later as a folder the extraction
// made.
bool isFolder(const std::string& host) {
    struct stat st {};
    return ::lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folders of an entry's path below the work folder that are not there yet: the extraction
// makes them, and a clean-up may remove them again.
void noteMissingFolders(const std::string& hostWork, const std::vector<std::string>& components,
                        std::set<std::string>& missing) {
    std::string at = hostWork;
    // The last component is skipped as the file's own name: {"a", "b", "c.txt"} tests a and a/b.
    // For a folder entry the caller must append an empty part to have its last folder tested too.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        at += "/" + components[i];
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) missing.insert(at);
    }
}

} // namespace

int progressLeft(int width, std::uint64_t done, std::uint64_t total) {
    if (total == 0) return width;
    // nearbyint rounds halves to even in the default rounding mode: at 1 of 2, a width of 5 gives
    // 2.5 and so 2, a width of 7 gives 3.5 and so 4. A total of 0 is caught above, as it would
    // divide by zero.
    return static_cast<int>(std::nearbyint(double(width) * double(done) / double(total)));
}

std::string progressText(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return "100%";
    // The product is formed in 128 bits, since done * 100 overflows 64 bits once done passes about
    // 1.8 * 10^17. The division drops the fraction: 2 of 3 gives 66%, and 100% appears only when
    // done reaches total.
    return std::to_string(static_cast<std::uint64_t>(static_cast<unsigned __int128>(done) * 100 / total)) +
           "%";
}

std::string byteCountText(std::uint64_t bytes) {
    std::string digits = std::to_string(bytes), grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits from there to the end are a multiple of
        // three: in 1234567 that is before the 2 and the 5, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    if (bytes < 1024) return grouped + " bytes";
    // The value is in KB before the loop starts, which is why the units begin there: 1234567 bytes
    // are 1205.6 KB, then 1.18 MB, shown as "1.2 MB". The test on `unit` keeps the index inside
    // the array.
    double value = double(bytes) / 1024;
    std::size_t unit = 0;
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f %s", value, units[unit]);
    return grouped + " bytes (" + shown + ")";
}

std::string replaceQuestion(const std::string& folder, const std::vector<std::string>& names) {
    return "These files already exist in " + folder + ":" + someNames(names) +
           "\n\nReplace them with the files from the ZIP file?";
}

std::string tooManyEntriesText(std::uint64_t limit) {
    return "This ZIP file holds more than " + std::to_string(limit) + " files; nothing was extracted.";
}

namespace {

// The entries left out, grouped by reason, each group with its own words.
struct LeftOut {
    // Being a map, it yields the groups in the order of the EntryFailure values, whatever the
    // order of the entries in the archive.
    std::map<zipio::EntryFailure, std::vector<std::string>> byReason;
    std::vector<std::string> notReached; // after a full disk or a Cancel
    std::string stoppedAt;               // the entry the disk filled on
};

std::string reasonText(zipio::EntryFailure failure, const std::string& workDir) {
    using F = zipio::EntryFailure;
    switch (failure) {
    case F::UnsafeName:
        return "These files have names that would lead outside the folder, so they were not extracted:";
    case F::Link: return "These entries are links, which are never extracted:";
    case F::Overlapping:
        return "These files share their data with other files of the ZIP file (a forged archive), so they "
               "were "
               "not extracted:";
    case F::NoPassword:
        return "These files are encrypted and no password was given, so they were not extracted:";
    case F::WrongPassword: return "The password is wrong for these files, so they were not extracted:";
    case F::Damaged: return "These files are damaged in the ZIP file, so they were not extracted:";
    case F::ReadOnly:
        return workDir +
               " cannot be written (it is read-only, or you may not write there), so these files were "
               "not extracted:";
    case F::WriteFailed: return "These files could not be written into " + workDir + ":";
    case F::ReplacesArchive:
        return "These files have the name of the ZIP file being read and would replace it, so they were not "
               "extracted:";
    case F::UnknownMethod:
        return "These files are compressed or encrypted with a method this program cannot read (they are not "
               "damaged), so they were not extracted:";
    case F::SharedName:
        return "Several files of the ZIP file share these names; the first file of each name was extracted, "
               "the later ones were not:";
    // A full disk gets no words here, because leftOutText words it together with the entry it
    // stopped at.
    case F::DiskFull:
    case F::None: break;
    }
    return {};
}

std::string leftOutText(const LeftOut& left, zipio::UnzipResult overall, const std::string& workDir) {
    std::string text;
    // A blank line goes between two parts, but not before the first.
    const auto add = [&](const std::string& part) { text += (text.empty() ? "" : "\n\n") + part; };
    for (const auto& [failure, names] : left.byReason)
        if (failure != zipio::EntryFailure::DiskFull) add(reasonText(failure, workDir) + someNames(names));
    std::vector<std::string> stopped = left.notReached;
    // The entry the disk filled on was not extracted either, so it leads the list of those not
    // reached.
    if (!left.stoppedAt.empty()) stopped.insert(stopped.begin(), left.stoppedAt);
    // At most one of these endings is told. Names left without a result after neither a full disk
    // nor a Cancel are put down to an archive that could not be read.
    if (overall == zipio::UnzipResult::DiskFull && !left.stoppedAt.empty())
        add("The disk of " + workDir + " is full: the extraction stopped at " + left.stoppedAt +
            ". The files extracted before it are whole; these were not extracted:" + someNames(stopped));
    else if (overall == zipio::UnzipResult::Cancelled)
        add("The extraction was cancelled. The files extracted before it are whole; these were not "
            "extracted:" +
            someNames(stopped));
    else if (!stopped.empty())
        add("These files could not be read from the ZIP file (it may have been changed meanwhile), so they "
            "were "
            "not extracted:" +
            someNames(stopped));
    return text;
}

std::string refusalText(const zipio::SizeRefusal& refusal, const std::string& workDir) {
    // `allowed` has two meanings: the free bytes of the disk when freeSpace is set, otherwise the
    // limit for one ZIP file.
    if (refusal.freeSpace)
        return "Nothing was extracted: the files of this ZIP file would take " +
               byteCountText(refusal.declared) + ", but only " + byteCountText(refusal.allowed) +
               " are free on the disk of " + workDir + ".";
    return "Nothing was extracted: the files of this ZIP file would take " + byteCountText(refusal.declared) +
           ", more than the " + byteCountText(refusal.allowed) + " allowed for one ZIP file.";
}

// Each file about to be extracted, with its entry's size and CRC-32, so that what an end in the
// middle leaves can be told from the user's files.
void recordWhatIsExtracted(ExtractedFiles& extracted, const zipio::UnzipCallLists& whole,
                           const std::map<std::string, std::pair<std::string, int>>& fileTargets) {
    const std::unique_ptr<zipio::OpenArchive> archive =
        zipio::OpenArchive::open(sys::toHostPath(whole.archivePath));
    // Without the archive nothing is noted and the extraction goes on all the same. Names without
    // a target, such as folders, are passed over below; the others are looked up by their row
    // number.
    if (!archive) return;
    for (const std::string& name : whole.names) {
        const auto target = fileTargets.find(name);
        if (target == fileTargets.end()) continue;
        const std::optional<zipio::EntryFacts> facts = archive->facts(std::uint64_t(target->second.second));
        if (facts && !facts->folder) extracted.extracting(target->second.first, facts->size, facts->crc);
    }
}

// stat follows links and the device and inode decide, so a symbolic or hard link to the archive
// counts as the archive too. If the archive itself could not be identified, the answer is false.
bool sameFile(const std::string& host, const std::optional<zipio::FileIdentity>& file) {
    struct stat st {};
    return file && ::stat(host.c_str(), &st) == 0 && st.st_dev == file->device && st.st_ino == file->inode;
}

} // namespace

ExtractionReport extractentries(NewZip& zip, const Session& session, EntryRows& rows,
                                ExtractionProgress& progress, ArchiveDialogs& dialogs) {
    ExtractionReport report;
    zipio::UnzipRecords& r = zip.unzip;
    common::resetunzipcmd(r.command, r.strings, r.status);
    // Handed to the library beside the records in each call. The names are filled in by the loop
    // below, the progress callback and the password only before the extraction.
    zipio::UnzipCallLists whole{archivePathOf(session), {}, session.workDir};
    r.strings.set(zipio::UnzipField::ArchivePath, whole.archivePath);
    r.command.setInt32At(48, 0);
    r.command.setInt32At(36, 0);
    r.command.setInt32At(88, 0);
    r.strings.set(zipio::UnzipField::Destination, session.workDir);

    const int selected = common::countselected(rows);
    const int n = rows.ListCount();
    // One selected row is enough to have the whole archive extracted, as every row is selected
    // further down; with none, the call ends before any row is touched.
    if (selected == 0 || n == 0) return report;
    // Tested before the rows are walked, so an archive over the limit costs no reading of its
    // entries and leaves the selection as it was.
    if (std::uint64_t(n) > zip.unzipLibrary.limits().entries) {
        report.tooManyEntries = true;
        report.told = tooManyEntriesText(zip.unzipLibrary.limits().entries);
        dialogs.message(report.told);
        return report;
    }
    r.status.setField(0, 0);
    r.status.setField(1, 0);
    for (int i = 0; i < n; ++i) rows.Selected(i, true);

    const std::string hostWork = sys::toHostPath(session.workDir);
    const bool ownFolder = isProgramWorkFolder(session, session.workDir);
    const std::optional<zipio::FileIdentity> archiveFile =
        zipio::identityOf(sys::toHostPath(whole.archivePath));
    std::vector<std::string> conflicts, usersFiles;
    std::map<std::string, std::string> places; // entry name -> its place, for the user's files there
    std::set<std::string> newFolders;
    std::map<std::string, std::pair<std::string, int>> fileTargets; // entry name -> its place, its row
    LeftOut left;
    // This first pass writes nothing to disk. It only sorts the entries: some are refused, the
    // others get into whole.names, with a place in fileTargets if they are files.
    for (int i = 0; i < n; ++i) {
        r.command.setFunction(zipio::UnzipFunction::Entry);
        r.command.setEntryIndex(i);
        if (zip.unzipLibrary.call(r, &whole) != zipio::UnzipResult::Ok) continue;
        const std::string name = r.item.name();
        if (zipio::namesTheFolderItself(name)) continue; // the work folder, there already
        const std::optional<zipio::EntryPath> path = zipio::safeEntryPath(name);
        if (!path || (r.item.attributes() & zipio::ZipItemInfo::linkAttribute)) {
            // Never extracted, so nothing of its name is touched either.
            report.notExtracted.push_back(name);
            // Without a path the name is what counts: a link whose name is unsafe too is filed
            // under UnsafeName, not Link.
            left.byReason[path ? zipio::EntryFailure::Link : zipio::EntryFailure::UnsafeName].push_back(name);
            continue;
        }
        const std::string target = hostWork + "/" + joined(path->components);
        if (path->folder && !hostWork.empty() && foldersStayInside(hostWork, path->components)) {
            // noteMissingFolders skips the last part, so an empty one is added: {"a", "b"} becomes
            // {"a", "b", ""}, and both a and a/b are tested.
            std::vector<std::string> withInside = path->components;
            withInside.push_back({});
            noteMissingFolders(hostWork, withInside, newFolders);
        }
        if (!path->folder && !hostWork.empty() && foldersStayInside(hostWork, path->components)) {
            // The archive being read is never replaced by one of its own entries.
            if (sameFile(target, archiveFile)) {
                report.notExtracted.push_back(name);
                left.byReason[zipio::EntryFailure::ReplacesArchive].push_back(name);
                continue;
            }
            // emplace keeps the first row of a name that occurs twice, in line with the rule that
            // the first file of a shared name is the one extracted.
            fileTargets.emplace(name, std::make_pair(target, i));
            // A file of this run, as it was written, is simply written again; any other is the
            // user's (one this run wrote and the user edited since, too).
            if (isFileOrLink(target) && !zip.extractedFiles.unchanged(target)) {
                (ownFolder ? usersFiles : conflicts).push_back(name);
                places[name] = target;
            }
            // This must be looked up before the library makes the folders; afterwards a new one
            // could not be told from one that was there.
            noteMissingFolders(hostWork, path->components, newFolders);
        }
        // Folder names are handed over too, though they have no place in fileTargets.
        whole.names.push_back(name);
    }

    if (!conflicts.empty()) {
        // One answer holds for the whole list. A yes adds these files to those set aside; a no
        // takes their names out of the call and reports them as declined rather than as failures.
        if (dialogs.askYesNo(replaceQuestion(session.workDir, conflicts))) {
            usersFiles.insert(usersFiles.end(), conflicts.begin(), conflicts.end());
        } else {
            const std::unordered_set<std::string> keep(conflicts.begin(), conflicts.end());
            std::erase_if(whole.names, [&](const std::string& name) { return keep.count(name) > 0; });
            report.declined = conflicts;
        }
    }
    // The user's files are set aside, not replaced: each comes back when this run's file goes.
    std::unordered_set<std::string> unmovable;
    // A file that cannot be moved must not be written over, so its name leaves the call and is
    // told as a failed write. A name listed twice does no harm: once the file is moved the place
    // is free, and setAside says true again.
    for (const std::string& name : usersFiles)
        if (!zip.extractedFiles.setAside(places[name])) {
            unmovable.insert(name);
            report.notExtracted.push_back(name);
            left.byReason[zipio::EntryFailure::WriteFailed].push_back(name);
        }
    std::erase_if(whole.names, [&](const std::string& name) { return unmovable.count(name) > 0; });

    zipio::UnzipResult overall = zipio::UnzipResult::Ok;
    if (!whole.names.empty()) {
        progress.step(0, 1);
        // The callback passes the byte counts on to the strip and turns the user's Cancel into a
        // false. It holds `progress` by reference, which is alive for the whole call.
        whole.progress = [&progress](std::uint64_t done, std::uint64_t total) {
            progress.step(done, total);
            return !progress.cancelRequested();
        };
        r.status.setField(0, 0);
        r.command.setFunction(zipio::UnzipFunction::Extract);
        r.command.setEntryIndex(-1);
        zip.zipEncrypt = session.zipPassword.empty() ? 0 : -1;
        r.command.setEncrypt(zip.zipEncrypt != 0);
        if (zip.zipEncrypt) r.strings.set(zipio::UnzipField::Password, session.zipPassword);
        if (zip.zipEncrypt) whole.password = session.zipPassword; // whole, as typed
        // Has to come before the call that writes: endNow recognises a finished file by the size
        // and CRC-32 noted here.
        recordWhatIsExtracted(zip.extractedFiles, whole, fileTargets);
        std::string items;
        // The names a.txt and b c.txt become "a.txt" "b c.txt", the quotes keeping a name with
        // spaces in one piece. The same names go along unquoted in whole.names.
        for (const std::string& name : whole.names) items += (items.empty() ? "\"" : " \"") + name + '"';
        r.strings.set(zipio::UnzipField::ItemList, items);
        overall = zip.unzipLibrary.call(r, &whole);
        r.strings.set(zipio::UnzipField::Password, "");
        progress.step(1, 1);

        // `reported` takes each name the library has a result for, `written` those with a path on
        // disk. Comparing both with whole.names below shows what was missed.
        std::unordered_set<std::string> written, reported;
        for (const zipio::ExtractedEntry& entry : zip.unzipLibrary.lastExtraction()) {
            reported.insert(entry.name);
            // Links and names leading outside were each named as the entries were read; an entry
            // of their name handed over with a plain file of that name is not named again.
            if (entry.failure == zipio::EntryFailure::Link ||
                entry.failure == zipio::EntryFailure::UnsafeName)
                continue;
            // Kept apart from the grouped failures, since the closing message names this entry as
            // the point where the extraction stopped.
            if (entry.failure == zipio::EntryFailure::DiskFull)
                left.stoppedAt = entry.name;
            else if (entry.failure == zipio::EntryFailure::UnknownMethod)
                left.byReason[entry.failure].push_back(entry.name + " (" +
                                                       zipio::compressionMethodName(entry.method) + ")");
            else if (entry.failure != zipio::EntryFailure::None)
                left.byReason[entry.failure].push_back(entry.name);
            // Tested apart from the failure: where there is a path, the file is recorded as this
            // run's, so that a later clean-up knows it.
            if (entry.writtenPath.empty()) continue;
            written.insert(entry.name);
            zip.extractedFiles.insert(hostWork + "/" + entry.writtenPath);
        }
        // Called after the loop, when insert has taken the files it recorded out of the pending
        // ones, so that only the rest is forgotten.
        zip.extractedFiles.doneExtracting();
        // Only a folder that was missing before and stands there now is noted as made; one that
        // was planned but never came to be is left out.
        for (const std::string& folder : newFolders)
            if (isFolder(folder)) zip.extractedFiles.madeFolder(folder);
        // Say a, b and c were handed over, and the results show a written, b with DiskFull and
        // nothing for c. Then b and c go into notExtracted but only c into notReached, as b is
        // already in stoppedAt. Folder names, known by their last character, are not counted as
        // missing files.
        for (const std::string& name : whole.names) {
            const bool folder = !name.empty() && (name.back() == '/' || name.back() == '\\');
            if (folder || written.count(name)) continue;
            report.notExtracted.push_back(name);
            if (!reported.count(name)) left.notReached.push_back(name);
        }
    }
    // Where nothing was written, the user's file goes back at once.
    for (const std::string& name : usersFiles) zip.extractedFiles.putBack(places[name]);
    report.cancelled = overall == zipio::UnzipResult::Cancelled;
    // The broadest reason wins: a refusal, then a missing work folder, then the list of single
    // entries. A refusal counts only when names were left, since otherwise the library was not
    // asked to extract anything here.
    if (const auto& refusal = zip.unzipLibrary.lastRefusal(); refusal && !whole.names.empty())
        report.told = refusalText(*refusal, session.workDir);
    else if (overall == zipio::UnzipResult::NoDestination)
        report.told = session.workDir + " does not exist, so nothing was extracted.";
    else
        report.told = leftOutText(left, overall, session.workDir);
    if (!report.told.empty()) dialogs.message(report.told);

    (void)sys::ChDrive(session.workDir.substr(0, 1));
    (void)sys::ChDir(session.workDir);
    return report;
}

} // namespace decoder
