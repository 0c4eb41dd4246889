#include "decoder/archives/extracted_files.h"

#include "platform/system/drives.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace decoder {

namespace {

// The plain files directly in the folder open on `fd` that may go are deleted; every other file
// or link there is named. Folders below are left alone.
void clearIn(int fd, const std::string& host, ExtractedFiles& extracted, std::vector<std::string>& kept) {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = host + "/" + name;
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        if (S_ISREG(st.st_mode) && extracted.unchanged(path) &&
            ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) {
            extracted.erase(path);
            continue;
        }
        kept.push_back(sys::textOfHostName(name));
    }
    ::closedir(dir);
}

} // namespace

void ExtractedFiles::insert(const std::string& host) {
    files_[host] = zipio::identityOf(host).value_or(zipio::FileIdentity{});
}

bool ExtractedFiles::unchanged(const std::string& host) const {
    const auto found = files_.find(host);
    return found != files_.end() && zipio::identityOf(host) == found->second;
}

ClearedFolder clearWorkFolder(const std::string& folder, ExtractedFiles& extracted) {
    ClearedFolder cleared;
    const std::string host = sys::toHostPath(folder);
    if (host.empty()) return cleared;
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) clearIn(fd, host, extracted, cleared.kept);
    return cleared;
}

std::string keptFilesText(const std::string& folder, const std::vector<std::string>& kept) {
    if (kept.empty()) return {};
    constexpr std::size_t shown = 10;
    std::string text = "These files stay in " + folder +
                       ", as this program did not put them there or they were changed since:";
    for (std::size_t i = 0; i < kept.size() && i < shown; ++i) text += "\n    " + kept[i];
    if (kept.size() > shown) text += "\n    ... and " + std::to_string(kept.size() - shown) + " more";
    return text;
}

} // namespace decoder
