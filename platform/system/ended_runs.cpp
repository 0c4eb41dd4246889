/*
 * Finds what ended runs have left in a folder, going by the process number in each name. Names are
 * read and filtered first, and the callback gets them after the folder is closed, so it may delete
 * or rename entries without disturbing the listing.
 */
#include "platform/system/ended_runs.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sys {

// Signal 0 delivers nothing and just checks for existence. Zero and negative numbers are refused
// because kill takes them for process groups. A number since reused by another process counts as
// still running.
bool runHasEnded(pid_t pid) {
    // A process of another user still runs when the signal is only refused.
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::optional<pid_t> runOfName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    long long pid = 0;
    std::size_t digits = 0;
    // Ten digits cannot overflow the long long; an eleventh fails the check for '-' below. With
    // prefix "s-", "s-42-x" gives 42.
    while (digits < name.size() && digits < 10 && name[digits] >= '0' && name[digits] <= '9')
        pid = pid * 10 + (name[digits++] - '0');
    if (digits == 0 || digits >= name.size() || name[digits] != '-' || pid <= 0 || pid > 0x7fffffff)
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

void forEachLeftByEndedRun(const std::string& hostFolder, std::string_view prefix,
                           const std::function<void(const std::string& name)>& found) {
    forEachLeftByEndedRun(
        hostFolder, [prefix](std::string_view name) { return runOfName(name, prefix); }, found);
}

void forEachLeftByEndedRun(const std::string& hostFolder,
                           const std::function<std::optional<pid_t>(std::string_view name)>& runOf,
                           const std::function<void(const std::string& name)>& found, bool linksToo) {
    const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    // On success the stream owns the descriptor and closedir closes it; on failure it must be
    // closed here.
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        const auto pid = runOf(name);
        if (!pid || !runHasEnded(*pid)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || (linksToo && S_ISLNK(st.st_mode))))
            names.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) found(name);
}

} // namespace sys
