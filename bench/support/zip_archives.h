#pragma once
// Files, archives and folders the ZIP benchmarks share: bytes cut from real files (so they
// compress as files do), folders of small text files, one archive entry of 1 GB (deflated by
// Debian's zip) and an empty folder with nothing still waiting to be written back, so each timed
// extraction starts from the same state of the disk.
#include "bench/support/child_process.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

namespace bench {

// The first 64 MB or so of the regular files under /usr/lib, read once.
inline const std::string& realFileBytes() {
    static const std::string bytes = [] {
        namespace fs = std::filesystem;
        std::string chunk;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator("/usr/lib",
                                                        fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator() && chunk.size() < (64u << 20);
             it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
            std::ifstream in(it->path(), std::ios::binary);
            chunk.append(std::istreambuf_iterator<char>(in), {});
        }
        return chunk;
    }();
    return bytes;
}

// "file0.txt" .. in `folder`: `count` text files of 20 to 120 numbered lines (a few kilobytes),
// the same on every run.
inline void writeSmallTextFiles(const std::string& folder, std::size_t count) {
    std::filesystem::create_directories(folder);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < count; ++i) {
        std::ofstream out(folder + "/file" + std::to_string(i) + ".txt");
        const std::size_t lines = 20 + random() % 100;
        for (std::size_t l = 0; l < lines; ++l)
            out << "line " << l << " of file " << i << ": " << random() << '\n';
    }
}

// big.zip in `folder`; "" when Debian's zip could not make it.
inline std::string makeBigArchive(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string data = folder + "/big.bin", path = folder + "/big.zip";
    std::string chunk = realFileBytes();
    chunk.resize(64u << 20);
    std::ofstream out(data, std::ios::binary);
    for (int i = 0; i < 16; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out.close();
    const bool made = runTool({"zip", "-q", "-j", path, data}) >= 0;
    std::error_code ec;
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
