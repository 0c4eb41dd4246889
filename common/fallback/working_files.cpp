#include "common/fallback/working_files.h"

#include "platform/system/atomic_file.h"

#include <algorithm>
#include <unistd.h>

namespace fallback {

std::FILE* WorkingFiles::create(const std::string& stem, const std::string& extension,
                                std::string& hostPath) {
    // Tied to this run: an end signal removes it, and so does a later run should this one be killed.
    std::string path;
    const int fd = sys::createWorkingFile(folder_.empty() ? "." : folder_, stem, extension, path);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        sys::removeStagedFile(path); // it was created empty a moment ago
        return nullptr;
    }
    paths_.push_back(path);
    hostPath = path;
    return file;
}

bool WorkingFiles::owns(const std::string& name) const {
    return std::any_of(paths_.begin(), paths_.end(), [&](const std::string& path) {
        return path.substr(path.find_last_of('/') + 1) == name;
    });
}

void WorkingFiles::removeAll() {
    // Working files are this run's own scratch copies; one that cannot go is left as it is.
    for (const auto& path : paths_) sys::removeStagedFile(path);
    paths_.clear();
}

} // namespace fallback
