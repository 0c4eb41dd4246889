/*
 * Adds files to the session's archive and deletes chosen entries from it, through the zip library
 * and the command, string and status records kept in NewZip. The three adds meet in addFiles, and
 * the chooser's add goes on to copy the files into the work folder and list the archive again. A
 * deletion first checks the listing, then walks the entries through the unzip library to prove
 * that the rows still match, and only then calls the zip library. Adds can be grouped between
 * beginZipJob or beginNewArchiveJob and endZipJob.
 */
#include "decoder/archives/changes.h"

#include "common/unzip_calls.h"
#include "common/zip_list_row.h"

#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/zip/entry_path.h"

#include <algorithm>
#include <map>
#include <sys/stat.h>

namespace decoder {

namespace {

// The status record is shared by successive calls, so these two fields are zeroed before each
// change and carry nothing over from the last one.
void clearStatus(zipio::ZipStatus& status) {
    status.setField(0, 0);
    status.setField(1, 0);
}

// The name a listing row shows: the whole text after its last tab.
std::string nameOfRow(const std::string& row) {
    const std::size_t tab = row.rfind('\t');
    return tab == std::string::npos ? row : row.substr(tab + 1);
}

// A file name and its folder joined, with no "\" added after a drive root.
std::string joinPath(const std::string& folder, const std::string& name) {
    // A folder of three characters is taken for a root: "C:\" and "a.txt" give "C:\a.txt", while
    // "C:\work" gives "C:\work\a.txt".
    return folder.size() == 3 ? folder + name : folder + "\\" + name;
}

// The add steps the three adds share. `paths` empty gives one empty item.
zipio::ZipResult addFiles(NewZip& zip, const Session& session, const std::vector<std::string>& paths,
                          bool noPaths, ArchiveDialogs& dialogs) {
    zipio::ZipCommandRecord command;
    zipio::resetzipcmd(command, zip.zip.strings, zip.zip.status);
    zipio::ZipCallLists whole{archivePathOf(session), {}};
    zip.zip.strings.set(zipio::ZipField::ArchivePath, whole.archivePath);

    std::string items;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0) items += ' ';
        // Each file goes into both lists: joined by blanks in the item field, and on its own in
        // `whole`, where a name with a blank in it stays one item.
        whole.items.push_back(shortpath(paths[i]));
        items += whole.items.back();
    }
    const std::size_t count = paths.empty() ? 1 : paths.size();
    if (count != 0) {
        command.setNoPaths(noPaths);
        command.setInt32At(zipio::ZipCommandRecord::optionAAt, 0);
        command.setInt32At(zipio::ZipCommandRecord::optionBAt, 0);
        command.setInt32At(zipio::ZipCommandRecord::levelWordAt, 5);
        command.setFunction(zipio::ZipFunction::Add);
    }
    zip.zip.strings.set(zipio::ZipField::ItemList, items);
    // Kept as 0 or -1 and set again on each add, so an earlier archive's password does not decide
    // whether this one is encrypted.
    zip.zipEncrypt = session.zipPassword.empty() ? 0 : -1;
    command.setEncrypt(zip.zipEncrypt != 0);
    if (zip.zipEncrypt) zip.zip.strings.set(zipio::ZipField::Password, session.zipPassword);
    if (zip.zipEncrypt) whole.password = session.zipPassword; // whole, as typed
    clearStatus(zip.zip.status);

    const auto result = static_cast<zipio::ZipResult>(
        zip.zipLibrary.dzipVB(command, zip.zip.strings, zip.zip.status, &whole));
    zip.zip.strings.set(zipio::ZipField::Password, "");
    if (result != zipio::ZipResult::Ok) dialogs.message(zipErrorMessage(zip, static_cast<int>(result)));
    return result;
}

