#pragma once
// Archives and folders the ZIP benchmarks share: one entry of 1 GB (real file bytes repeated,
// deflated by Debian's zip) and an empty folder with nothing still waiting to be written back,
// so each timed extraction starts from the same state of the disk.
#include "bench/support/child_process.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace bench {

// big.zip in `folder`; "" when Debian's zip could not make it.
inline std::string makeBigArchive(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string data = folder + "/big.bin", path = folder + "/big.zip";
    std::string chunk;
    std::error_code ec;
    for (auto it =
             fs::recursive_directory_iterator("/usr/lib", fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator() && chunk.size() < (64u << 20); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        chunk.append(std::istreambuf_iterator<char>(in), {});
    }
    chunk.resize(64u << 20);
    std::ofstream out(data, std::ios::binary);
    for (int i = 0; i < 16; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out.close();
    const bool made = runTool({"zip", "-q", "-j", path, data}) >= 0;
    fs::remove(data, ec);
    return made ? path : std::string();
}

inline void freshFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path);
    ::sync();
}

} // namespace bench
