/*
 * Turns an entry's name into a path below the work folder, then accepts the file there only if
 * this run recorded it. A name refused by the first step is never looked for on the disk.
 */
#include "decoder/archive_window/entry_copies.h"

#include "platform/system/drives.h"
#include "platform/zip/entry_path.h"

#include <sys/stat.h>

namespace decoder {

std::optional<std::string> extractedCopyPath(const std::string& workDir, const std::string& entryName) {
    const std::optional<zipio::EntryPath> path = zipio::safeEntryPath(entryName);
    if (!path || workDir.empty()) return std::nullopt;
    std::string copy = workDir;
    for (const std::string& component : path->components) {
        // A work folder such as "C:\" already ends in the separator and gets no second one.
        if (copy.back() != '\\') copy += '\\';
        copy += component;
    }
    return copy;
}

std::optional<OwnCopy> ownCopy(const std::string& workDir, const std::string& entryName,
                               const ExtractedFiles& extracted) {
    const std::optional<std::string> path = extractedCopyPath(workDir, entryName);
    if (!path) return std::nullopt;
    OwnCopy copy{*path, sys::toHostPath(*path)};
    struct stat st {};
    // lstat does not follow links, so a symbolic link standing in the copy's place is refused.
    if (copy.host.empty() || !extracted.count(copy.host) || ::lstat(copy.host.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    return copy;
}

} // namespace decoder
