/*
 * Keeps track of the files a run writes into folders and of the user's files it renames out of
 * their way, so that both can be undone. A writer calls setAside for a place, extracting before
 * the bytes are written, insert once they are there and doneExtracting at the end. erase, remove
 * and clearWorkFolder take a file away again and bring back the user's through putBack. Before a
 * file is unlinked, the identity stored by insert is compared with what stands on disk. What is
 * written or set aside is also noted in record_, which settle removes.
 */
#include "decoder/archives/extracted_files.h"

#include "decoder/archives/file_crc.h"

#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace decoder {

namespace {

// The plain files directly in the folder open on `fd` that may go are deleted; every other file
// or link there is named. Folders below are left alone.
void clearIn(int fd, const std::string& host, ExtractedFiles& extracted, std::vector<std::string>& kept) {
    // The user's files waiting for their places are no one's to name.
    std::set<std::string> waiting;
    // waitingBelow gives full paths while a folder lists bare names, so "/w/.a.txt.kept-7-1" is
    // cut to ".a.txt.kept-7-1".
    for (const std::string& aside : extracted.waitingBelow(host))
        waiting.insert(aside.substr(aside.rfind('/') + 1));
    // On success the stream owns `fd` and closedir closes it; on failure it must still be closed
    // here.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    // The names are gathered before anything is deleted, because erase can rename a waiting file
    // back into the folder being read. Such a file takes a name already handled, so it is neither
    // deleted nor listed as kept.
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && !waiting.count(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = host + "/" + name;
        // A link is judged itself, not by its target: it is no plain file and ends up in `kept`.
        // Folders and names that vanished since the listing are passed over.
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        if (S_ISREG(st.st_mode) && extracted.unchanged(path) &&
            ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) {
            extracted.erase(path); // what it replaced comes back
            continue;
        }
        kept.push_back(sys::textOfHostName(name));
    }
    ::closedir(dir);
}

// Whether anything, a dangling link too, stands at the host path.
bool taken(const std::string& host) {
    struct stat st {};
    return ::lstat(host.c_str(), &st) == 0;
}

} // namespace

ExtractedFiles::~ExtractedFiles() { settle(); }

void ExtractedFiles::settle() {
    for (const auto& [place, aside] : setAside_) {
        // count tells this run's file from another one put there; with another one there neither
        // branch acts and both files stay. RENAME_NOREPLACE covers a file that appears after the
        // check.
        if (!taken(place))
            (void)::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, place.c_str(), RENAME_NOREPLACE);
        else if (count(place))
            (void)::unlink(aside.c_str()); // the user left the archive's file in place of theirs
    }
    setAside_.clear();
    record_.remove();
}

void ExtractedFiles::endNow() {
    // The map is emptied and its old contents walked, since insert erases from extracting_ and
    // would upset a loop over it. A file cut short fails on its size, before its CRC-32 is read.
    for (const auto& [host, entry] : std::exchange(extracting_, {})) {
        struct stat st {};
        if (!files_.count(host) && ::lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            std::uint64_t(st.st_size) == entry.size && fileCrc32(host) == entry.crc)
            insert(host);
    }
    settle();
}

void ExtractedFiles::insert(const std::string& host) {
    // The identity is taken now, so the last write must be over: a later one would make unchanged
    // say false. A file that cannot be identified gets a default identity and is not noted as
    // written in the record.
    const std::optional<zipio::FileIdentity> identity = zipio::identityOf(host);
    files_[host] = identity.value_or(zipio::FileIdentity{});
    extracting_.erase(host);
    if (identity) record_.written(host, identity->device, identity->inode);
}

void ExtractedFiles::extracting(const std::string& host, std::uint64_t size, std::uint32_t crc) {
    extracting_[host] = {size, crc};
    record_.extracting(host, size, crc);
}

void ExtractedFiles::doneExtracting() {
    // insert has taken the files it recorded out of extracting_, so only the others are dropped
    // from the record here.
    for (const auto& [host, entry] : std::exchange(extracting_, {})) record_.forget(host);
}

void ExtractedFiles::erase(const std::string& host) {
    // The caller must have moved or deleted the file first: putBack acts only on a free place, and
    // otherwise the user's file goes on waiting.
    files_.erase(host);
    record_.forget(host);
    putBack(host);
}

bool ExtractedFiles::setAside(const std::string& host) {
    if (!taken(host)) return true;
    // The user's file waits already: what stands there is this run's copy, edited or put back.
    if (setAside_.count(host)) return true;
    // "/w/a.txt" splits into "/w/" and "a.txt"; with process 1234 and the counter at 1 it is set
    // aside as "/w/.a.txt.kept-1234-1". The same folder is used because a rename cannot cross file
    // systems. Without a slash, npos + 1 wraps to 0 and the folder part is empty.
    const std::size_t slash = host.rfind('/');
    const std::string folder = host.substr(0, slash + 1), name = host.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tail[64];
        std::snprintf(tail, sizeof tail, ".kept-%d-%u", static_cast<int>(::getpid()), ++setAsideCount_);
        // The cut at 200 bytes leaves the dot and the tail room under the usual 255-byte limit for
        // a file name.
        const std::string aside = folder + "." + name.substr(0, 200) + tail;
        struct stat user {};
        if (::lstat(host.c_str(), &user) != 0) return true;
        // Noted before the rename, with the file's device and inode, so that a run killed right
        // after the rename has already recorded the hidden name.
        record_.settingAside(host, aside, user.st_dev, user.st_ino);
        if (::renameat2(AT_FDCWD, host.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            setAside_[host] = aside;
            return true;
        }
        // Only a hidden name already in use is worth another number; any other error ends the
        // attempt with the user's file still in its place.
        if (errno != EEXIST) return false;
    }
    return false;
}