// Copies the added files into the work folder under their bare names. Files there that this run
// did not put there are replaced only after one question.
void copyIntoWorkFolder(NewZip& zip, const Session& session, const std::vector<std::string>& paths,
                        ArchiveDialogs& dialogs) {
    struct Copy {
        std::string source, name, target, host;
    };
    // Two passes: the first gathers the copies and the names in conflict without touching a file,
    // so that one question can cover them all before the second writes anything.
    std::vector<Copy> copies;
    std::vector<std::string> conflicts;
    const bool ownFolder = isProgramWorkFolder(session, session.workDir);
    for (const std::string& path : paths) {
        const std::string source = shortpath(path);
        if (source.empty()) continue;
        const std::string name = zipio::storedName(source, false);
        // The copy lands in the work folder itself, under a plain name, or not at all.
        const std::optional<zipio::EntryPath> plain = zipio::safeEntryPath(name);
        // A name that splits into folders, as "a/b.txt" does, or that safeEntryPath gives back
        // altered, is skipped; the add to the archive has already been made and stays.
        if (name.empty() || !plain || plain->components.size() != 1 || plain->components[0] != name) continue;
        Copy copy{source, name, joinPath(session.workDir, name), {}};
        copy.host = sys::toHostPath(copy.target);
        struct stat st {};
        // lstat looks at the name itself, so a link counts as a file in the way even when its
        // target is gone. In the program's own work folder nothing counts as a conflict.
        if (!ownFolder && !copy.host.empty() && ::lstat(copy.host.c_str(), &st) == 0 &&
            !zip.extractedFiles.count(copy.host))
            conflicts.push_back(name);
        copies.push_back(std::move(copy));
    }
    const bool replace =
        conflicts.empty() || dialogs.askYesNo(replaceCopiesQuestion(session.workDir, conflicts));
    for (const Copy& copy : copies) {
        // Answering No holds back only the names in conflict; the other files are still copied.
        if (!replace && std::find(conflicts.begin(), conflicts.end(), copy.name) != conflicts.end()) continue;
        // The user's file of the name is set aside, to come back when the copy goes; a copy that
        // fails is left out: the archive has the file.
        if (copy.host.empty() ||
            (!zip.extractedFiles.count(copy.host) && !zip.extractedFiles.setAside(copy.host)))
            continue;
        // Recording the copy marks it as this run's, so a later add of the same name replaces it
        // without asking or setting it aside again.
        if (rt::fileCopy(copy.source, copy.target))
            zip.extractedFiles.insert(copy.host);
        else
            zip.extractedFiles.putBack(copy.host);
    }
}

} // namespace

void beginZipJob(NewZip& zip) { zip.zipLibrary.beginJob(); }

void beginNewArchiveJob(NewZip& zip) { zip.zipLibrary.beginNewArchiveJob(); }

void discardZipJob(NewZip& zip) { zip.zipLibrary.discardJob(); }

// Because the adds of a job are written here, a failed write shows up in this result and not in
// those of the adds before it.
zipio::ZipResult endZipJob(NewZip& zip, ArchiveDialogs& dialogs) {
    const zipio::ZipResult result = zip.zipLibrary.endJob();
    if (result != zipio::ZipResult::Ok) dialogs.message(zipErrorMessage(zip, static_cast<int>(result)));
    return result;
}

std::string selfAddText(const std::string& path) {
    return path + " is the ZIP file itself; it cannot be added to itself and was left out.";
}

std::string replaceCopiesQuestion(const std::string& folder, const std::vector<std::string>& names) {
    return replaceQuestion(folder, names);
}

zipio::ZipResult zipfromwizard(NewZip& zip, const Session& session, const std::vector<std::string>& paths,
                               bool keepPaths, ArchiveDialogs& dialogs) {
    return addFiles(zip, session, paths, !keepPaths, dialogs);
}

zipio::ZipResult zipfromhtxwizard(NewZip& zip, const Session& session, const std::vector<std::string>& paths,
                                  const std::vector<std::string>& names, bool keepPaths,
                                  ArchiveDialogs& dialogs) {
    // The names are only tested for being there; what gets added is taken from `paths`.
    return addFiles(zip, session, names.empty() ? std::vector<std::string>{} : paths, !keepPaths, dialogs);
}

zipio::ZipResult zipfromchooser(NewZip& zip, Session& session, const std::string& folder,
                                const std::vector<std::string>& selectedNames, ChooserAddSteps& steps,
                                ArchiveDialogs& dialogs) {
    // The archive is never added to itself.
    const std::optional<zipio::FileIdentity> archive =
        zipio::identityOf(sys::toHostPath(archivePathOf(session)));
    // Files are compared by identity, not by the text of their paths. When the archive has no
    // identity to compare with, nothing is left out.
    std::vector<std::string> paths;
    for (const std::string& name : selectedNames) {
        const std::string path = joinPath(folder, name);
        if (archive && zipio::identityOf(sys::toHostPath(path)) == archive)
            dialogs.message(selfAddText(path));
        else
            paths.push_back(path);
    }
    // If the archive was the only file chosen, `paths` is now empty, and addFiles would turn that
    // into an add of one empty item. The add is skipped and counts as Ok; a selection empty from
    // the start still goes to addFiles.
    const bool nothingLeft = paths.empty() && !selectedNames.empty();
    const zipio::ZipResult result =
        nothingLeft ? zipio::ZipResult::Ok : addFiles(zip, session, paths, true, dialogs);
    if (result == zipio::ZipResult::Ok) copyIntoWorkFolder(zip, session, paths, dialogs);
    // The count of the add is never 0 (no file gives one empty item), so the list is refreshed.
    (void)listarchive(zip, session, steps.archiveList());

    std::string archiveFolder = steps.archiveLabel();
    const std::size_t slash = archiveFolder.rfind('\\');
    if (slash != std::string::npos) archiveFolder.resize(slash);
    // Cutting "c:\a.zip" at its last "\" leaves "c:", which means the drive's current folder and
    // not its root, so the "\" is put back. "c:\zips\a.zip" gives "c:\zips" and needs nothing.
    if (archiveFolder.size() == 2 && archiveFolder[1] == ':') archiveFolder += '\\';
    if (!archiveFolder.empty()) {
        (void)sys::ChDrive(archiveFolder.substr(0, 1));
        (void)sys::ChDir(archiveFolder);
    }
    // Comes last, after the list and label have been used, and also runs when the add failed.
    steps.unloadChooser();
    return result;
}

