#include "common/yenc/output_name.h"

#include "platform/runtime/remove_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yenc {

namespace {

// Opens the name for appending, creating it; the file must be a plain file, not a link.
// The result: its length, or nothing when it cannot be opened.
std::optional<off_t> touchForAppend(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<off_t> length;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        length = st.st_size;
        if (st.st_size == 0 && (st.st_mode & 0111)) ::fchmod(fd, st.st_mode & 0666);
    }
    ::close(fd);
    return length;
}

} // namespace

std::string hostPathIn(const std::string& hostFolder, const std::string& name) {
    if (hostFolder.empty() || hostFolder.back() == '/') return hostFolder + name;
    return hostFolder + "/" + name;
}

std::string withDashA(const std::string& name) {
    if (name.size() >= 2) {
        const std::size_t dot = name.rfind('.', name.size() - 2);
        if (dot != std::string::npos) return name.substr(0, dot) + "-a" + name.substr(dot);
    }
    return name + "-a";
}

std::optional<std::string> chooseOutputName(const std::string& hostFolder, const std::string& name,
                                            NamePolicy policy) {
    if (policy == NamePolicy::ReplaceExisting) {
        const std::string path = hostPathIn(hostFolder, name);
        struct stat st {};
        // A file that cannot go is found non-empty below and refused there.
        if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) (void)rt::removeHostFile(path);
        auto length = touchForAppend(path);
        if (length && *length == 0) return name;
        return std::nullopt;
    }
    std::string candidate = name;
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
        const std::string path = hostPathIn(hostFolder, candidate);
        auto length = touchForAppend(path);
        if (length && *length == 0) return candidate;
        // A name that exists as something else than a plain file (a folder, a link) is passed by;
        // one that cannot be created at all ends the search.
        struct stat st {};
        if (!length && ::lstat(path.c_str(), &st) != 0) return std::nullopt;
        candidate = withDashA(candidate);
    }
    return std::nullopt;
}

} // namespace yenc
