/*
 * Resolves the work directory and each file's folder to link-free paths, compares them as text,
 * and deletes the entries that lie inside.
 */
#include "decoder/reader/book_cleanup.h"

#include "platform/system/drives.h"

#include <filesystem>

namespace decoder {

namespace fs = std::filesystem;

int deleteBookFiles(const std::vector<std::string>& files, const std::string& workDir,
                    const std::function<void(const std::string& host)>& gone) {
    std::error_code ec;
    const fs::path work = fs::canonical(sys::toHostPath(workDir), ec);
    if (ec || work.empty()) return 0;
    // The closing slash keeps neighbours out: for a work directory /tmp/book, the folder
    // /tmp/book2/ does not start with /tmp/book/.
    const std::string inside = work.string() + (work.string().ends_with('/') ? "" : "/");
    int deleted = 0;
    for (const std::string& file : files) {
        const fs::path host = sys::toHostPath(file);
        if (host.empty() || !host.has_filename()) continue;
        // The folder it lies in, links resolved; the entry itself is taken as it is.
        const fs::path folder = fs::canonical(host.parent_path(), ec);
        if (ec) continue;
        const std::string folderText = folder.string() + (folder.string().ends_with('/') ? "" : "/");
        if (!folderText.starts_with(inside)) continue;
        const fs::path entry = folder / host.filename();
        const fs::file_status status = fs::symlink_status(entry, ec);
        if (ec || fs::is_directory(status)) continue;
        // remove returns false without an error when the entry is already gone, so a file listed
        // twice is counted and reported once.
        if (!fs::remove(entry, ec) || ec) continue;
        ++deleted;
        if (gone) gone(host.string());
    }
    return deleted;
}

} // namespace decoder