bool confirmListing(NewZip& zip, Session& session, ListingView& view, ArchiveDialogs& dialogs) {
    // A listing that holds passes without a message. Otherwise the list is refilled before the
    // message shows, so the user already sees the new rows behind it.
    if (listingStillHolds(zip, session)) return true;
    (void)listarchive(zip, session, view);
    dialogs.message(archiveChangedText(archivePathOf(session)));
    return false;
}

void deleteentries(NewZip& zip, Session& session, const EntryRows& rows,
                   const std::vector<std::string>& rowNames, ListingView& view, ArchiveDialogs& dialogs) {
    zipio::resetzipcmd(zip.zip.command, zip.zip.strings, zip.zip.status);
    common::resetunzipcmd(zip.unzip.command, zip.unzip.strings, zip.unzip.status);
    const std::string archive = archivePathOf(session);
    zip.zip.strings.set(zipio::ZipField::ArchivePath, archive);

    const int selected = common::countselected(rows);
    const int n = rows.ListCount();
    if (selected == 0 || n == 0) return;
    if (!confirmListing(zip, session, view, dialogs)) return;

    const zipio::UnzipCallLists unzipWhole{archive, {}, {}};
    zip.unzip.strings.set(zipio::UnzipField::ArchivePath, archive);
    zip.unzip.command.setFunction(zipio::UnzipFunction::Open);
    if (zip.unzipLibrary.call(zip.unzip, &unzipWhole) != zipio::UnzipResult::Ok) return;

    zipio::ZipCallLists whole{archive, {}};
    std::string names;
    // How many entries before each one share its stored name: of several entries of one name
    // only the chosen one goes.
    std::map<std::string, int> seen;
    // Every row is walked, not just the selected ones: each must still match its entry, and the
    // unselected ones count towards the occurrences of a name.
    for (int i = 0; i < n; ++i) {
        zip.unzip.command.setFunction(zipio::UnzipFunction::Entry);
        zip.unzip.command.setEntryIndex(i);
        // The entry must be the one the row names: a change goes by the name the user chose.
        const bool named = zip.unzipLibrary.call(zip.unzip, &unzipWhole) == zipio::UnzipResult::Ok &&
                           std::size_t(i) < rowNames.size() &&
                           nameOfRow(common::zipListRow(zip.unzip.item)) == rowNames[std::size_t(i)];
        if (!named) {
            // Forgetting the listed archive makes confirmListing list it again and tell the user.
            // The delete call comes after the loop, so one mismatch at any row leaves the whole
            // archive untouched.
            zip.listedArchive.reset();
            (void)confirmListing(zip, session, view, dialogs);
            return;
        }
        // Counted before the selection is tested, or unselected namesakes would be missed: with
        // "a.txt" at rows 0, 2 and 5, choosing row 5 gives 2.
        const int before = seen[zip.unzip.item.name()]++;
        if (!rows.Selected(i)) continue;
        whole.items.push_back(zip.unzip.item.name());
        // Stays in step with `items`: the number at a place belongs to the name at the same place,
        // and both must be pushed together.
        whole.occurrences.push_back(before);
        names += '"' + whole.items.back() + "\" ";
    }
    clearStatus(zip.zip.status);
    zip.zip.strings.set(zipio::ZipField::ItemList, names);
    zip.zip.command.setFunction(zipio::ZipFunction::Delete);
    zip.zip.command.setInt16At(zipio::ZipCommandRecord::deleteWordAt, 0);
    // `whole` carries the occurrence numbers, which the quoted names in the item field cannot
    // express. The archive is listed again afterwards whether or not the deletion succeeded.
    const zipio::ZipResult result = zip.zipLibrary.call(zip.zip, &whole);
    if (result != zipio::ZipResult::Ok) dialogs.message(zipErrorMessage(zip, static_cast<int>(result)));
    (void)listarchive(zip, session, view);
}

} // namespace decoder
