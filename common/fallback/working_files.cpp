#include "common/fallback/working_files.h"

#include "platform/runtime/remove_file.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fallback {

std::FILE* WorkingFiles::create(const std::string& stem, const std::string& extension,
                                std::string& hostPath) {
    std::string pattern =
        folder_ + (folder_.empty() || folder_.back() == '/' ? "" : "/") + stem + "-XXXXXX" + extension;
    int fd = ::mkostemps(pattern.data(), static_cast<int>(extension.size()), O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        (void)rt::removeHostFile(pattern); // it was created empty a moment ago
        return nullptr;
    }
    names_.push_back(pattern.substr(pattern.find_last_of('/') + 1));
    hostPath = pattern;
    return file;
}

bool WorkingFiles::owns(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void WorkingFiles::removeAll() {
    // Working files are this run's own scratch copies; one that cannot go is left as it is.
    for (const auto& name : names_) (void)rt::removeHostFile(folder_ + "/" + name);
    names_.clear();
}

} // namespace fallback
