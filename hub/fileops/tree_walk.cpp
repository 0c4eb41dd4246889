#include "hub/fileops/tree_walk.h"

#include "platform/runtime/format.h"
#include "platform/system/ascii_order.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace hub {

bool pathLess(const std::string& a, const std::string& b) { return sys::lessIgnoringAsciiCase(a, b); }

void SortedPathList::add(std::string path) { items_.push_back(std::move(path)); }

void SortedPathList::clear() {
    items_.clear();
    sortedUpTo_ = 0;
}

void SortedPathList::sortNow() const {
    if (sortedUpTo_ == items_.size()) return;
    // The new entries in order, then merged behind their equals among the old ones.
    const auto middle = items_.begin() + std::ptrdiff_t(sortedUpTo_);
    std::stable_sort(middle, items_.end(), pathLess);
    std::inplace_merge(items_.begin(), middle, items_.end(), pathLess);
    sortedUpTo_ = items_.size();
}

const std::string& SortedPathList::operator[](std::size_t i) const {
    sortNow();
    return items_.at(i);
}

const std::vector<std::string>& SortedPathList::items() const {
    sortNow();
    return items_;
}

bool isDriveRoot(const std::string& folder) { return folder.size() == 3; }

std::string joinPath(const std::string& folder, const std::string& name) {
    return isDriveRoot(folder) ? folder + name : folder + "\\" + name;
}

namespace {

void sortNames(std::vector<std::string>& names) { std::stable_sort(names.begin(), names.end(), pathLess); }

} // namespace

std::string leftOutReasonOfType(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFIFO: return "a pipe, not a file: pipes are never copied or moved";
    case S_IFSOCK: return "a socket, not a file: sockets are never copied or moved";
    case S_IFCHR:
    case S_IFBLK: return "a device, not a file: devices are never copied or moved";
    default: return {};
    }
}

std::string unreadFolderReason(int error) {
    switch (error) {
    case ENAMETOOLONG:
        return "its path is longer than the system allows, " + rt::format(double(PATH_MAX), "#,###") +
               " bytes";
    case ENOENT:
    case ENOTDIR: return "it is no longer there";
    case 0: return "it cannot be read";
    default: {
        std::string why = std::strerror(error);
        if (!why.empty()) why[0] = char(std::tolower(static_cast<unsigned char>(why[0])));
        return "it cannot be read: " + why;
    }
    }
}

std::optional<FolderListing> DiskFolderLister::list(const std::string& folder) {
    const std::string host = sys::toHostPath(folder);
    listError = ENOENT;
    if (host.empty()) return std::nullopt;
    // A path past the system's limit is never handed to the system (which refuses it).
    if (host.size() >= PATH_MAX) {
        listError = ENAMETOOLONG;
        return std::nullopt;
    }
    DIR* dir = ::opendir(host.c_str());
    if (!dir) {
        listError = errno;
        return std::nullopt;
    }
    listError = 0;
    // The entries' own types come with the listing; lengths (and where links lead) are looked up
    // beside the open folder, not by full path from the root.
    const int at = ::dirfd(dir);
    FolderListing listing;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat st {};
        unsigned char type = entry->d_type;
        bool stated = false;
        if (type == DT_UNKNOWN) {
            if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISLNK(st.st_mode)   ? DT_LNK
                   : S_ISDIR(st.st_mode) ? DT_DIR
                   : S_ISREG(st.st_mode) ? DT_REG
                                         : DT_UNKNOWN;
            stated = true;
        }
        if (type == DT_LNK) {
            // A link to a folder is a folder link; any other (one that leads nowhere, round in a
            // circle or to something not a file) is still an entry of the folder and goes as a
            // link, as a file would, never left out without a word.
            const bool leads = ::fstatat(at, name.c_str(), &st, 0) == 0;
            if (leads && S_ISDIR(st.st_mode))
                listing.folderLinks.push_back(sys::textOfHostEntry(name));
            else
                listing.files.push_back({sys::textOfHostEntry(name),
                                         leads && S_ISREG(st.st_mode) ? std::int64_t(st.st_size) : 0});
        } else if (type == DT_DIR) {
            listing.subfolders.push_back(sys::textOfHostEntry(name));
        } else if (type == DT_REG) {
            const bool known =
                stated || (withLengths && ::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0);
            listing.files.push_back(
                {sys::textOfHostEntry(name), known && withLengths ? std::int64_t(st.st_size) : 0});
        } else {
            // Pipes, sockets and devices are no files: never copied, counted or left unsaid.
            const unsigned mode = type == DT_FIFO   ? S_IFIFO
                                  : type == DT_SOCK ? S_IFSOCK
                                  : type == DT_CHR  ? S_IFCHR
                                  : type == DT_BLK  ? S_IFBLK
                                  : stated          ? st.st_mode
                                                    : 0;
            std::string reason = leftOutReasonOfType(mode);
            if (reason.empty()) reason = "not a file, folder or link";
            listing.leftOut.push_back({sys::textOfHostEntry(name), std::move(reason)});
        }
    }
    ::closedir(dir);
    sortNames(listing.subfolders);
    sortNames(listing.folderLinks);
    std::stable_sort(listing.files.begin(), listing.files.end(),
                     [](const ListedFile& a, const ListedFile& b) { return pathLess(a.name, b.name); });
    return listing;
}

