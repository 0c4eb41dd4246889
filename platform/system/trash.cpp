/*
 * Moves files and folders into the desktop's trash by renaming them, each with an info file that
 * tells where it came from and when it went. The home trash is tried first; if it lies on another
 * file system, the trash at the top of the item's own file system is used. Failures come back as
 * false with errno set, and the choice of the second trash depends on that errno.
 */
#include "platform/system/trash.h"

#include "platform/system/drives.h"
#include "platform/system/fd_write.h"
#include "platform/system/user_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sys {
namespace {

// Encodes byte by byte, leaving slashes so that the path stays readable: a blank becomes "%20" and
// "é" becomes "%C3%A9".
std::string percentEncoded(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Local time without a zone, such as "2024-03-05T14:07:09".
std::string deletionDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// "name", "name.2.txt", "name.3.txt", ... for "name.txt".
std::string candidateName(const std::string& name, int attempt) {
    if (attempt == 1) return name;
    size_t dot = name.rfind('.');
    // A leading dot marks a hidden file, not an extension, so ".profile" becomes ".profile.2".
    if (dot == std::string::npos || dot == 0) return name + "." + std::to_string(attempt);
    return name.substr(0, dot) + "." + std::to_string(attempt) + name.substr(dot);
}

// Moves `item` into the trash folder `trash`, recording `recordedPath` as where it came from.
// Sets errno and returns false on failure.
bool trashInto(const std::string& item, const std::string& trash, const std::string& recordedPath) {
    std::error_code ec;
    fs::create_directories(trash + "/files", ec);
    fs::create_directories(trash + "/info", ec);
    ::chmod(trash.c_str(), 0700);
    std::string name = fs::path(item).filename().string();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        std::string candidate = candidateName(name, attempt);
        std::string info = trash + "/info/" + candidate + ".trashinfo";
        std::string stored = trash + "/files/" + candidate;
        // O_EXCL makes creating the info file the claim on the name: of two runs wanting the same
        // one, only one gets it and the other tries the next. The info file therefore has to come
        // before the move.
        int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        const std::string record =
            "[Trash Info]\nPath=" + percentEncoded(recordedPath) + "\nDeletionDate=" + deletionDate() + "\n";
        bool written = writeFully(fd, record.data(), record.size());
        written = ::close(fd) == 0 && written;
        struct stat st;
        // A file may lie in the trash without its info file, and rename would silently replace it,
        // so the place is checked first.
        bool free = ::lstat(stored.c_str(), &st) != 0;
        if (written && free && std::rename(item.c_str(), stored.c_str()) == 0) return true;
        // Kept because unlink may change errno, and the caller must still see EXDEV from rename.
        int failure = errno;
        ::unlink(info.c_str());
        // The name was taken in "files" only; the claim has been withdrawn, so the next name is
        // tried.
        if (written && !free) continue;
        errno = failure;
        return false;
    }
    errno = EEXIST;
    return false;
}

// The top folder of the file system holding `path`.
std::string mountTop(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return {};
    fs::path top = fs::path(path).parent_path();
    // Climbs while the parent is on the item's device: with a disk mounted at /media/disk,
    // /media/disk/a/b.txt gives /media/disk.
    while (top.has_parent_path() && top != top.root_path()) {
        struct stat parent;
        if (::stat(top.parent_path().c_str(), &parent) != 0 || parent.st_dev != st.st_dev) break;
        top = top.parent_path();
    }
    return top.string();
}

} // namespace

std::string homeTrashFolder() {
    // An empty XDG_DATA_HOME counts as unset.
    const char* data = std::getenv("XDG_DATA_HOME");
    return (data && *data ? std::string(data) : hostHomeFolder() + "/.local/share") + "/Trash";
}

namespace {

bool moveHostToTrash(std::string host) {
    struct stat st;
    if (host.empty()) {
        errno = ENOENT;
        return false;
    }
    // lstat looks at the entry itself, so a link whose target is gone can still be trashed.
    if (::lstat(host.c_str(), &st) != 0) return false;
    // Normalised as text only, so a link is not followed to its target. Ending slashes go because
    // the item's name is taken from the last part of the path, which would be empty.
    host = fs::absolute(host).lexically_normal().string();
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    if (host == "/") {
        errno = EPERM;
        return false;
    }
    if (trashInto(host, homeTrashFolder(), host)) return true;
    // Only a rename across file systems is worth a second try; other failures are reported as they
    // are.
    if (errno != EXDEV) return false;
    // Another file system: its own trash at its top, with the path recorded relative to it.
    std::string top = mountTop(host);
    if (top.empty()) {
        errno = EXDEV;
        return false;
    }
    // With "/" as top the prefix is left empty, so the path does not begin with two slashes.
    std::string trash = (top == "/" ? "" : top) + "/.Trash-" + std::to_string(::getuid());
    std::string relative = fs::path(host).lexically_relative(top).string();
    return trashInto(host, trash, relative);
}

} // namespace

bool moveToTrash(const std::string& windowsPath) { return moveHostToTrash(toHostPath(windowsPath)); }

// Takes folder and entry name apart and leaves it to entryHostPath to find the host path; the rest
// is the same as for moveToTrash.
bool moveEntryToTrash(const std::string& windowsFolder, const std::string& name) {
    return moveHostToTrash(entryHostPath(windowsFolder, name));
}

} // namespace sys
