#include "decoder/archive_window/entry_copies.h"

#include "platform/zip/entry_path.h"

namespace decoder {

std::optional<std::string> extractedCopyPath(const std::string& workDir, const std::string& entryName) {
    const std::optional<zipio::EntryPath> path = zipio::safeEntryPath(entryName);
    if (!path || workDir.empty()) return std::nullopt;
    std::string copy = workDir;
    for (const std::string& component : path->components) {
        if (copy.back() != '\\') copy += '\\';
        copy += component;
    }
    return copy;
}

} // namespace decoder
