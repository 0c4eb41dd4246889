#pragma once
// The folder a benchmark keeps its files in: "<stem>-<pid>" on the file system that the variable
// `envName` names (/tmp when unset), so a run can be pointed at the disk under test.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace bench {

// Made on the call; a benchmark asks once and keeps the name.
inline std::string workFolder(const char* envName, const std::string& stem) {
    const char* base = std::getenv(envName);
    const std::string folder =
        std::string(base ? base : "/tmp") + "/" + stem + "-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    return folder;
}

// Removes the folder and all it holds once the benchmarks are done.
inline void removeWorkFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace bench