bool DiskFolderLister::isFolderLink(const std::string& path) {
    const std::string host = sys::toHostPath(path);
    std::error_code ec;
    return !host.empty() && fs::is_symlink(fs::symlink_status(host, ec)) && fs::is_directory(host, ec);
}

std::string DiskFolderLister::leftOutReason(const std::string& path) {
    const std::string host = sys::toHostPath(path);
    struct stat st {};
    if (host.empty() || ::lstat(host.c_str(), &st) != 0) return {};
    return leftOutReasonOfType(st.st_mode);
}

std::optional<std::int64_t> DiskFolderLister::fileLength(const std::string& path) {
    const std::string host = sys::toHostPath(path);
    std::error_code ec;
    if (host.empty() || !fs::is_regular_file(host, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(host, ec);
    if (ec) return std::nullopt;
    return std::int64_t(size);
}

namespace {

// The part of `full` below `prefix`, as the walk's table takes it off.
std::string below(const std::string& full, const std::string& prefix, bool dropSeparator) {
    std::size_t cut = prefix.size();
    if (dropSeparator && !isDriveRoot(prefix)) ++cut;
    return cut < full.size() ? full.substr(cut) : std::string();
}

// destination and relative path with exactly one backslash between them.
std::string joinOnce(std::string folder, std::string_view rest) {
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
    return folder + "\\" + std::string(rest);
}

class Walk {
public:
    Walk(FolderLister& lister, const WalkPlace& place, TreeLists& lists, const WalkHooks& hooks)
        : lister_(lister), place_(place), lists_(lists), hooks_(hooks) {}

    // The folder's tree, its listing already read. True when the walk is to stop.
    bool visit(const std::string& folder, FolderListing& listing) {
        if (!hooks_.letMessagesThrough()) return true;
        // The last listed subfolder first, each one whole before the next.
        for (auto sub = listing.subfolders.rbegin(); sub != listing.subfolders.rend(); ++sub) {
            const std::string path = joinPath(folder, *sub);
            std::optional<FolderListing> inner = lister_.list(path);
            if (!inner) {
                // Cannot be entered: left out with everything below, and said so.
                lists_.leftOut.push_back({path, unreadFolderReason(lister_.listError)});
                continue;
            }
            if (visit(path, *inner)) return true;
        }
        return !record(folder, listing);
    }

private:
    bool full(std::size_t size) const { return size >= lists_.capacity; }

    // Adds the folder's entries; false when a list is full (the user has been told).
    bool record(const std::string& folder, FolderListing& listing) {
        std::string destination;
        if (place_.listMode)
            destination = joinOnce(place_.destination, below(folder, place_.base, false));
        else {
            const std::string rest = below(folder, place_.sourceFolder, true);
            destination = isDriveRoot(place_.destination) ? place_.destination + rest
                                                          : place_.destination + "\\" + rest;
        }
        if (full(lists_.destinations.size()) || full(lists_.sources.size()) || full(lists_.removal.size()) ||
            (place_.listMode && full(lists_.listRemoval.size()))) {
            hooks_.listFull();
            return false;
        }
        lists_.destinations.add(std::move(destination));
        lists_.sources.add(folder);
        lists_.removal.push_back(folder);
        if (place_.listMode) lists_.listRemoval.push_back(folder);
        for (LeftOutEntry& entry : listing.leftOut)
            lists_.leftOut.push_back({joinPath(folder, entry.path), std::move(entry.reason)});
        lists_.contentsOf[folder] = {std::move(listing.files), std::move(listing.folderLinks)};
        return true;
    }

    FolderLister& lister_;
    const WalkPlace& place_;
    TreeLists& lists_;
    const WalkHooks& hooks_;
};

} // namespace

WalkEnd collecttree(FolderLister& lister, const std::string& start, const WalkPlace& place, TreeLists& lists,
                    const WalkHooks& hooks) {
    std::optional<FolderListing> listing = lister.list(start);
    if (!listing) return WalkEnd::Finished; // the item contributes nothing
    Walk walk(lister, place, lists, hooks);
    return walk.visit(start, *listing) ? WalkEnd::Stopped : WalkEnd::Finished;
}

} // namespace hub
