/*
 * Carries out file and folder statements on Windows paths by translating them to host paths and
 * calling the host. name(), nameReplacing() and fileCopy() only translate, then pass on to
 * functions that take host paths directly. A copy to a new name, or a move to another file system,
 * is made beside the target first and renamed into place when complete. dir() with a pattern fills
 * one process-wide list of names, which dir() without arguments uses up and a new search replaces.
 */
#include "platform/runtime/filesystem.h"

#include "platform/runtime/err.h"
#include "platform/runtime/host_copy.h"
#include "platform/runtime/host_paths.h"
#include "platform/runtime/remove_file.h"
#include "platform/runtime/wildcard.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/name_case.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rt {
namespace {

bool isHiddenName(const std::string& name) {
    // The host hides names by a leading dot; "." and ".." are the folder's own entries and do not
    // count.
    return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

std::string baseName(const std::string& hostPath) {
    size_t cut = hostPath.rfind('/');
    return cut == std::string::npos ? hostPath : hostPath.substr(cut + 1);
}

std::string parentOf(const std::string& hostPath) {
    // Always gives something that can stand as a folder: "/a" gives "/", "/a/b" gives "/a", and a
    // bare name gives ".".
    size_t cut = hostPath.rfind('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : hostPath.substr(0, cut);
}

// stat that follows links; a dangling link is seen as itself.
bool statEntry(const std::string& hostPath, struct stat& st) {
    return ::stat(hostPath.c_str(), &st) == 0 || ::lstat(hostPath.c_str(), &st) == 0;
}

// The host path and status of an existing file or folder; false with 53 when there is none.
bool statExisting(const std::string& path, std::string& host, struct stat& st) {
    if (!hostPathOf(path, host)) return false;
    return statEntry(host, st) || fail(ErrFileNotFound);
}

int attributesOf(const std::string& name, const struct stat& st) {
    int attributes = AttrNormal;
    if (S_ISDIR(st.st_mode)) attributes |= AttrDirectory;
    if (isReadOnly(st)) attributes |= AttrReadOnly;
    if (isHiddenName(name)) attributes |= AttrHidden;
    return attributes;
}

// Folders and hidden entries show only when asked for, and a hidden folder needs both bits.
// Read-only never keeps an entry out, and asking for folders still lists plain files.
bool qualifies(int entryAttributes, int asked) {
    int needed = entryAttributes & (AttrDirectory | AttrHidden | AttrSystem);
    return (needed & ~asked) == 0;
}

struct Listing {
    std::vector<std::string> names;
    size_t next = 0;
};

Listing& listing() {
    static Listing l;
    return l;
}

std::string takeNext() {
    Listing& l = listing();
    // The used-up list is emptied, so further calls keep returning "" until a new search.
    if (l.next >= l.names.size()) {
        l.names.clear();
        l.next = 0;
        return {};
    }
    return l.names[l.next++];
}

// True when the Windows path's folder part is a drive root ("C:\*.*", "C:\").
bool folderIsDriveRoot(const std::string& windowsPath) {
    if (windowsPath.empty()) return false;
    char last = windowsPath.back();
    std::string full = sys::absolutePath(windowsPath);
    // A path that ends in a slash, or a bare "C:", names the folder itself, which is a root when
    // its full form is three characters long. Otherwise the last part is a name or pattern, and
    // the folder is a root when the last backslash is the one at index 2, as in "C:\*.*".
    if (last == '\\' || last == '/' || (windowsPath.size() == 2 && windowsPath[1] == ':'))
        return full.size() == 3;
    return full.rfind('\\') == 2;
}

// Device and inode identify a file however its name is spelled; two hard links to one file compare
// equal as well.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Moves a file to another file system: copy beside the target, claim the target name, then
// delete the source. On any failure the source stays and nothing is left at the target.
bool moveAcrossFileSystems(const std::string& from, const std::string& to, const BlockPulse& pulse) {
    std::string copy;
    if (!copyBeside(from, parentOf(to), copy, Flush::Yes, pulse)) return false;
    // Gives 0 or an errno value. EEXIST covers a file that took the name while the copy was
    // running; it is reported, not overwritten.
    const int e = renameNoReplace(copy, to);
    sys::removeStagedFile(copy); // renamed into place, or not to be
    if (e != 0) return e == EEXIST ? fail(ErrFileExists) : failFromErrno(e, ErrPathNotFound);
    struct stat source {
    }, target{};
    // The last check before the source goes: a source that grew during the copy no longer matches
    // in length and is kept. If it cannot be deleted, the target is taken back so that the file
    // does not exist twice.
    bool sameLength = ::stat(from.c_str(), &source) == 0 && ::stat(to.c_str(), &target) == 0 &&
                      source.st_size == target.st_size;
    if (!sameLength || ::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return fail(ErrPathFileAccess);
    }
    return true;
}

// Copies `from` beside `to` and renames the copy over it. False with the Err record set; no part
// of the copy stays then.
bool copyBesideAndRename(const std::string& from, const std::string& to, Flush flush,
                         const BlockPulse& pulse) {
    std::string copy;
    if (!copyBeside(from, parentOf(to), copy, flush, pulse)) return false;
    // rename() replaces a target in one step, so a reader finds the old file or the whole new one.
    // errno is saved before the clean-up can change it.
    const int e = ::rename(copy.c_str(), to.c_str()) == 0 ? 0 : errno;
    sys::removeStagedFile(copy); // renamed into place, or not to be
    return e == 0 || failFromErrno(e, ErrPathNotFound);
}

} // namespace

std::int64_t fileLen(const std::string& path) {
    std::string host;
    struct stat st {};
    // A folder gives 0 without an error, a missing path 0 with Err 53.
    if (!statExisting(path, host, st) || S_ISDIR(st.st_mode)) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

std::optional<DateTime> fileDateTime(const std::string& path) {
    std::string host;
    struct stat st {};
    if (!statExisting(path, host, st)) return std::nullopt;
    return localDateTimeFromEpoch(static_cast<std::int64_t>(st.st_mtime));
}

std::optional<int> getAttr(const std::string& path) {
    std::string host;
    struct stat st {};
    if (!statExisting(path, host, st)) return std::nullopt;
    return attributesOf(baseName(host), st);
}

bool setAttr(const std::string& path, int attributes) {
    std::string host;
    struct stat st {};
    if (!statExisting(path, host, st)) return false;
    mode_t mode = st.st_mode & 07777;
    // Read-only takes the write bit from everyone; clearing it gives the bit back to the owner
    // alone, so 0664 becomes 0444 and then 0644. Other attribute bits are ignored.
    if (attributes & AttrReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else if (isReadOnly(st))
        mode |= S_IWUSR;
    // With nothing to change, chmod() is not called, so the statement succeeds even on a file that
    // belongs to someone else.
    if (mode == (st.st_mode & 07777)) return true;
    return ::chmod(host.c_str(), mode) == 0 || failFromErrno(errno, ErrFileNotFound);
}

std::string dir(const std::string& pattern, int attributes) {
    // Dropped first, so that a search that fails or finds nothing leaves no names of an earlier
    // one for dir() to return.
    listing() = Listing{};
    std::string folder, wanted;
    if (!splitHostFolder(pattern, folder, wanted)) return {};
    if (wanted.empty()) wanted.push_back('*');
    // A plain name is looked up directly and returned as the host spells it. The list stays empty,
    // so the next dir() returns "".
    if (!hasWildcard(wanted)) {
        std::string host;
        struct stat st {};
        if (!hostPathOf(pattern, host) || !statEntry(host, st)) return {};
        std::string found = sys::textOfHostEntry(baseName(host));
        return qualifies(attributesOf(found, st), attributes) ? found : std::string();
    }
    DIR* d = ::opendir(folder.c_str());
    if (!d) return {};
    std::vector<std::string> names;
    bool root = folderIsDriveRoot(pattern);
    while (dirent* e = ::readdir(d)) {
        std::string entry = sys::textOfHostEntry(e->d_name);
        bool dots = entry == "." || entry == "..";
        // A drive root has no parent to show, though the host folder behind it does list both
        // entries.
        if (dots && (root || !(attributes & AttrDirectory))) continue;
        if (!matchesWildcard(entry, wanted)) continue;
        struct stat st {};
        // An entry deleted since readdir() returned it is passed over.
        if (!statEntry(hostChild(folder, e->d_name), st)) continue;
        if (qualifies(attributesOf(entry, st), attributes)) names.push_back(entry);
    }
    ::closedir(d);
    // readdir() gives no useful order. Names are sorted without regard to case, and by exact
    // spelling where only case differs, since the host can hold both "a.txt" and "A.TXT".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string fa = sys::foldCase(a), fb = sys::foldCase(b);
        return fa != fb ? fa < fb : a < b;
    });
    listing().names = std::move(names);
    return takeNext();
}

std::string dir() { return takeNext(); }

bool kill(const std::string& path) {
    std::string folder, wanted;
    if (!splitHostFolder(path, folder, wanted)) return false;
    if (wanted.empty()) return fail(ErrFileNotFound);
    if (!hasWildcard(wanted)) {
        std::string host;
        if (!hostPathOf(path, host)) return false;
        struct stat st {};
        if (!statEntry(host, st) || S_ISDIR(st.st_mode)) return fail(ErrFileNotFound);
        if (isReadOnly(st)) return fail(ErrPathFileAccess);
        return removeHostFile(host);
    }
    DIR* d = ::opendir(folder.c_str());
    if (!d) return fail(ErrPathNotFound);
    // Names are gathered before anything is deleted, because readdir() makes no promise about
    // entries removed while it runs. They stay in the host's spelling, which the deletion needs;
    // only the match uses the converted text.
    std::vector<std::string> victims;
    while (dirent* e = ::readdir(d)) {
        std::string entry = e->d_name;
        // A pattern passes over hidden files; one named in full, in the branch above, can be
        // deleted.
        if (entry == "." || entry == ".." || isHiddenName(entry) ||
            !matchesWildcard(sys::textOfHostEntry(entry), wanted))
            continue;
        victims.push_back(entry);
    }
    ::closedir(d);
    // One refusal does not stop the rest: the remaining files are still deleted, then 75 is
    // reported. Folders do not count as matches, so a pattern that meets only folders gives 53.
    bool matched = false, refused = false;
    for (const auto& entry : victims) {
        std::string host = hostChild(folder, entry);
        struct stat st {};
        if (!statEntry(host, st) || S_ISDIR(st.st_mode)) continue;
        matched = true;
        if (isReadOnly(st) || !removeHostFile(host)) refused = true;
    }
    if (!matched) return fail(ErrFileNotFound);
    return !refused || fail(ErrPathFileAccess);
}

bool name(const std::string& oldPath, const std::string& newPath) {
    std::string from;
    if (!hostPathOf(oldPath, from)) return false;
    struct stat source {};
    // lstat() looks at a link itself, so a link is renamed and not its target, even when it leads
    // nowhere.
    if (::lstat(from.c_str(), &source) != 0) return fail(ErrFileNotFound);
    std::string folder, newName;
    if (!splitHostFolder(newPath, folder, newName)) return false;
    if (newName.empty()) return fail(ErrPathFileAccess);
    // `to` carries the new name as it was asked for, while `existing` is where the lookup places
    // that name. nameHost() needs both to tell a change of case from a clash with another file.
    std::string to = hostChild(folder, sys::hostNameOfText(newName));

    std::string existing;
    if (!hostPathOf(newPath, existing)) return false;
    return nameHost(from, to, existing);
}

bool nameHost(const std::string& from, const std::string& to, const std::string& existing,
              const BlockPulse& pulse) {
    struct stat source {};
    if (::lstat(from.c_str(), &source) != 0) return fail(ErrFileNotFound);
    struct stat target {};
    if (::lstat(existing.c_str(), &target) == 0) {
        if (!sameFile(source, target)) return fail(ErrFileExists);
        // The same file under another case of its name: only the spelling changes.
        if (to == from) return true;
        return ::rename(from.c_str(), to.c_str()) == 0 || failFromErrno(errno, ErrPathNotFound);
    }
    int e = renameNoReplace(from, to);
    if (e == 0) return true;
    if (e == EEXIST) return fail(ErrFileExists);
    // Only a move between file systems goes on to copying; every other error is final.
    if (e != EXDEV) return failFromErrno(e, ErrPathNotFound);
    // `source` comes from lstat(), so links are turned away here along with folders: only a
    // regular file can be moved by copying its contents.
    if (!S_ISREG(source.st_mode)) return fail(ErrRenameAcrossDrives);
    return moveAcrossFileSystems(from, to, pulse);
}

bool nameReplacing(const std::string& oldPath, const std::string& newPath) {
    std::string from, to;
    if (!hostPathOf(oldPath, from) || !hostPathOf(newPath, to)) return false;
    struct stat target {};
    // With nothing to replace, the plain rename does the work and keeps the new name's spelling.
    if (::lstat(to.c_str(), &target) != 0) return name(oldPath, newPath);
    return nameReplacingHost(from, to);
}

bool nameReplacingHost(const std::string& from, const std::string& to, const BlockPulse& pulse) {
    struct stat source {
    }, target{};
    if (::lstat(from.c_str(), &source) != 0) return fail(ErrFileNotFound);
    if (::lstat(to.c_str(), &target) != 0) return nameHost(from, to, to, pulse);
    if (S_ISDIR(target.st_mode) || S_ISDIR(source.st_mode)) return fail(ErrPathFileAccess);
    // With two hard links to one file both names stay, just as rename() itself would leave them.
    if (sameFile(source, target)) return true;
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return failFromErrno(errno, ErrPathNotFound);
    if (!S_ISREG(source.st_mode)) return fail(ErrRenameAcrossDrives);
    if (!copyBesideAndRename(from, to, Flush::Yes, pulse)) return false;
    // The copy is complete at its place: a source that cannot be deleted stays as well.
    return ::unlink(from.c_str()) == 0 || failFromErrno(errno, ErrPathFileAccess);
}

bool mkDir(const std::string& path) {
    std::string host;
    if (!hostPathOf(path, host)) return false;
    // The process's umask takes its bits away from 0777.
    if (::mkdir(host.c_str(), 0777) == 0) return true;
    return errno == EEXIST ? fail(ErrPathFileAccess) : failFromErrno(errno, ErrPathNotFound);
}

bool rmDir(const std::string& path) {
    std::string host;
    if (!hostPathOf(path, host)) return false;
    if (::rmdir(host.c_str()) == 0) return true;
    if (errno == ENOTDIR) return fail(ErrPathNotFound);
    // The host removes only empty folders; ENOTEMPTY from one with entries becomes 75.
    return failFromErrno(errno, ErrPathNotFound);
}

bool fileCopy(const std::string& source, const std::string& destination, Flush flush) {
    std::string from, to;
    if (!hostPathOf(source, from) || !hostPathOf(destination, to)) return false;
    return fileCopyHost(from, to, flush);
}

bool fileCopyHost(const std::string& from, const std::string& to, Flush flush, const BlockPulse& pulse) {
    struct stat src {};
    if (::stat(from.c_str(), &src) != 0) return fail(missingFileError(from));
    if (S_ISDIR(src.st_mode)) return fail(ErrPathFileAccess);
    struct stat dst {};
    // stat() judges what a link leads to, for the refusals. The lstat() below finds the name
    // itself, so a link that leads nowhere also goes to copyOver() and is not replaced by a
    // rename.
    if (::stat(to.c_str(), &dst) == 0) {
        if (S_ISDIR(dst.st_mode) || isReadOnly(dst)) return fail(ErrPathFileAccess);
        // Stops a copy in which one file would be both source and target, under whatever names.
        if (sameFile(src, dst)) return fail(ErrPermissionDenied);
    }
    // An existing file keeps all it has but its contents, as a save keeps it.
    if (::lstat(to.c_str(), &dst) == 0) return copyOver(from, to, pulse);
    // Only a new name gets here, and only here does `flush` count, as copyOver() does not take it.
    return copyBesideAndRename(from, to, flush, pulse);
}

} // namespace rt
