/*
 * Lists one folder of the host's disk for the search, in a single pass that doesn't descend. Each
 * entry is classified by kindOf, then kept as a subfolder or offered to the pattern matcher as a
 * file, and both lists are sorted at the end. A link's stat result travels from kindOf back to
 * read, so that the execute-bit test needn't repeat it.
 */
#include "hub/search/disk_search_reader.h"

#include "platform/forms/list_model.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <array>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace hub {

namespace {

// Kernel file systems under the host root that hold no user files and never end.
constexpr std::array<std::string_view, 3> kPseudoFolders = {"proc", "sys", "dev"};

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

enum class Kind { Folder, File, Other };

// What an entry is; a link counts as a file when it leads to one, and never as a folder.
Kind kindOf(int dirFd, const dirent& e, struct stat& target, bool& haveTarget) {
    haveTarget = false;
    if (e.d_type == DT_DIR) return Kind::Folder;
    if (e.d_type == DT_REG) return Kind::File;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return Kind::Other;
    struct stat own {};
    // Some file systems leave d_type unknown. The stat must not follow links here, or a link to a
    // folder would pass for a folder.
    if (e.d_type == DT_UNKNOWN) {
        if (fstatat(dirFd, e.d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Other;
        if (S_ISDIR(own.st_mode)) return Kind::Folder;
        if (S_ISREG(own.st_mode)) return Kind::File;
        if (!S_ISLNK(own.st_mode)) return Kind::Other;
    }
    // Now the link is followed. A dangling one fails and is dropped, and one leading to a folder
    // becomes Other, so a link loop can't trap the search.
    if (fstatat(dirFd, e.d_name, &target, 0) != 0) return Kind::Other;
    haveTarget = true;
    return S_ISREG(target.st_mode) ? Kind::File : Kind::Other;
}

} // namespace

std::optional<SearchFolder> DiskSearchReader::read(const std::string& folder) {
    const std::string host = sys::toHostPath(folder);
    // No value means the folder couldn't be read; a readable but empty folder gives two empty
    // lists.
    if (host.empty()) return std::nullopt;
    std::unique_ptr<DIR, DirCloser> dir(opendir(host.c_str()));
    if (!dir) return std::nullopt;
    const bool hostRoot = host == "/";
    const int fd = dirfd(dir.get());
    SearchFolder out;
    while (const dirent* e = readdir(dir.get())) {
        const std::string_view raw = e->d_name;
        if (raw.empty() || raw[0] == '.') continue; // hidden, and "." and ".."
        struct stat target {};
        bool haveTarget = false;
        const Kind kind = kindOf(fd, *e, target, haveTarget);
        if (kind == Kind::Folder) {
            // The names are special only directly under "/": a user's own folder called "dev"
            // further down is kept.
            if (hostRoot &&
                std::find(kPseudoFolders.begin(), kPseudoFolders.end(), raw) != kPseudoFolders.end())
                continue;
            out.subfolders.push_back(sys::textOfHostEntry(raw));
        } else if (kind == Kind::File) {
            std::string name = sys::textOfHostEntry(raw);
            // Handed over as a callable so the stat is made only if the matcher asks. An entry
            // that can't be examined counts as not executable.
            const auto executable = [&] {
                if (!haveTarget && fstatat(fd, e->d_name, &target, 0) != 0) return false;
                return (target.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
            };
            if (matcher_.shows(name, executable)) out.files.push_back(std::move(name));
        }
    }
    std::stable_sort(out.subfolders.begin(), out.subfolders.end(), forms::listLess);
    std::stable_sort(out.files.begin(), out.files.end(), forms::listLess);
    return out;
}

} // namespace hub