std::string ExtractedFiles::setAsideAs(const std::string& host) const {
    const auto found = setAside_.find(host);
    return found == setAside_.end() ? std::string() : found->second;
}

void ExtractedFiles::putBack(const std::string& host) {
    const auto found = setAside_.find(host);
    if (found == setAside_.end() || taken(host)) return;
    // The entry is dropped also when the waiting file is gone, as nothing is left to bring back.
    // After any other failure it stays, so a later putBack or settle can try again.
    if (::renameat2(AT_FDCWD, found->second.c_str(), AT_FDCWD, host.c_str(), RENAME_NOREPLACE) == 0 ||
        !taken(found->second))
        setAside_.erase(found);
}

bool ExtractedFiles::remove(const std::string& host) {
    if (!count(host)) return false;
    struct stat st {};
    // A file that vanished after count looked is no failure: lstat fails, the unlink is skipped
    // and erase still brings back the user's file.
    if (::lstat(host.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || ::unlink(host.c_str()) != 0)) return false;
    erase(host);
    return true;
}

void ExtractedFiles::removeEmptyMadeFolders(const std::string& hostWork) {
    // The closing slash keeps siblings out: "/w/a" lies below "/w", "/work/a" does not.
    const std::string inside = hostWork + (hostWork.ends_with('/') ? "" : "/");
    // Longest paths first: a folder's made subfolders go before it.
    std::vector<std::string> folders;
    for (const std::string& folder : madeFolders_)
        if (folder.starts_with(inside)) folders.push_back(folder);
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // rmdir refuses a folder that still holds something, which then stays in madeFolders_ for a
    // later call; one already gone is simply forgotten.
    for (const std::string& folder : folders)
        if (::rmdir(folder.c_str()) == 0 || errno == ENOENT) madeFolders_.erase(folder);
}

std::vector<std::string> ExtractedFiles::filesBelow(const std::string& hostWork) const {
    const std::string inside = hostWork + (hostWork.ends_with('/') ? "" : "/");
    std::vector<std::string> below;
    for (const auto& [host, identity] : files_)
        if (host.starts_with(inside) && count(host)) below.push_back(host);
    return below;
}

std::vector<std::string> ExtractedFiles::waitingBelow(const std::string& hostWork) const {
    const std::string inside = hostWork + (hostWork.ends_with('/') ? "" : "/");
    std::vector<std::string> below;
    for (const auto& [place, aside] : setAside_)
        if (aside.starts_with(inside)) below.push_back(aside);
    return below;
}

std::size_t ExtractedFiles::count(const std::string& host) const {
    const auto found = files_.find(host);
    if (found == files_.end()) return 0;
    struct stat st {};
    return ::lstat(host.c_str(), &st) == 0 && st.st_dev == found->second.device &&
           st.st_ino == found->second.inode;
}

bool ExtractedFiles::unchanged(const std::string& host) const {
    const auto found = files_.find(host);
    // When identityOf finds nothing, the empty optional differs from every stored identity, so the
    // answer is false.
    return found != files_.end() && zipio::identityOf(host) == found->second;
}

std::string waitingFilesText(const std::vector<std::string>& hostPaths) {
    if (hostPaths.empty()) return {};
    std::string text =
        "A run of this program ended before it could put back these files of yours, which it "
        "had set aside for the archive's copies. Their places hold other files now (the copies, "
        "changed since, or files put there), so your files are kept under these names:";
    for (const std::string& host : hostPaths) text += "\n    " + sys::toWindowsPath(host);
    return text;
}

ClearedFolder clearWorkFolder(const std::string& folder, ExtractedFiles& extracted) {
    ClearedFolder cleared;
    const std::string host = sys::toHostPath(folder);
    if (host.empty()) return cleared;
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // clearIn takes over `fd` and closes it. If the folder cannot be opened, nothing is deleted
    // and `kept` stays empty.
    if (fd >= 0) clearIn(fd, host, extracted, cleared.kept);
    return cleared;
}

std::string keptFilesText(const std::string& folder, const std::vector<std::string>& kept) {
    if (kept.empty()) return {};
    constexpr std::size_t shown = 10;
    std::string text = "These files stay in " + folder +
                       ", as this program did not put them there or they were changed since:";
    for (std::size_t i = 0; i < kept.size() && i < shown; ++i) text += "\n    " + kept[i];
    // With 12 names, ten are listed and the last line speaks of 2 more.
    if (kept.size() > shown) text += "\n    ... and " + std::to_string(kept.size() - shown) + " more";
    return text;
}

} // namespace decoder
