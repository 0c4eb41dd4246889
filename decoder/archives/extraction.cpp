#include "decoder/archives/extraction.h"

#include "common/unzip_calls.h"

#include "platform/runtime/remove_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/zip/entry_path.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>
#include <unordered_set>

namespace decoder {

namespace {

// A few names of a long list, then how many more.
std::string someNames(const std::vector<std::string>& names) {
    constexpr std::size_t shown = 10;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i) text += "\n    " + names[i];
    if (names.size() > shown) text += "\n    ... and " + std::to_string(names.size() - shown) + " more";
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
    return path;
}

bool isFileOrLink(const std::string& host) {
    struct stat st {};
    return ::lstat(host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Whether the folders of an entry's path below the work folder are real folders there: a link
// among them could lead a deletion outside.
bool foldersStayInside(const std::string& hostWork, const std::vector<std::string>& components) {
    std::string at = hostWork;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        at += "/" + components[i];
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) return true; // missing: nothing below it to delete
        if (!S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

} // namespace

int progressLeft(int width, std::uint64_t done, std::uint64_t total) {
    return static_cast<int>(std::nearbyint(double(width) * double(done) / double(total)));
}

std::string progressText(std::uint64_t done, std::uint64_t total) {
    return std::to_string(static_cast<std::uint64_t>(static_cast<unsigned __int128>(done) * 100 / total)) +
           "%";
}

std::string replaceQuestion(const std::string& folder, const std::vector<std::string>& names) {
    return "These files already exist in " + folder + ":" + someNames(names) +
           "\n\nReplace them with the files from the ZIP file?";
}

std::string notExtractedText(const std::vector<std::string>& names) {
    return "These files could not be extracted (wrong password, or the ZIP file is damaged):" +
           someNames(names);
}

std::string tooManyEntriesText(std::uint64_t limit) {
    return "This ZIP file holds more than " + std::to_string(limit) + " files; nothing was extracted.";
}

ExtractionReport extractentries(NewZip& zip, const Session& session, EntryRows& rows,
                                ExtractionProgress& progress, ArchiveDialogs& dialogs) {
    ExtractionReport report;
    zipio::UnzipRecords& r = zip.unzip;
    common::resetunzipcmd(r.command, r.strings, r.status);
    zipio::UnzipCallLists whole{archivePathOf(session), {}, session.workDir};
    r.strings.set(zipio::UnzipField::ArchivePath, whole.archivePath);
    r.command.setInt32At(48, 0);
    r.command.setInt32At(36, 0);
    r.command.setInt32At(88, 0);
    r.strings.set(zipio::UnzipField::Destination, session.workDir);

    const int selected = common::countselected(rows);
    const int n = rows.ListCount();
    if (selected == 0 || n == 0) return report;
    if (std::uint64_t(n) > zip.unzipLibrary.limits().entries) {
        report.tooManyEntries = true;
        dialogs.message(tooManyEntriesText(zip.unzipLibrary.limits().entries));
        return report;
    }
    r.status.setField(0, 0);
    r.status.setField(1, 0);
    for (int i = 0; i < n; ++i) rows.Selected(i, true);

    const std::string hostWork = sys::toHostPath(session.workDir);
    const bool ownFolder = isProgramWorkFolder(session, session.workDir);
    std::vector<std::string> conflicts;
    for (int i = 0; i < n; ++i) {
        r.command.setFunction(zipio::UnzipFunction::Entry);
        r.command.setEntryIndex(i);
        if (zip.unzipLibrary.call(r, &whole) == zipio::UnzipResult::Ok) {
            const std::string name = r.item.name();
            const std::optional<zipio::EntryPath> path = zipio::safeEntryPath(name);
            if (!path || (r.item.attributes() & zipio::ZipItemInfo::linkAttribute)) {
                // Never extracted, so nothing of its name is touched either.
                report.notExtracted.push_back(name);
            } else {
                const std::string target = hostWork + "/" + joined(path->components);
                if (!path->folder && !hostWork.empty() && foldersStayInside(hostWork, path->components) &&
                    isFileOrLink(target)) {
                    if (ownFolder)
                        (void)rt::removeHostFile(target);
                    else if (!zip.extractedFiles.count(target))
                        conflicts.push_back(name);
                }
                whole.names.push_back(name);
            }
        }
        progress.step(std::uint64_t(i) + 1, std::uint64_t(n));
    }

    if (!conflicts.empty() && !dialogs.askYesNo(replaceQuestion(session.workDir, conflicts))) {
        const std::unordered_set<std::string> keep(conflicts.begin(), conflicts.end());
        std::erase_if(whole.names, [&](const std::string& name) { return keep.count(name) > 0; });
        report.declined = conflicts;
    }

    if (!whole.names.empty()) {
        r.status.setField(0, 0);
        r.command.setFunction(zipio::UnzipFunction::Extract);
        r.command.setEntryIndex(-1);
        zip.zipEncrypt = session.zipPassword.empty() ? 0 : -1;
        r.command.setEncrypt(zip.zipEncrypt != 0);
        if (zip.zipEncrypt) r.strings.set(zipio::UnzipField::Password, session.zipPassword);
        std::string items;
        for (const std::string& name : whole.names) items += (items.empty() ? "\"" : " \"") + name + '"';
        r.strings.set(zipio::UnzipField::ItemList, items);
        // Each entry's fate is read from the report below, so the overall code adds nothing.
        (void)zip.unzipLibrary.call(r, &whole);
        r.strings.set(zipio::UnzipField::Password, "");

        std::unordered_set<std::string> written;
        for (const zipio::ExtractedEntry& entry : zip.unzipLibrary.lastExtraction()) {
            if (entry.writtenPath.empty()) continue;
            written.insert(entry.name);
            zip.extractedFiles.insert(hostWork + "/" + entry.writtenPath);
        }
        for (const std::string& name : whole.names) {
            const bool folder = !name.empty() && (name.back() == '/' || name.back() == '\\');
            if (!folder && !written.count(name)) report.notExtracted.push_back(name);
        }
    }
    if (!report.notExtracted.empty()) dialogs.message(notExtractedText(report.notExtracted));

    (void)sys::ChDrive(session.workDir.substr(0, 1));
    (void)sys::ChDir(session.workDir);
    return report;
}

} // namespace decoder
